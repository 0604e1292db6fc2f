// SPDX-License-Identifier: MIT
// The animated tutorial shown after a death on the first levels.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace game {

// Shown instead of the game-over screen while the level index is below a limit and the
// player has not skipped it; either of its buttons replays the level at once.
class AnimTutorialController : public engine::Component {
public:
    // Preferences key: 1 once the player skipped the tutorial.
    static constexpr std::string_view ShouldSkipKey = "ShouldSkip";
    // The tutorial appears only while the level index is below this.
    int tutorialWatchLevelCount = 3;
    // The tutorial panel with its animation (set by the scene).
    engine::SceneObject* _panel = nullptr;
    // Its two buttons (set by the scene).
    engine::Button* _okButton = nullptr;
    engine::Button* _skipButton = nullptr;

    // Binds the two buttons.
    void Wake() override;

    // Whether a death on that level shows the tutorial.
    bool ShouldShowTutorial(int currentLevelIndex) const;
    // Shows the panel; callback runs when it is closed.
    void ShowTutorial(std::function<void()> callback);

private:
    // Runs the kept callback and hides the panel.
    void OnOkButtonClicked();
    // Switches the tutorial off for good, then as OK.
    void OnSkipButtonClicked();


    std::function<void()> _replayLevelImmediately;
};

}  // namespace game
