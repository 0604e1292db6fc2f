// SPDX-License-Identifier: MIT
// Short way for game code to reach the scene's tween system.
#pragma once

#include "engine/tween/TweenSystem.h"

namespace engine {

class Scene;

// Entry point for making tweens from a component:
//   Tweens::Of(GetScene()).MoveX(GetTransform(), laneX, 15.0f).SetSpeedBased();
class Tweens {
public:
    // The scene's tween system. A scene without one is a fault of the scene set-up: the
    // program stops with a message saying so.
    static TweenSystem& Of(const Scene& scene);
};

}  // namespace engine
