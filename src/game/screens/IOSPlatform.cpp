// SPDX-License-Identifier: MIT
// The rating prompt's adapter for the other store: a review request and the mail link.
#include "game/screens/IOSPlatform.h"

#include "game/common/IUrlOpener.h"
#include "game/screens/MailLink.h"
#include "game/screens/iOSReviewRequest.h"

namespace game {

IOSPlatform::IOSPlatform(std::string_view appleId, IUrlOpener* urlOpener) : m_appleId(appleId), _urlOpener(urlOpener) {}

void IOSPlatform::ShowRateUsPopup() { iOSReviewRequest::Request(); }

void IOSPlatform::ShowFeedbackPopup(std::string_view email, std::string_view subject) {
    _urlOpener->OpenUrl(MailLink::Build(email, subject));
}

}  // namespace game
