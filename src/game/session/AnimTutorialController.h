// SPDX-License-Identifier: MIT
// The animated tutorial shown after a death on the first levels.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace game {

// Shown instead of the game-over screen while the level index is below a limit and the
// player has not skipped it; either of its buttons replays the level at once.
class AnimTutorialController : public engine::Component {
public:
    // The tutorial appears only while the level index is below this.
    int tutorialWatchLevelCount = 3;
    // The tutorial panel with its animation (set by the scene).
    engine::SceneObject* _panel = nullptr;

    // Whether a death on that level shows the tutorial.
    bool ShouldShowTutorial(int currentLevelIndex) const;
    // Shows the panel; callback runs when it is closed.
    void ShowTutorial(std::function<void()> callback);

    // What the OK button does: runs the kept callback and hides the panel.
    void OnOkButtonClicked();
    // What the Skip button does: switches the tutorial off for good, then as OK.
    void OnSkipButtonClicked();

private:
    static constexpr std::string_view ShouldSkipKey = "ShouldSkip";

    std::function<void()> _replayLevelImmediately;
};

}  // namespace game
