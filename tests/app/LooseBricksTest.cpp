// SPDX-License-Identifier: MIT
// Bricks knocked loose by a burst row, in the assembled game: black bricks and the walls'
// pieces tumble away on the ground, never sinking through it nor coming to rest in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/AssembledGame.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/ObjectPool.h"

namespace {

TEST(LooseBlackBricks, StayOnTheGroundWhileOverTheTrack) {
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("DontShowPPPopup", 1);
    prefs.SetInt("CurrenLevelKey", 10);  // rows with black bricks from the start
    testing_support::AssembledGame game(prefs, {}, 3);
    game.Launch();
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Step();
    game.Steer(true);
    int seen = 0;
    for (int frame = 0; frame < 600; ++frame) {
        game.Step();
        for (const engine::SceneObject* brick : game.world->pool->Copies("Obstacle")) {
            if (!brick->ActiveInHierarchy()) continue;
            const engine::Rigidbody* body = brick->GetComponent<engine::Rigidbody>();
            if (!body || body->IsKinematic()) continue;
            const glm::vec3 p = brick->GetTransform().Position();
            if (std::abs(p.x) > 3.5f) continue;  // over the edge it may fall
            ++seen;
            ASSERT_GT(p.y, -0.5f) << brick->Name() << " at z " << p.z << " sinks through the ground, frame " << frame;
        }
    }
    EXPECT_GT(seen, 0) << "the run knocks black bricks loose";
}

// The lowest point of a box collider in the world.
float LowestPoint(const engine::BoxCollider& box) {
    const glm::vec3 half = box.WorldHalfExtents();
    const glm::quat turn = box.WorldRotation();
    float lowest = box.WorldCenter().y;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                               (corner & 4) ? half.z : -half.z);
        lowest = std::min(lowest, box.WorldCenter().y + (turn * offset).y);
    }
    return lowest;
}

// Wall pieces flung by burst rows on levels of each wall shape, with the bot rolling on:
// while over the track none dips far into the ground (a fast one may for a step), and one
// that has come to rest lies on the ground or on a brick, not in the air.
TEST(LooseWallPieces, LieOnTheGroundOrABrickAndNeverSinkThroughIt) {
    for (const int level : {3, 46}) {
        SCOPED_TRACE("level index " + std::to_string(level));
        engine::Prefs prefs{std::filesystem::path{}};
        prefs.SetInt("DontShowPPPopup", 1);
        prefs.SetInt("CurrenLevelKey", level);
        testing_support::AssembledGame game(prefs, {}, 3);
        game.Launch();
        ASSERT_TRUE(game.Tap("StartButton"));
        game.Step();
        game.Steer(true);
        // Where each piece stood when it was handed out (a piece that has left it is loose),
        // and for how many frames in a row it has kept still.
        std::unordered_map<const engine::SceneObject*, glm::vec3> stood;
        std::unordered_map<const engine::SceneObject*, int> still;
        std::vector<engine::Collider*> below;
        int loose = 0, resting = 0;
        for (int frame = 0; frame < 500; ++frame) {
            game.Step();
            for (const engine::SceneObject* piece : game.world->pool->Copies("Wall")) {
                if (!piece->ActiveInHierarchy()) {
                    stood.erase(piece);
                    still.erase(piece);
                    continue;
                }
                const engine::Rigidbody* body = piece->GetComponent<engine::Rigidbody>();
                const engine::BoxCollider* box = piece->GetComponent<engine::BoxCollider>();
                if (!body || !box || body->IsKinematic()) continue;
                const glm::vec3 p = piece->GetTransform().Position();
                const auto [at, first] = stood.try_emplace(piece, p);
                if (first || glm::distance(at->second, p) < 0.05f) continue;
                if (std::abs(p.x) > 3.8f) continue;  // at the edge it may fall off
                ++loose;
                const float lowest = LowestPoint(*box);
                ASSERT_GT(lowest, -0.3f) << piece->Name() << " at " << p.x << ", " << p.y << ", " << p.z
                                         << " sinks into the ground, frame " << frame;
                const bool keepsStill = body->IsSleeping() || (glm::length(body->Velocity()) < 0.05f &&
                                                                glm::length(body->AngularVelocity()) < 0.1f);
                int& stillFrames = still[piece];
                stillFrames = keepsStill ? stillFrames + 1 : 0;
                if (stillFrames < 10) continue;
                ++resting;
                EXPECT_GT(lowest, -0.12f) << piece->Name() << " rests sunk into the ground, frame " << frame;
                if (lowest < 0.1f) continue;
                // Resting above the ground: something must hold it up.
                const glm::vec3 under = box->WorldCenter();
                game.world->physics->Linecast(under, glm::vec3(under.x, 0.0f, under.z), below);
                const bool held = std::any_of(below.begin(), below.end(), [&](const engine::Collider* c) {
                    return c != box && !c->IsTrigger();
                });
                EXPECT_TRUE(held) << piece->Name() << " rests in the air at " << p.x << ", " << p.y << ", " << p.z
                                  << ", frame " << frame;
            }
        }
        EXPECT_GT(loose, 0) << "the run knocks wall pieces loose";
        EXPECT_GT(resting, 0) << "loose pieces come to rest";
    }
}

}  // namespace
