// SPDX-License-Identifier: MIT
// The ball's explosion: the ball vanishes and a block of small spheres flies apart.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace game {

// Replaces the ball by cubesInRow³ physical spheres in a block around it, blows them
// (and any loose bricks nearby) apart, and removes them 2 s later.
// Note: sits on the ball's scene object, which Explode deactivates; the pieces are made
// and destroyed, never pooled.
class PlayerDestruction : public engine::Component {
public:
    // Pieces along each axis of the block.
    int cubesInRow = 5;
    // Diameter of a piece, units; also its mass.
    float cubeSize = 0.2f;
    // Strength of the explosion.
    float explosionForce = 50.0f;
    // Reach of the explosion, units.
    float explosionRadius = 4.0f;
    // How far the explosion lifts what it pushes.
    float explosionUpward = 0.4f;
    // Bounce and grip of the pieces (set by the scene).
    engine::PhysicsMaterial ballMaterial;
    // Look of the pieces (set by the scene).
    engine::Material* pieceMaterial = nullptr;

    // Works out the block's size from the piece settings.
    void Start() override;

    // Hides the ball, makes the pieces in its place, blows them apart and schedules Clear.
    void Explode();
    // Destroys every piece.
    void Clear();

    // The pieces that exist now.
    const std::vector<engine::SceneObject*>& Pieces() const { return pices; }
    // Offset of the block's corner from the ball's centre.
    glm::vec3 CubesPivot() const { return cubesPivot; }

private:
    void CreatePiece(int x, int y, int z);

    float cubesPivotDistance = 0.0f;
    glm::vec3 cubesPivot{0.0f};
    std::vector<engine::SceneObject*> pices;
};

}  // namespace game
