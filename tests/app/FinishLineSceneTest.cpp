// SPDX-License-Identifier: MIT
// The finish line's cube wall in the shipped scene: it stands still, on the ground, clear
// of the track's bricks, until the ball arrives, and then bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AssembledGame.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/fever/FeverManager.h"
#include "game/level/FinishLineWall.h"
#include "game/level/LevelGenerator.h"
#include "game/screens/ScoreManager.h"
#include "game/screens/WinAnimPlayer.h"

namespace {

using testing_support::AssembledGame;

struct Box {
    glm::vec3 low, high;
};

// World bounds of an unrotated box object (cubes and brick pieces are scaled unit cubes).
Box BoundsOf(const engine::SceneObject& o) {
    const glm::vec3 centre = o.GetTransform().Position();
    const glm::vec3 half = 0.5f * glm::abs(o.GetTransform().LossyScale());
    return {centre - half, centre + half};
}

bool Overlap(const Box& a, const Box& b) {
    constexpr float kTouch = 1e-3f;  // faces that touch do not count
    for (int i = 0; i < 3; ++i)
        if (a.high[i] <= b.low[i] + kTouch || b.high[i] <= a.low[i] + kTouch) return false;
    return true;
}

// Every brick that stands in the scene now, as drawn: the pieces of the wall groups and
// the view of each obstacle brick, under the level container.
std::vector<const engine::SceneObject*> BrickPieces(const engine::SceneObject& container) {
    std::vector<const engine::SceneObject*> out;
    for (const engine::SceneObject* cell : container.Children()) {
        if (!cell->ActiveInHierarchy()) continue;
        const bool obstacle = cell->CompareTag("Obstacle");
        for (const engine::SceneObject* piece : cell->Children())
            if (piece->ActiveInHierarchy() && (obstacle ? piece->Name() == "View" : piece->CompareTag("Wall")))
                out.push_back(piece);
    }
    return out;
}

TEST(FinishLineScene, TheCubesStandStillOnTheGroundClearOfTheBricksUntilTheBallArrives) {
    engine::Prefs prefs{std::filesystem::path{}};
    AssembledGame game(prefs, {}, 4);
    game.Launch();
    game.Simulate(0.3f);
    ASSERT_TRUE(game.Tap("PrivacyOkButton"));
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Steer(true);
    const game::FinishLineWall& wall = *game.world->finishLineWall;
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // On the second level the line moves to its end once half of it is played.
        if (level == 1) {
            const float previousZ = game.world->finishLine->GetTransform().Position().z;
            ASSERT_TRUE(game.RunUntil(
                [&] { return game.world->finishLine->GetTransform().Position().z > previousZ + 1.0f; }, 60.0f));
        }
        ASSERT_EQ(wall.Cubes().size(), 52u);
        std::vector<glm::vec3> placed;
        for (const engine::SceneObject* cube : wall.Cubes()) placed.push_back(cube->GetTransform().Position());
        float lowest = placed.front().y;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Box box = BoundsOf(*wall.Cubes()[i]);
            lowest = std::min(lowest, box.low.y);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(box, BoundsOf(*wall.Cubes()[j]))) << "cubes " << j << " and " << i;
        }
        EXPECT_NEAR(lowest, 0.0f, 1e-3f) << "the lowest layer does not rest on the ground";

        // Until the ball is about to reach the wall, while the rows around it are built,
        // no cube moves and none overlaps a brick.
        const float lineZ = game.world->finishLine->GetTransform().Position().z;
        int frames = 0;
        while (game.Ball().z < lineZ - 2.0f) {
            ASSERT_LT(++frames, 60 * 60) << "the ball never came to the finish line";
            game.Step();
            if (game.finalDeaths > 0) GTEST_SKIP() << "the steering lost the ball on this seed";
        }
        const std::vector<const engine::SceneObject*> bricks = BrickPieces(*game.world->levelContainer);
        EXPECT_FALSE(bricks.empty());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const engine::SceneObject& cube = *wall.Cubes()[i];
            EXPECT_LT(glm::length(cube.GetTransform().Position() - placed[i]), 1e-3f) << "cube " << i << " moved";
            for (const engine::SceneObject* brick : bricks)
                EXPECT_FALSE(Overlap(BoundsOf(cube), BoundsOf(*brick)))
                    << "cube " << i << " overlaps " << brick->Name() << " at z " << brick->GetTransform().Position().z;
        }
        // When the ball arrives the wall bursts: its cubes fly off, away from the blast.
        ASSERT_TRUE(game.RunUntil([&] { return game.finishes == level + 1; }, 30.0f));
        game.Step(15);
        float flown = 0.0f;
        for (std::size_t i = 0; i < placed.size(); ++i)
            flown += glm::length(wall.Cubes()[i]->GetTransform().Position() - placed[i]);
        EXPECT_GT(flown / static_cast<float>(placed.size()), 0.2f);
        ASSERT_TRUE(game.RunUntil([&] { return game.levelUps == level + 1; }, 30.0f));
        game.Simulate(0.3f);
        ASSERT_TRUE(game.Tap("NextLevelButton"));
    }
}

