// SPDX-License-Identifier: MIT
// The ball in a wired game scene: rolling through walls, gliding onto the lane, hazards,
// the dying timer, the explosion, fever smashing, the finish line and the camera.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/CameraShake.h"
#include "game/ball/PlayDestroyParticle.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDestruction.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/ball/PlayerScale.h"
#include "game/ball/PlayerViewController.h"
#include "game/fever/FeverManager.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::GameScene;
using testing_support::GameSceneBuilder;

constexpr float kSpeed = 10.0f;

// What the ball touches and raises, in order.
struct Seen {
    int wallsBroken = 0;
    int smashed = 0;
    int deaths = 0;
    int destroyed = 0;
    std::vector<float> finishes;
    double deathFixedTime = -1.0;
};

class BallScenario : public testing_support::SceneFixture {
protected:
    GameScene g;
    Seen seen;
    engine::SceneObject* view = nullptr;
    engine::TrailRenderer* trail = nullptr;
    game::PlayerDestruction* destruction = nullptr;
    engine::Material pieceMaterial{"BallPiece"};

    // Builds the scene; with solid obstacles the black bricks stand in the ball's way.
    void Build(bool solidObstacles) {
        engine::Random::Seed(11);
        testing_support::GameSceneOptions options;
        options.blackBrickSpawnProbabilty = 0.0f;  // black bricks only where the path turns
        options.bricksWithBodies = true;
        options.maxSpeed = static_cast<int>(kSpeed);
        g = GameSceneBuilder::Build(scene, options);

        // Wall bricks are recognised by their tag, as in the game.
        scene.Find("Brick template")->SetTag("Wall");
        for (engine::SceneObject* piece : scene.Find("BlockGroup")->Children()) piece->SetTag("Wall");
        if (solidObstacles) {
            // A black brick: a kinematic body with its tagged collider on a child.
            engine::SceneObject& obstacle = *scene.Find("Obstacle template");
            obstacle.AddComponent<engine::Rigidbody>().SetKinematic(true);
            engine::SceneObject& shape = scene.CreateObject("Shape", &obstacle);
            shape.SetTag("Obstacle");
            shape.AddComponent<engine::BoxCollider>(glm::vec3(0.9f));
        }
        // The smash effect.
        engine::SceneObject& effect = scene.CreateObject("ObstacleDestroyParticle template");
        effect.SetTag("ObstacleDestroyParticle");
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        particles.SetLooping(false);
        particles.SetDuration(0.3f);
        effect.AddComponent<game::PlayDestroyParticle>();
        effect.SetActive(false);
        g.pool->_descriptions.push_back({1, &effect, true});

        // The ball's look and its explosion.
        view = &scene.CreateObject("BallView", g.ball);
        auto& renderer = view->AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere);
        auto& scale = view->AddComponent<game::PlayerScale>();
        trail = &g.ball->AddComponent<engine::TrailRenderer>();
        auto& colour = g.ball->AddComponent<game::PlayerViewController>();
        colour._renderer = &renderer;
        colour._trailRenderer = trail;
        destruction = &g.ball->AddComponent<game::PlayerDestruction>();
        destruction->pieceMaterial = &pieceMaterial;
        g.player->_trail = trail;
        g.player->_playerScale = &scale;
        g.player->_objectPool = g.pool;
        g.player->_playerDestruction = destruction;
        g.dying->_playerRenderer = &renderer;
        g.dying->_playerViewController = &colour;
        g.cameraShake->_velocityTrasholtToStartShaking = 5.0f;
        // The fever meter fills only when a test asks for it.
        g.fever->_correctShootReward = 0.0f;
        g.fever->_duration = 60.0f;

        g.player->PlayerBreakWallEvent.Subscribe([this](bool fever) { fever ? ++seen.smashed : ++seen.wallsBroken; });
        g.player->PlayerHitObstacleEvent.Subscribe([this] { ++seen.destroyed; });
        g.player->PlayerHitFinishLineEvent.Subscribe([this](float d) { seen.finishes.push_back(d); });
        g.dying->PlayerDeadEvent.Subscribe([this] {
            ++seen.deaths;
            seen.deathFixedTime = time().FixedTime();
        });

