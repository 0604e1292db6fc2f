// SPDX-License-Identifier: MIT
// Black bricks knocked loose by a burst row, in the assembled game: they tumble away on
// the ground with the wall's bricks instead of sinking through it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AssembledGame.h"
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

}  // namespace