// The confetti of a won level burst where the player looks. Over their flight, while the
// camera still glides on after the stopped ball and the game slows to a standstill, they
// stay above the ground instead of vanishing into it halfway, and most of the time they
// are in the picture (the game's upright window; some leave it at the sides).
TEST(FinishLineScene, TheWinConfettiFlyInThePictureAboveTheGround) {
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("DontShowPPPopup", 1);
    AssembledGame game(prefs, {}, 4);
    game.Launch();
    // Arriving at the plain speed (a fever's speed leaves the camera further behind)
    game.world->fever->_correctShootReward = 0.0f;
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Steer(true);
    ASSERT_TRUE(game.RunUntil([&] { return game.finishes > 0; }, 60.0f)) << "the level is never won";
    const auto* win = game.Object("Managers").GetComponent<game::WinAnimPlayer>();
    ASSERT_NE(win, nullptr);
    const engine::Camera& camera = *game.world->camera->GetComponent<engine::Camera>();
    constexpr float kAspect = 540.0f / 960.0f;
    int flying = 0, underground = 0, seen = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.Step();
        for (const engine::ParticleSystem* source : win->_threeSources)
            for (const engine::Particle& particle : source->Particles()) {
                const glm::vec3 world = source->WorldPosition(particle);
                const glm::vec3 at = camera.WorldToViewportPoint(world, kAspect);
                ++flying;
                if (world.y <= 0.0f) ++underground;
                else if (at.z > 0.0f && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f) ++seen;
            }
    }
    ASSERT_GT(flying, 0) << "no confetti flew";
    EXPECT_LT(underground, flying / 10) << underground << " of " << flying << " confetti sightings were in the ground";
    EXPECT_GT(seen, flying / 2) << seen << " of " << flying << " confetti sightings were in the picture";
}

// The ball finishes on the line itself, once it has entered the level's last row: every row
// of a won level scores, the row before the line too, on the first level and on the next.
TEST(FinishLineScene, TheLastRowBeforeTheLineScoresBeforeTheLevelEnds) {
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("DontShowPPPopup", 1);
    AssembledGame game(prefs, {}, 6);
    game.Launch();
    game.world->fever->_correctShootReward = 0.0f;  // 5 points a row throughout
    ASSERT_TRUE(game.Tap("StartButton"));
    game.Steer(true);
    int previousLastRow = -1;
    int scoreBefore = 0;
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        float lineZ = 0.0f;
        int ballRow = 0;
        int score = 0;
        auto connection = game.world->player->PlayerHitFinishLineEvent.Subscribe([&](float) {
            lineZ = game.world->finishLine->GetTransform().Position().z;
            ballRow = static_cast<int>(std::floor(game.Ball().z + 0.5f));
            score = game.world->score->GetScore();
        });
        ASSERT_TRUE(game.RunUntil([&] { return game.finishes == level + 1; }, 90.0f));
        game.world->player->PlayerHitFinishLineEvent.Unsubscribe(connection);
        // The line stands between the level's last row and the next level's first.
        const int lastRow = static_cast<int>(std::lround(lineZ - 0.5f));
        EXPECT_EQ(ballRow, lastRow);
        // Five points a row up to the last one; on the next level the first row's five
        // come with the swap, which the ball makes in that row.
        EXPECT_EQ(score - scoreBefore, 5 * (lastRow - previousLastRow));
        ASSERT_TRUE(game.RunUntil([&] { return game.levelUps == level + 1; }, 30.0f));
        game.Simulate(0.3f);
        scoreBefore = score;
        previousLastRow = lastRow;
        ASSERT_TRUE(game.Tap("NextLevelButton"));
    }
}

}  // namespace