        Begin();
        Step();
        ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
        Step();
    }

    glm::vec3 Ball() const { return g.ball->GetTransform().Position(); }
    float Lane(int worldRow) const {
        const auto& path = g.generator->SafePath();
        const int k = std::clamp(worldRow - g.generator->LevelStartIndex(), 0, static_cast<int>(path.size()) - 1);
        return -3.5f + static_cast<float>(path[static_cast<std::size_t>(k)]);
    }
    int FirstTurn() const { return g.generator->GetTurningRows().at(0); }
    // Puts the finger down and lets the ball start rolling.
    void Roll() {
        Press();
        Step();
        ASSERT_GT(g.player->CurrentSpeed(), 0.0f);
    }
    void StartFever() {
        g.fever->_correctShootReward = 1.0f;
        g.fever->CorrectShoot();
        g.fever->_correctShootReward = 0.0f;
        ASSERT_TRUE(g.fever->IsFeverOn());
    }
    // Runs frames until the predicate holds, at most `seconds` of real time.
    template <class F>
    bool RunUntil(F done, float seconds = 30.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Step();
        return done();
    }
    // The wall bricks built in a world row, and how many of them still stand.
    int Standing(int worldRow, int* total = nullptr) const {
        int standing = 0, all = 0;
        for (const engine::SceneObject* group : g.levelContainer->Children()) {
            if (!group->ActiveInHierarchy() || !group->CompareTag("WallGroup") ||
                group->GetTransform().LocalPosition().z != static_cast<float>(worldRow))
                continue;
            for (const engine::SceneObject* brick : group->Children()) {
                // Bricks that fell away have gone back to the pool.
                if (!brick->ActiveInHierarchy()) continue;
                ++all;
                if (brick->GetComponent<engine::Rigidbody>()->IsKinematic()) ++standing;
            }
        }
        if (total) *total = all;
        return standing;
    }
};

TEST_F(BallScenario, HoldingRollsAtTopSpeedThroughWallsThatBurstRowByRow) {
    Build(true);
    const int turn = FirstTurn();
    ASSERT_GE(turn, 2);
    // The level's start puts the ball at z -5 and resets its dying state, which steps it
    // back by 0.1.
    EXPECT_FLOAT_EQ(Ball().z, -5.1f);
    EXPECT_FLOAT_EQ(Ball().x, Lane(-5));
    EXPECT_EQ(trail->PointCount(), 0u);

    Press();
    Step();
    const float z0 = Ball().z;
    EXPECT_NEAR(z0, -5.1f + kSpeed / 60.0f, 1e-4f);
    for (int frame = 1; Ball().z < static_cast<float>(turn) - 1.0f; ++frame) {
        Step();
        ASSERT_NEAR(Ball().z, z0 + frame * kSpeed / 60.0f, 1e-3f);
        ASSERT_EQ(g.player->CurrentSpeed(), kSpeed);
        // Rows the ball has entered are knocked away; rows ahead still stand.
        const int row = static_cast<int>(std::floor(Ball().z + 0.5f));
        for (int r = std::max(0, row - 3); r <= row + 4; ++r) {
            int total = 0;
            const int standing = Standing(r, &total);
            if (r < 0 || total == 0) continue;
            if (r <= row) {
                ASSERT_EQ(standing, 0) << "row " << r << " at z " << Ball().z;
            } else if (r >= row + 2) {
                ASSERT_EQ(standing, total) << "row " << r << " at z " << Ball().z;
            }
        }
    }
    EXPECT_GT(seen.wallsBroken, 0);
    EXPECT_EQ(seen.smashed, 0);
    EXPECT_EQ(seen.deaths, 0);
    EXPECT_FLOAT_EQ(Ball().x, Lane(-5));
}

TEST_F(BallScenario, ReleasingBeforeATurnStopsAndGlidesOntoTheNewLaneAtFifteenUnitsPerSecond) {
    Build(true);
    const int turn = FirstTurn();
    const float oldLane = Lane(turn);
    const float newLane = Lane(turn + 1);
    ASSERT_NE(oldLane, newLane);
    Press();
    ASSERT_TRUE(RunUntil([&] { return Ball().z >= static_cast<float>(turn) - 0.4f; }));
    Release();
    Step();
    const float stopZ = Ball().z;
    EXPECT_EQ(g.player->CurrentSpeed(), 0.0f);

    // The glide takes distance / 15 seconds with the sideways squash, the ball standing still.
    const float glide = std::abs(newLane - oldLane) / 15.0f;
    const glm::vec3 normal = view->GetTransform().LocalScale();
    bool squashed = false;
    float lastX = Ball().x;
    // The release frame already moved it one frame's worth.
    for (int frame = 2; static_cast<float>(frame) / 60.0f < glide - 0.01f; ++frame) {
        Step();
        ASSERT_EQ(Ball().z, stopZ);
        ASSERT_NE(Ball().x, newLane);
        ASSERT_TRUE(newLane > oldLane ? Ball().x >= lastX : Ball().x <= lastX);
        lastX = Ball().x;
        squashed = squashed || view->GetTransform().LocalScale().x > normal.x + 0.05f;
    }
    Step(3);
    EXPECT_FLOAT_EQ(Ball().x, newLane);
    EXPECT_TRUE(squashed || glide < 0.2f);

    // Pressing again rolls on in the new lane, past the black brick of the old one.
    Press();
    ASSERT_TRUE(RunUntil([&] { return Ball().z >= static_cast<float>(turn) + 3.0f; }, 3.0f));
    EXPECT_EQ(seen.deaths, 0);
    EXPECT_FLOAT_EQ(Ball().x, newLane);
}

