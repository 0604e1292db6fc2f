// SPDX-License-Identifier: MIT
// The second-chance offer: a running-out ring, watch a video to go on, or skip.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class AnimatingButton;
class SecondChanceManager;
class SecondChancePopup;
}  // namespace game

namespace app {

// What BuildSecondChanceScreen made.
struct SecondChanceScreen {
    // "SecondChancePopup": hidden until a death with a video ready; carries the view.
    engine::SceneObject* popup = nullptr;
    game::SecondChancePopup* view = nullptr;
    // "WatchVideoButton" and "SkipButton".
    game::AnimatingButton* watchButton = nullptr;
    game::AnimatingButton* skipButton = nullptr;
    // The ring that runs out with the time left, and the skip button's caption.
    engine::Image* timeLeft = nullptr;
    engine::Text* skipCaption = nullptr;
};

// Builds the popup, hidden, with its radial fill, watch and skip buttons and its texts, and
// gives it to the manager (_secondChancePopup). The time to decide is the view's _duration,
// which the scene may set before the scene begins.
// Note: the manager binds the buttons on its first frame; nothing is bound here.
SecondChanceScreen BuildSecondChanceScreen(engine::Scene& scene, engine::SceneObject& canvas,
                                           game::SecondChanceManager& manager,
                                           const ScreenSettings& settings = {});

}  // namespace app
