// SPDX-License-Identifier: MIT
// The rating prompt's reach into the device: the store's rating page and the feedback mail.
#pragma once

#include <functional>
#include <string_view>

namespace game {

// What a player answered a native rating dialog.
enum class RateInfo { RATED = 0, REMIND = 1, DECLINED = 2 };

// Callback of a native rating dialog with the player's answer.
using NativeDelegateResponse = std::function<void(RateInfo)>;

// One adapter per device family.
class IPlatformInterface {
public:
    virtual ~IPlatformInterface() = default;
    // Opens the store's rating page for the game.
    virtual void ShowRateUsPopup() = 0;
    // Opens a mail to `email` with the subject line `subject` in the player's mail program.
    virtual void ShowFeedbackPopup(std::string_view email, std::string_view subject) = 0;
};

}  // namespace game