// The grace period is counted in physics steps, whatever their length.
class BallDeathTimer : public BallScenario, public testing::WithParamInterface<float> {};

TEST_P(BallDeathTimer, ABlackBrickStopsTheBallAndKillsItAfterHalfASecondOfContact) {
    const float fixedStep = GetParam();
    Build(true);
    time().SetFixedDeltaTime(fixedStep);
    const int turn = FirstTurn();
    Roll();
    ASSERT_TRUE(RunUntil([&] { return g.player->CurrentSpeed() == 0.0f; }));
    const double stoppedAt = time().FixedTime();
    const float stopZ = Ball().z;
    EXPECT_GT(stopZ, static_cast<float>(turn) - 0.1f);
    EXPECT_LT(stopZ, static_cast<float>(turn) + 0.5f);
    EXPECT_FLOAT_EQ(Ball().x, Lane(turn));

    // Still holding: the ball stays where it stopped until it dies.
    ASSERT_TRUE(RunUntil([&] { return seen.deaths > 0; }, 1.0f));
    EXPECT_EQ(Ball().z, stopZ);
    const double lasted = seen.deathFixedTime - stoppedAt;
    EXPECT_GT(lasted, 0.5);
    EXPECT_LE(lasted, 0.5 + 2.0 * fixedStep + 1e-4);
    EXPECT_FALSE(g.player->IsEnabled());
    EXPECT_EQ(seen.destroyed, 0);  // the second-chance offer decides that
    Step(30);
    EXPECT_EQ(seen.deaths, 1);
    EXPECT_EQ(Ball().z, stopZ);
}

INSTANTIATE_TEST_SUITE_P(FixedSteps, BallDeathTimer, testing::Values(0.02f, 0.01f, 0.05f));

TEST_F(BallScenario, TheFinalDeathExplodesTheBallIntoPiecesClearedAfterTwoSeconds) {
    Build(true);
    Press();
    ASSERT_TRUE(RunUntil([&] { return seen.deaths > 0; }));
    const glm::vec3 at = Ball();
    // The run ends without a second chance.
    g.player->OnPlayerDead();
    EXPECT_EQ(seen.destroyed, 1);
    EXPECT_FALSE(g.ball->ActiveSelf());
    ASSERT_EQ(destruction->Pieces().size(), 125u);
    glm::vec3 centre(0.0f);
    for (const engine::SceneObject* piece : destruction->Pieces()) centre += piece->GetTransform().Position();
    centre /= 125.0f;
    EXPECT_NEAR(glm::distance(centre, at - glm::vec3(0.1f)), 0.0f, 1e-4f);

    Simulate(1.9f);
    EXPECT_EQ(destruction->Pieces().size(), 125u);
    Simulate(0.2f);
    EXPECT_TRUE(destruction->Pieces().empty());
    EXPECT_EQ(scene.Find("BallPiece"), nullptr);

    // The next try brings the ball back at its start with an empty trail.
    g.player->SetStartPosition(Lane(-5), -5.0f);
    EXPECT_TRUE(g.ball->ActiveSelf());
    EXPECT_EQ(trail->PointCount(), 0u);
    EXPECT_FLOAT_EQ(Ball().z, -5.1f);  // the dying state is reset, which steps back
}

