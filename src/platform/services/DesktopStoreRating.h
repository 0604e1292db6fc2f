// SPDX-License-Identifier: MIT
// The store-rating plugin on the desktop: opens the store's web page of the game.
#pragma once

#include <string>
#include <string_view>

#include "game/common/IStoreRating.h"

namespace game {
class IUrlOpener;
}

namespace platform {

// A desktop has no store app to rate in, so the store's own deep link is turned into the
// store's web page for the same game and opened in the browser; any other link is opened
// as it is.
class DesktopStoreRating final : public game::IStoreRating {
public:
    // `opener` outlives the plugin.
    explicit DesktopStoreRating(game::IUrlOpener& opener) : _opener(opener) {}

    void OpenRatingPage(std::string_view appLink) override;

    // The web page that stands for a store link on the desktop.
    static std::string WebPageFor(std::string_view appLink);

private:
    game::IUrlOpener& _opener;
};

}  // namespace platform
