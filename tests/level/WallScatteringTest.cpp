// SPDX-License-Identifier: MIT
// Scatter velocity of a wall piece: outward along x, upward, and back along z.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "game/level/WallScattering.h"

namespace {

TEST(WallScatteringTest, PiecesFlyAwayFromTheWallsCentreUpAndBack) {
    engine::Scene scene;
    engine::SceneObject& wall = scene.CreateObject("wall");
    wall.GetTransform().SetLocalPosition({2, 0, 5});
    auto& scattering = wall.AddComponent<game::WallScattering>();
    scattering.scatterPowerX = 3;
    scattering.scatterPowerY = 4;
    scattering.scatterPowerZ = 5;
    struct Case {
        float pieceX;
        float expectedX;
    };
    // World x counts, not local: the pieces hang under an offset parent.
    engine::SceneObject& holder = scene.CreateObject("holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    for (const Case& c : {Case{-7.5f, 3}, Case{-8.0f, 3}, Case{-8.5f, -3}}) {
        SCOPED_TRACE(c.pieceX);
        engine::SceneObject& piece = scene.CreateObject("piece", &holder);
        piece.GetTransform().SetLocalPosition({c.pieceX, 1, 5});
        EXPECT_EQ(scattering.CalculateScatterVeclocity(piece), glm::vec3(c.expectedX, 4, -5));
    }
}

}  // namespace