// A burst row throws its black bricks off too; flying past the ball, such a brick is debris.
TEST_F(BallScenario, ALooseBlackBrickNeitherStopsNorKillsTheHeldBall) {
    Build(true);
    const int turn = FirstTurn();
    Roll();
    ASSERT_TRUE(RunUntil([&] { return Ball().z > static_cast<float>(turn) - 1.2f; }));
    // The brick that would stop the ball at the turn (the row after it, in the ball's
    // lane), knocked loose just now.
    engine::SceneObject* brick = nullptr;
    for (engine::SceneObject* child : g.levelContainer->Children())
        if (child->ActiveInHierarchy() && child->CompareTag("Obstacle") &&
            child->GetTransform().LocalPosition().z == static_cast<float>(turn + 1) &&
            std::abs(child->GetTransform().Position().x - Lane(turn)) < 0.01f)
            brick = child;
    ASSERT_NE(brick, nullptr);
    brick->GetComponent<engine::Rigidbody>()->SetKinematic(false);
    ASSERT_TRUE(RunUntil([&] { return Ball().z > static_cast<float>(turn) + 0.6f || g.player->CurrentSpeed() == 0.0f; }));
    EXPECT_GT(g.player->CurrentSpeed(), 0.0f);
    EXPECT_FALSE(g.dying->IsInDyingState());
    EXPECT_EQ(seen.deaths, 0);
}

TEST_F(BallScenario, LiftingTheFingerInTimeSavesTheBallAndANewPressGetsAFreshGracePeriod) {
    Build(true);
    const int turn = FirstTurn();
    Roll();
    ASSERT_TRUE(RunUntil([&] { return g.player->CurrentSpeed() == 0.0f; }));
    const float stopZ = Ball().z;
    Simulate(0.3f);
    ASSERT_TRUE(g.dying->IsInDyingState());
    ASSERT_GT(view->GetTransform().LocalScale().x, 1.3f);
    Release();
    Step();
    EXPECT_FALSE(g.dying->IsInDyingState());
    EXPECT_NEAR(Ball().z, stopZ - 0.1f, 1e-5f);
    EXPECT_LT(view->GetTransform().LocalScale().y, 1.05f);  // the swelling is gone
    Simulate(1.0f);
    EXPECT_EQ(seen.deaths, 0);
    EXPECT_FLOAT_EQ(Ball().x, Lane(turn + 1));

    Press();
    ASSERT_TRUE(RunUntil([&] { return Ball().z >= static_cast<float>(turn) + 2.0f; }, 2.0f));
    EXPECT_EQ(seen.deaths, 0);
}

TEST_F(BallScenario, AMovingHazardStopsTheBallWhichStepsBackInFrontOfItOnRelease) {
    Build(true);
    ASSERT_GE(FirstTurn(), 4);
    engine::SceneObject& hazard = scene.CreateObject("Mover");
    hazard.SetTag("MovingObstacle");
    hazard.GetTransform().SetPosition({Lane(2), 0.5f, 2.9f});
    hazard.AddComponent<engine::Rigidbody>().SetKinematic(true);
    hazard.AddComponent<engine::BoxCollider>(glm::vec3(0.9f));

    Roll();
    ASSERT_TRUE(RunUntil([&] { return g.player->CurrentSpeed() == 0.0f; }));
    EXPECT_GT(Ball().z, 1.9f);
    EXPECT_LT(Ball().z, 2.5f);
    // A second hazard touching the ball does not replace the first one's row.
    engine::SceneObject& second = scene.CreateObject("Mover");
    second.SetTag("RotatingObstacle");
    second.GetTransform().SetPosition({Lane(2), 0.5f, 3.0f});
    second.AddComponent<engine::Rigidbody>().SetKinematic(true);
    second.AddComponent<engine::BoxCollider>(glm::vec3(0.9f, 0.9f, 1.2f));
    Simulate(0.2f);
    ASSERT_TRUE(g.dying->IsInDyingState());
    Release();
    Step();
    // In front of the first hazard's row (z 2 rounded down, one back), then the dying
    // reset's 0.1.
    EXPECT_FLOAT_EQ(Ball().z, 0.9f);
    EXPECT_FALSE(g.dying->IsInDyingState());
    Simulate(1.0f);
    EXPECT_EQ(seen.deaths, 0);
}

