// SPDX-License-Identifier: MIT
// Shortcuts that set some components of an object's local position and keep the rest.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace game {

// Sets chosen axes of a local position in one call; the other axes stay as they were.
class TransformExtensionMethods {
public:
    TransformExtensionMethods() = delete;

    // Local x only.
    static void SetLocalX(engine::Transform& transform, float x);
    // Local y only.
    static void SetLocalY(engine::Transform& transform, float y);
    // Local z only.
    static void SetLocalZ(engine::Transform& transform, float z);
    // Local x and z; y stays.
    static void SetLocalXZ(engine::Transform& transform, float x, float z);
    // The whole local position.
    static void SetLocal(engine::Transform& transform, float x, float y, float z);

    // The same on a scene object's transform.
    static void SetLocalX(engine::SceneObject& object, float x) { SetLocalX(object.GetTransform(), x); }
    static void SetLocalY(engine::SceneObject& object, float y) { SetLocalY(object.GetTransform(), y); }
    static void SetLocalZ(engine::SceneObject& object, float z) { SetLocalZ(object.GetTransform(), z); }
    static void SetLocalXZ(engine::SceneObject& object, float x, float z) { SetLocalXZ(object.GetTransform(), x, z); }
    static void SetLocal(engine::SceneObject& object, float x, float y, float z) {
        SetLocal(object.GetTransform(), x, y, z);
    }
};

}  // namespace game
