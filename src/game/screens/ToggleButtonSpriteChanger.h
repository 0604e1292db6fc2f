// SPDX-License-Identifier: MIT
// Shows one picture while a toggle is on and another while it is off.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace game {

// Keeps an image's picture in step with a toggle, from the toggle's first frame on.
class ToggleButtonSpriteChanger : public engine::Component {
public:
    // The toggle whose state is shown (set by the scene).
    engine::Toggle* _toggleButton = nullptr;
    // The image that shows it (set by the scene).
    engine::Image* _target = nullptr;
    // Pictures for the on and the off state.
    std::string _onState;
    std::string _offState;

    // Follows the toggle's changes and shows its current state at once.
    void Start() override;
    // Stops following the toggle.
    void OnDestroy() override;

    // Shows the picture of that state.
    void ChangeState(bool isOn);

private:
    engine::Connection _changedConnection = 0;
};

}  // namespace game