TEST_F(BallScenario, FeverModeSmashesBlackBricksWithTheEffectAndRaisesTheBreakFlag) {
    Build(true);
    const int turn = FirstTurn();
    StartFever();
    Press();
    Step();
    EXPECT_EQ(g.player->CurrentSpeed(), 2.0f * kSpeed);
    ASSERT_TRUE(RunUntil([&] { return Ball().z > static_cast<float>(turn) + 2.0f; }, 3.0f));
    EXPECT_EQ(g.player->CurrentSpeed(), 2.0f * kSpeed);
    EXPECT_EQ(seen.deaths, 0);
    EXPECT_FALSE(g.dying->IsInDyingState());
    EXPECT_GE(seen.smashed, 2);  // walls in fever mode, and the smashed brick
    EXPECT_EQ(seen.wallsBroken, 0);
    // The brick that closed the stretch is gone, and the effect plays where it stood.
    for (const engine::SceneObject* o : g.levelContainer->Children())
        if (o->CompareTag("Obstacle") && o->GetTransform().LocalPosition().z == static_cast<float>(turn + 1)) {
            EXPECT_FALSE(o->ActiveSelf());
        }
    const auto& effects = g.pool->Copies("ObstacleDestroyParticle");
    ASSERT_FALSE(effects.empty());
    const engine::SceneObject* effect = effects[0];
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_FLOAT_EQ(effect->GetTransform().Position().z, static_cast<float>(turn + 1));
    EXPECT_FLOAT_EQ(effect->GetTransform().Position().x, Lane(turn));
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying() ||
                effect->GetComponent<engine::ParticleSystem>()->ParticleCount() > 0);
    // It hands itself back to the pool after its duration and half a second.
    Release();
    Simulate(0.85f);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(BallScenario, FeverSpeedFollowsTheFeverEventsWhileRollingAndWhileStopped) {
    Build(false);
    // Stopped when fever starts: still stopped, the next press rolls at fever speed.
    StartFever();
    EXPECT_EQ(g.player->CurrentSpeed(), 0.0f);
    Press();
    Step();
    EXPECT_EQ(g.player->CurrentSpeed(), 2.0f * kSpeed);
    // The warning phase already slows the ball; it stays invulnerable until the end.
    g.fever->FeverModeEndDeltaEvent.Invoke(1.0f);
    EXPECT_EQ(g.player->CurrentSpeed(), kSpeed);
    EXPECT_TRUE(g.fever->IsFeverOn());
    g.fever->OnFeverEnd();
    EXPECT_EQ(g.player->CurrentSpeed(), kSpeed);
    // Starting while rolling speeds up at once.
    StartFever();
    EXPECT_EQ(g.player->CurrentSpeed(), 2.0f * kSpeed);
    g.fever->OnFeverEnd();
    Release();
    Step();
    Press();
    Step();
    EXPECT_EQ(g.player->CurrentSpeed(), kSpeed);
}

TEST_F(BallScenario, ThePressAndReleaseEdgeCases) {
    Build(true);
    const glm::vec3 normal = view->GetTransform().LocalScale();
    // Press and release in one frame: no move, the stop bounce plays, and no glide for a
    // ball less than 0.2 off its lane.
    g.ball->GetTransform().SetPosition(Ball() + glm::vec3(0.15f, 0.0f, 0.0f));
    const glm::vec3 start = Ball();
    Press();
    Release();
    Step();
    EXPECT_EQ(Ball(), start);
    EXPECT_EQ(g.player->CurrentSpeed(), 0.0f);
    Simulate(0.2f);
    EXPECT_GT(view->GetTransform().LocalScale().z, normal.z + 0.05f);  // the bounce, wide and deep
    Simulate(0.2f);
    EXPECT_EQ(Ball(), start);
    EXPECT_NEAR(view->GetTransform().LocalScale().x, normal.x, 1e-4f);  // a glide's wobble would be narrow here

    // Holding after a black brick stopped the ball changes nothing; only a new press moves it.
    const int turn = FirstTurn();
    Roll();
    ASSERT_TRUE(RunUntil([&] { return g.player->CurrentSpeed() == 0.0f; }));
    const float stopZ = Ball().z;
    Simulate(0.2f);
    EXPECT_EQ(Ball().z, stopZ);

    // A second release during the glide keeps the glide's target, though the lane ahead
    // of the ball differs by then (moved back before the first stretch).
    Release();
    Step(2);
    const float target = Lane(turn + 1);
    ASSERT_NE(Ball().x, target);
    g.ball->GetTransform().SetPosition(glm::vec3(Ball().x, Ball().y, -3.0f));
    Press();
    Step();
    Release();
    Step();
    Simulate(0.6f);
    EXPECT_FLOAT_EQ(Ball().x, target);
    EXPECT_EQ(seen.deaths, 0);
}

