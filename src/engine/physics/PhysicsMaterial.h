// SPDX-License-Identifier: MIT
// How a collider's surface bounces and grips: bounciness and friction.
#pragma once

namespace engine {

// Surface settings of a collider, kept by value in each collider that uses them.
// Where two surfaces touch, the bounciness and the friction of the contact are the
// averages of the two surfaces' values.
class PhysicsMaterial {
public:
    // Friction 0.6, no bounce.
    PhysicsMaterial() = default;
    PhysicsMaterial(float bounciness, float friction)
        : _bounciness(bounciness), _friction(friction) {}

    // 0 = no bounce, 1 = keeps all its speed; clamped to [0, 1].
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness) {
        _bounciness = bounciness < 0.0f ? 0.0f : (bounciness > 1.0f ? 1.0f : bounciness);
    }
    // Friction coefficient, 0 or more (negative values become 0).
    float Friction() const { return _friction; }
    void SetFriction(float friction) { _friction = friction < 0.0f ? 0.0f : friction; }

    bool operator==(const PhysicsMaterial&) const = default;

private:
    float _bounciness = 0.0f;
    float _friction = 0.6f;
};

}  // namespace engine
