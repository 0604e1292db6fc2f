// SPDX-License-Identifier: MIT
// The ball's explosion: the ball vanishes and a block of small spheres flies apart.
#include "game/ball/PlayerDestruction.h"

#include <algorithm>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void PlayerDestruction::Start() {
    pices.clear();
    pices.reserve(static_cast<std::size_t>(cubesInRow * cubesInRow * cubesInRow));
    cubesPivotDistance = cubeSize * static_cast<float>(cubesInRow) * 0.5f;
    cubesPivot = glm::vec3(cubesPivotDistance);
}

void PlayerDestruction::Explode() {
    // The ball itself goes; SetStartPosition brings it back for the next try.
    Object().SetActive(false);

    for (int x = 0; x < cubesInRow; ++x)
        for (int y = 0; y < cubesInRow; ++y)
            for (int z = 0; z < cubesInRow; ++z) CreatePiece(x, y, z);

    // Blow apart the pieces and whatever loose bricks lie around.
    const glm::vec3 center = GetTransform().Position();
    engine::PhysicsWorld& physics = *GetScene().GetSystem<engine::PhysicsWorld>();
    // Each body once, also where its collider sits on a child (a loose black brick's box).
    std::vector<engine::Rigidbody*> pushed;
    for (engine::Collider* hit : physics.OverlapSphere(center, explosionRadius)) {
        engine::Rigidbody* body = hit->AttachedRigidbody();
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->AddExplosionForce(explosionForce, center, explosionRadius, explosionUpward, engine::ForceMode::Force);
    }

    // A delayed call, so that it still runs while the ball is hidden.
    Invoke("Clear", [this] { Clear(); }, 2.0f);
}

void PlayerDestruction::CreatePiece(int x, int y, int z) {
    engine::SceneObject& piece = engine::Primitives::CreateSphere(GetScene(), "BallPiece");
    engine::Transform& t = piece.GetTransform();
    t.SetPosition(GetTransform().Position() + glm::vec3(x, y, z) * cubeSize - cubesPivot);
    t.SetLocalScale(glm::vec3(cubeSize));
    engine::Rigidbody& body = piece.AddComponent<engine::Rigidbody>();
    body.SetMass(cubeSize);
    // The pieces fly apart through one another, as a burst wall's do: 125 spheres packed
    // edge to edge would otherwise all be in contact in the first steps.
    body.SetDebris(true);
    piece.AddComponent<engine::SphereCollider>().SetMaterial(ballMaterial);
    piece.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(pieceMaterial);
    pices.push_back(&piece);
}

void PlayerDestruction::Clear() {
    for (engine::SceneObject* piece : pices) GetScene().Destroy(*piece);
    pices.clear();
}

}  // namespace game
