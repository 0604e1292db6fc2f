// SPDX-License-Identifier: MIT
// The switch that shows and hides the frame-rate panel.
#pragma once

#include "engine/Component.h"

namespace game {

// Flips the frame-rate panel between shown and hidden; bound to a control by the scene.
class FPSEnable : public engine::Component {
public:
    // The frame-rate panel's object (set by the scene).
    engine::SceneObject* _fpsPanel = nullptr;

    // Shows the panel if it is hidden, hides it if it is shown.
    void ReversVisibility();
};

}  // namespace game
