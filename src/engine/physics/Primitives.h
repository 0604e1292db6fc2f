// SPDX-License-Identifier: MIT
// Ready-made scene objects: a drawn mesh with the collider that matches it.
#pragma once

#include <string>

namespace engine {

class Scene;
class SceneObject;

// Builds the engine's primitive objects.
class Primitives {
public:
    // An active object with a sphere mesh renderer (diameter 1, default material) and a
    // sphere collider of radius 0.5, under `parent` (the root if nullptr).
    static SceneObject& CreateSphere(Scene& scene, std::string name = "Sphere",
                                     SceneObject* parent = nullptr);
};

}  // namespace engine
