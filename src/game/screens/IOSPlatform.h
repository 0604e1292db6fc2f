// SPDX-License-Identifier: MIT
// The rating prompt's adapter for the other store: a review request and the mail link.
#pragma once

#include <string>
#include <string_view>

#include "game/screens/IPlatformInterface.h"

namespace game {

class IUrlOpener;

// Asks for a review through iOSReviewRequest and writes feedback through the mail link.
// Note: the rating prompt never builds this adapter; it is kept for that store's build.
class IOSPlatform final : public IPlatformInterface {
public:
    // `appleId` is the game's identifier in that store; the opener outlives the adapter.
    IOSPlatform(std::string_view appleId, IUrlOpener* urlOpener);

    void ShowRateUsPopup() override;
    void ShowFeedbackPopup(std::string_view email, std::string_view subject) override;

    // The game's identifier in that store.
    const std::string& AppleId() const { return m_appleId; }

private:
    std::string m_appleId;
    NativeDelegateResponse _callback;
    IUrlOpener* _urlOpener;
};

}  // namespace game
