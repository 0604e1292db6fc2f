// SPDX-License-Identifier: MIT
// The rating prompt's adapter for Android-style stores: store deep link and mail link.
#include "game/screens/AndroidPlatform.h"

#include "game/common/IStoreRating.h"
#include "game/common/IUrlOpener.h"
#include "game/screens/MailLink.h"

namespace game {

AndroidPlatform::AndroidPlatform(std::string_view appId, IStoreRating* storeRating, IUrlOpener* urlOpener)
    // The identifier is encoded, so that whatever it holds stays the one query value.
    : m_appLink("market://details?id=" + MailLink::PercentEncode(appId)), _storeRating(storeRating), _urlOpener(urlOpener) {}

void AndroidPlatform::ShowRateUsPopup() { _storeRating->OpenRatingPage(m_appLink); }

void AndroidPlatform::ShowFeedbackPopup(std::string_view email, std::string_view subject) {
    _urlOpener->OpenUrl(MailLink::Build(email, subject));
}

}  // namespace game
