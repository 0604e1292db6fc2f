// SPDX-License-Identifier: MIT
// Finding the scene's tween system from game code.
#include "engine/tween/Tweens.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Scene.h"

namespace engine {

TweenSystem& Tweens::Of(const Scene& scene) {
    if (TweenSystem* system = TweenSystem::Of(scene)) return *system;
    std::fprintf(stderr,
                 "fatal: the scene has no tween system; add one with scene.AddSystem before making "
                 "tweens\n");
    std::abort();
}

}  // namespace engine
