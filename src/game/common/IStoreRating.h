// SPDX-License-Identifier: MIT
// What the game needs from the store-rating plugin: open the rating page of a store link.
#pragma once

#include <string_view>

namespace game {

// The native store-rating plugin; implemented by the platform, faked by tests.
// Note: the game relies on nothing it returns; failures are the platform's concern.
class IStoreRating {
public:
    virtual ~IStoreRating() = default;
    // Opens the store's rating page for the game behind `appLink`.
    virtual void OpenRatingPage(std::string_view appLink) = 0;
};

}  // namespace game
