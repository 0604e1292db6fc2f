// SPDX-License-Identifier: MIT
// Gives a pooled brick back by itself once it has fallen off the track or is behind the camera.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// On a pooled object with a physics body (wall bricks, obstacle bricks). Deactivates its
// object, which hands it back to the pool, once the object has dropped below the track
// or slipped behind the main camera, and on every deactivation resets it for the next
// borrower: back where it was when last enabled, unturned, at rest and kinematic.
class Recycle : public engine::Component {
public:
    Recycle() = default;
    // Copies only the settings; the body and camera are found again by the copy. Pool
    // copies are made before play: the room for the bodies is taken then.
    Recycle(const Recycle& other) : Component(other) { _bodies.reserve(4); }

    // Finds its own body and the main camera.
    void Wake() override;
    // Remembers the local position and wakes the body.
    void OnEnable() override;
    // Deactivates the object below the track or behind the camera.
    void Tick() override;
    // Puts the object back at rest, kinematic, where it was when last enabled.
    void OnDisable() override;

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

    // World height below which an object counts as fallen off the track.
    static constexpr float FallenHeight = -3.0f;

private:
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Transform* _cameraTransform = nullptr;
    glm::vec3 _initialPosition{0.0f};
    std::vector<engine::Rigidbody*> _bodies;  // reused on every deactivation
};

}  // namespace game
