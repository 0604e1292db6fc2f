// SPDX-License-Identifier: MIT
// The store-rating plugin on the desktop: opens the store's web page of the game.
#include "platform/services/DesktopStoreRating.h"

#include "game/common/IUrlOpener.h"

namespace platform {

std::string DesktopStoreRating::WebPageFor(std::string_view appLink) {
    constexpr std::string_view StoreScheme = "market://details?";
    if (appLink.substr(0, StoreScheme.size()) != StoreScheme) return std::string(appLink);
    return "https://play.google.com/store/apps/details?" + std::string(appLink.substr(StoreScheme.size()));
}

void DesktopStoreRating::OpenRatingPage(std::string_view appLink) { _opener.OpenUrl(WebPageFor(appLink)); }

}  // namespace platform