TEST_F(BallScenario, TheFinishLineStopsTheBallEndsFeverAndGlidesOntoItInRealTime) {
    Build(false);  // nothing stops the ball before the finish line
    Press();
    ASSERT_TRUE(RunUntil([&] { return g.finishLine->GetTransform().Position().z - Ball().z < 6.0f; }));
    StartFever();
    g.player->PlayerHitFinishLineEvent.Subscribe([this](float) { time().SetTimeScale(0.25f); });
    ASSERT_TRUE(RunUntil([&] { return !seen.finishes.empty(); }, 2.0f));
    ASSERT_EQ(seen.finishes, std::vector<float>{0.5f});
    EXPECT_EQ(g.player->CurrentSpeed(), 0.0f);
    EXPECT_FALSE(g.fever->IsFeverOn());
    EXPECT_FALSE(g.player->IsEnabled());
    EXPECT_FALSE(g.finishLineCollider->IsEnabled());

    // The glide onto the line keeps its pace on real time while the game runs slow.
    const float finishZ = g.finishLine->GetTransform().Position().z;
    const float from = Ball().z;
    ASSERT_LT(from, finishZ);
    Simulate(0.25f);
    EXPECT_NEAR(Ball().z, from + 0.5f * (finishZ - from), 0.05f * (finishZ - from) + 1e-3f);
    Simulate(0.3f);
    EXPECT_FLOAT_EQ(Ball().z, finishZ);
    EXPECT_EQ(g.player->CurrentSpeed(), 0.0f);
    Simulate(1.0f);
    EXPECT_EQ(seen.finishes.size(), 1u);
    EXPECT_FLOAT_EQ(Ball().z, finishZ);
}

// The glide onto the finish line ends half a ball deep in the next level's first row; a
// black brick there cannot kill a ball that has already won.
TEST_F(BallScenario, ABlackBrickJustPastTheFinishLineCannotKillTheFinishingBall) {
    Build(false);  // nothing stops the ball before the finish line
    Press();
    ASSERT_TRUE(RunUntil([&] { return !seen.finishes.empty(); }, 30.0f));
    Release();
    // A black brick of the next level's first row, in the lane the ball finishes on.
    const float finishZ = g.finishLine->GetTransform().Position().z;
    engine::SceneObject& brick = scene.CreateObject("NextLevelBrick");
    brick.GetTransform().SetPosition({Ball().x, 0.0f, finishZ + 0.5f});
    brick.AddComponent<engine::Rigidbody>().SetKinematic(true);
    engine::SceneObject& shape = scene.CreateObject("Shape", &brick);
    shape.SetTag("Obstacle");
    shape.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    shape.AddComponent<engine::BoxCollider>(glm::vec3(0.96f));
    bool touched = false;
    const double end = time().UnscaledTime() + 1.5;
    while (time().UnscaledTime() < end) {
        Step();
        touched = touched || g.dying->IsInDyingState();
    }
    EXPECT_FLOAT_EQ(Ball().z, finishZ);
    EXPECT_FALSE(touched);
    EXPECT_EQ(seen.deaths, 0);
}

TEST_F(BallScenario, TheCameraFollowsTheRollingBallAndShakesWhileItIsFast) {
    Build(false);
    engine::SceneObject& camera = *g.camera;
    const glm::vec3 start = camera.GetTransform().Position();
    const float distance = g.cameraFollow->TargetInitialDistance().z;
    Press();
    bool shook = false;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        shook = shook || g.cameraShake->IsShaking();
        ASSERT_NEAR(camera.GetTransform().Position().x, start.x, 0.01f + 1e-5f);
        ASSERT_NEAR(camera.GetTransform().Position().y, start.y, 0.01f + 1e-5f);
    }
    EXPECT_TRUE(shook);
    // At a steady speed the camera trails the ball by the smoothing lag (speed × smooth time).
    EXPECT_NEAR(g.cameraFollow->GetVelocityZ(), kSpeed, 0.5f);
    EXPECT_NEAR(camera.GetTransform().Position().z, Ball().z + distance - kSpeed * 0.3f, 0.3f);

    Release();
    Simulate(3.0f);
    EXPECT_FALSE(g.cameraShake->IsShaking());
    EXPECT_EQ(camera.GetTransform().Position().x, start.x);
    EXPECT_EQ(camera.GetTransform().Position().y, start.y);
    EXPECT_NEAR(camera.GetTransform().Position().z, Ball().z + distance, 0.01f);
}

}  // namespace
