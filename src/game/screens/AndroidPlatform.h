// SPDX-License-Identifier: MIT
// The rating prompt's adapter for Android-style stores: store deep link and mail link.
#pragma once

#include <string>
#include <string_view>

#include "game/screens/IPlatformInterface.h"

namespace game {

class IStoreRating;
class IUrlOpener;

// Rates through the native store-rating plugin with the store's deep link to the game's
// details page, and writes feedback through the mail link.
class AndroidPlatform final : public IPlatformInterface {
public:
    // `appId` is the game's identifier in the store; the plugin and the opener outlive it.
    AndroidPlatform(std::string_view appId, IStoreRating* storeRating, IUrlOpener* urlOpener);

    void ShowRateUsPopup() override;
    void ShowFeedbackPopup(std::string_view email, std::string_view subject) override;

    // The store's deep link to the game's details page.
    const std::string& AppLink() const { return m_appLink; }

private:
    std::string m_appLink;
    NativeDelegateResponse _callback;
    IStoreRating* _storeRating;
    IUrlOpener* _urlOpener;
};

}  // namespace game
