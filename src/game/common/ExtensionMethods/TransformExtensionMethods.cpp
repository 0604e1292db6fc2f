// SPDX-License-Identifier: MIT
// Shortcuts that set some components of an object's local position and keep the rest.
#include "game/common/ExtensionMethods/TransformExtensionMethods.h"

namespace game {

// The position is read into a local copy, so the new x takes effect only when the whole vector is
// written back: (1, 2, 3) with x = 5 becomes (5, 2, 3).
void TransformExtensionMethods::SetLocalX(engine::Transform& transform, float x) {
    glm::vec3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void TransformExtensionMethods::SetLocalY(engine::Transform& transform, float y) {
    glm::vec3 p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

void TransformExtensionMethods::SetLocalZ(engine::Transform& transform, float z) {
    glm::vec3 p = transform.LocalPosition();
    p.z = z;
    transform.SetLocalPosition(p);
}

// Changes both axes in one write, so the transform never holds the new x with the old z.
void TransformExtensionMethods::SetLocalXZ(engine::Transform& transform, float x, float z) {
    glm::vec3 p = transform.LocalPosition();
    p.x = x;
    p.z = z;
    transform.SetLocalPosition(p);
}

// Needs no read first, since all three components are replaced.
void TransformExtensionMethods::SetLocal(engine::Transform& transform, float x, float y, float z) {
    transform.SetLocalPosition(glm::vec3(x, y, z));
}

}  // namespace game
