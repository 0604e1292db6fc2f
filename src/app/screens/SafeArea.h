// SPDX-License-Identifier: MIT
// A widget that keeps to the part of the screen the system leaves free (a phone's notch,
// rounded corners and home bar stay outside it).
#pragma once

#include <memory>

#include "engine/Component.h"

namespace app {

// Fits its object's rectangle to the screen's safe area: the canvas's whole rectangle less
// the input's safe insets. Its object must be a direct child of one that covers the whole
// canvas; widgets placed on it then keep their anchors inside the safe area.
// Note: refits when it is enabled and on every frame tick, so a turned phone's new insets
// apply in the frame they arrive.
class SafeArea : public engine::Component {
public:
    void OnEnable() override { Fit(); }
    void Tick() override { Fit(); }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

    void Fit();
};

}  // namespace app
