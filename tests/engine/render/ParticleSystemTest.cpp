// SPDX-License-Identifier: MIT
// Particle effects as the game drives them: play, stop, clear, rates, bursts, capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleShape;
using engine::ParticleSpace;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;
using engine::ParticleSystemState;
using testing_support::SceneFixture;

// Runs particle effects through playing, stopping, clearing, bursts and emission by hand, and
// checks counts, states, positions and colours. Most tests build an effect with Make(), begin the
// scene and advance it with the fixture's Simulate() or Step(), which run whole scene frames. The
// tests on motion and colour call Emit() and the effect's own Simulate() instead, which moves that
// one effect without a frame or a Play(). Lifetimes are chosen against the simulated time, so that
// a count shows either what was emitted or what has died.
class Particles : public SceneFixture {
protected:
    Particles() {
        scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
        time().SetFixedDeltaTime(0.0f);
    }
    // A looping effect emitting `rate` particles a second that live `lifetime` seconds.
    ParticleSystem& Make(float rate, float lifetime,
                         int capacity = ParticleSystem::DefaultMaxParticles) {
        auto& ps = scene.CreateObject("effect").AddComponent<ParticleSystem>(capacity);
        ps.SetRateOverTime(rate);
        ps.SetStartLifetime(lifetime);
        return ps;
    }
};

TEST_F(Particles, PlayEmitsAtTheRateTimesTheMultiplier) {
    // A lifetime of 100 s outlasts the whole test, so no particle dies and the count equals the
    // number emitted.
    ParticleSystem& ps = Make(10.0f, 100.0f);
    Begin();
    Simulate(1.0f);
    EXPECT_TRUE(ps.IsStopped()) << "nothing plays unless asked";
    EXPECT_EQ(ps.ParticleCount(), 0);

    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    Simulate(1.0f);
    EXPECT_NEAR(ps.ParticleCount(), 10, 1);

    ps.SetRateOverTimeMultiplier(6.0f);
    Simulate(1.0f);
    // The multiplier scales the rate of 10 to 60 a second, and one second of that adds to the 10
    // already alive. The tolerance of 1 allows for a particle that falls just across a frame
    // boundary.
    EXPECT_NEAR(ps.ParticleCount(), 10 + 60, 1);

    ps.SetRateOverTimeMultiplier(0.0f);
    const int before = ps.ParticleCount();
    Simulate(1.0f);
    EXPECT_EQ(ps.ParticleCount(), before);
    EXPECT_TRUE(ps.IsPlaying()) << "a zero rate is still playing";
}

TEST_F(Particles, StopLetsParticlesLiveOutUnlessToldToClear) {
    ParticleSystem& ps = Make(20.0f, 1.0f);
    Begin();
    ps.Play();
    Simulate(0.5f);
    const int alive = ps.ParticleCount();
    ASSERT_GT(alive, 5);

    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsStopped());
    EXPECT_EQ(ps.State(), ParticleSystemState::Stopping);
    // The oldest particle is now about 0.5 + 0.3 = 0.8 s old, still under its lifetime of 1 s.
    Simulate(0.3f);
    EXPECT_EQ(ps.ParticleCount(), alive) << "no new particles and none old enough to die yet";
    // Even the youngest, emitted just before the stop, is now about 1.1 s old. With the last one
    // dead, Stopping turns into Stopped.
    Simulate(0.8f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsStopped());

    ps.Play();
    Simulate(0.5f);
    ASSERT_GT(ps.ParticleCount(), 0);
    // Nothing is left to live out, so the effect skips Stopping and is stopped at once.
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(Particles, ClearEmptiesAtOnceAndKeepsPlaying) {
    ParticleSystem& ps = Make(20.0f, 5.0f);
    Begin();
    ps.Play();
    Simulate(0.5f);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    Simulate(0.5f);
    EXPECT_GT(ps.ParticleCount(), 0);

    ps.Stop();
    ps.Clear();
    EXPECT_TRUE(ps.IsStopped()) << "clearing a stopping effect leaves nothing to live out";
}

TEST_F(Particles, CountNeverExceedsTheCapacityAndThePoolIsNeverRemade) {
    // At 1000 a second the 50 places fill within about 0.05 s, and a lifetime of 10 s keeps them
    // taken for the rest of the test.
    ParticleSystem& ps = Make(1000.0f, 10.0f, 50);
    Begin();
    ps.Play();
    // The address is kept to compare after the run: a pool that had been reallocated would most
    // likely sit elsewhere.
    const engine::Particle* pool = ps.Particles().data();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_LE(ps.ParticleCount(), 50);
    }
    EXPECT_EQ(ps.ParticleCount(), 50);
    EXPECT_EQ(ps.Particles().data(), pool);
    // Emitting by hand obeys the same limit as the rate.
    ps.Emit(10);
    EXPECT_EQ(ps.ParticleCount(), 50);
}

TEST_F(Particles, AOneShotEmitsForItsDurationThenStops) {
    ParticleSystem& ps = Make(10.0f, 0.5f);
    ps.SetLooping(false);
    ps.SetDuration(1.0f);
    Begin();
    ps.Play();
    Simulate(0.9f);
    EXPECT_TRUE(ps.IsPlaying());
    // About 1.1 s after Play(), past the duration of 1 s. Particles emitted in roughly the last
    // 0.4 s of emission are still alive, so the state is Stopping, not Stopped.
    Simulate(0.2f);
    EXPECT_EQ(ps.State(), ParticleSystemState::Stopping);
    const int emitted = ps.ParticleCount();
    // The oldest of them reach 0.5 s and die without being replaced, so the count must fall.
    Simulate(0.1f);
    EXPECT_LT(ps.ParticleCount(), emitted) << "no more emission after the duration";
    Simulate(0.5f);
    EXPECT_TRUE(ps.IsStopped());
    EXPECT_EQ(ps.ParticleCount(), 0);

    // The clock has to go back to 0. If it stayed past the duration, the one-shot would be over
    // before emitting again.
    ps.Play();  // plays again from the start
    EXPECT_FLOAT_EQ(ps.SystemTime(), 0.0f);
    Simulate(0.5f);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(Particles, BurstsFireOncePerCycle) {
    // With a rate of 0 and a lifetime longer than the test, only bursts change the count.
    ParticleSystem& ps = Make(0.0f, 100.0f);
    ps.SetDuration(1.0f);
    ASSERT_TRUE(ps.AddBurst(0.0f, 20));
    ASSERT_TRUE(ps.AddBurst(0.5f, 5));
    Begin();
    ps.Play();
    Step();
    EXPECT_EQ(ps.ParticleCount(), 20) << "a burst at 0 fires on the first step";
    Simulate(0.6f);
    EXPECT_EQ(ps.ParticleCount(), 25);
    // The clock passes 1.0 and a new cycle begins: 25 + 20 = 45. The second burst of that cycle,
    // at 0.5, is not yet due.
    Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 45) << "the next cycle fires the start burst again";

    // Starts at 2 because two bursts were added above. Once the table is full, AddBurst() returns
    // false and the count stays as it is.
    for (int i = 2; i < ParticleSystem::MaxBursts; ++i) EXPECT_TRUE(ps.AddBurst(0.9f, 1));
    EXPECT_FALSE(ps.AddBurst(0.9f, 1));
    EXPECT_EQ(ps.BurstCount(), ParticleSystem::MaxBursts);
}

TEST_F(Particles, NoSimulationWhileInactiveOrFrozen) {
    ParticleSystem& ps = Make(10.0f, 100.0f);
    Begin();
    ps.Play();
    Simulate(0.5f);
    const int count = ps.ParticleCount();
    // Compared only after both the inactive and the frozen stretch, so neither may move the
    // effect's clock.
    const float clock = ps.SystemTime();

    ps.Object().SetActive(false);
    Simulate(0.5f);
    ps.Object().SetActive(true);
    EXPECT_EQ(ps.ParticleCount(), count);

    time().SetTimeScale(0.0f);
    Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), count);
    EXPECT_FLOAT_EQ(ps.SystemTime(), clock);

    ps.SetUseUnscaledTime(true);
    Simulate(0.5f);
    EXPECT_GT(ps.ParticleCount(), count) << "an unscaled effect runs while the game is frozen";
}

TEST_F(Particles, ParticlesFlyAlongTheShapeFromTheObject) {
    auto& cone = Make(0.0f, 10.0f);
    cone.SetShape(ParticleShape::Cone);
    // With angle and radius 0, all particles leave the object's position straight along its
    // forward axis. At speed 4 for 0.5 s they move 2 along +x, from (1, 2, 3) to (3, 2, 3).
    cone.SetShapeAngle(0.0f);
    cone.SetShapeRadius(0.0f);
    cone.SetStartSpeed(4.0f);
    cone.GetTransform().SetPosition({1, 2, 3});
    cone.GetTransform().SetEulerAngles({0, 90, 0});  // +z turns to +x

    auto& sphere = Make(0.0f, 10.0f);
    sphere.SetShape(ParticleShape::Sphere);
    sphere.SetShapeRadius(0.0f);
    sphere.SetStartSpeed(2.0f);
    Begin();

    cone.Emit(5);
    sphere.Emit(20);
    cone.Simulate(0.5f);
    sphere.Simulate(0.5f);
    for (const engine::Particle& p : cone.Particles()) {
        EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, 2.0f, 1e-4f);
        EXPECT_NEAR(p.position.z, 3.0f, 1e-4f);
    }
    // The distance check alone would also pass if all particles flew the same way, so at least one
    // must differ from the first in x.
    bool spread = false;
    for (const engine::Particle& p : sphere.Particles()) {
        EXPECT_NEAR(glm::length(p.position), 1.0f, 1e-4f);
        spread = spread || std::abs(p.position.x - sphere.Particles()[0].position.x) > 0.1f;
    }
    EXPECT_TRUE(spread) << "a sphere sends particles in different directions";
}

TEST_F(Particles, LocalParticlesFollowTheObjectAndGravityPullsDown) {
    auto& local = Make(0.0f, 10.0f);
    local.SetSimulationSpace(ParticleSpace::Local);
    local.SetShapeRadius(0.0f);
    local.SetShapeAngle(0.0f);
    local.SetStartSpeed(0.0f);
    auto& falling = Make(0.0f, 10.0f);
    falling.SetStartSpeed(0.0f);
    falling.SetShapeRadius(0.0f);
    falling.SetGravityModifier(1.0f);
    Begin();

    local.Emit(1);
    falling.Emit(1);
    // Moved after the particle was emitted: a local particle is placed through the object's
    // present transform, so it turns up at x = 5.
    local.GetTransform().SetPosition({5, 0, 0});
    falling.Simulate(1.0f);
    EXPECT_NEAR(local.WorldPosition(local.Particles()[0]).x, 5.0f, 1e-5f);
    // A single step of 1 s with gravity near 9.8 gets below -9 only if the velocity changes before
    // the position moves. The exact fall, half of g times t squared, would reach only about -4.9.
    EXPECT_LT(falling.Particles()[0].position.y, -9.0f);
}

TEST_F(Particles, ColourFadesTowardsTheEndMultiplier) {
    auto& ps = Make(0.0f, 2.0f);
    ps.SetStartColor({1, 0.5f, 0, 1});
    ps.SetEndColorMultiplier({1, 1, 1, 0});
    Begin();
    ps.Emit(1);
    // Half of the 2 s lifetime, so the multiplier is halfway from 1 to the end value: alpha
    // becomes 0.5, while green is multiplied by 1 and stays 0.5.
    ps.Simulate(1.0f);
    const glm::vec4 c = ps.Particles()[0].color;
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

TEST_F(Particles, PlayOnAwakeStartsWhenShownAndClonesStartStoppedEmpty) {
    auto& ps = Make(10.0f, 100.0f, 64);
    ps.SetPlayOnAwake(true);
    ps.SetDuration(2.0f);
    ps.Object().SetActive(false);
    Begin();
    EXPECT_TRUE(ps.IsStopped());
    ps.Object().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    Simulate(0.5f);
    ASSERT_GT(ps.ParticleCount(), 0);

    // Turned off before cloning, since an active copy that plays on awake could start by itself.
    // The source is playing and has particles, so the checks show that settings are copied but
    // running state is not.
    ps.SetPlayOnAwake(false);
    auto& copyObject = scene.Instantiate(ps.Object());
    auto* copy = copyObject.GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsStopped());
    EXPECT_EQ(copy->ParticleCount(), 0);
    EXPECT_EQ(copy->MaxParticles(), 64);
    EXPECT_FLOAT_EQ(copy->Duration(), 2.0f);
    EXPECT_FLOAT_EQ(copy->RateOverTime(), 10.0f);
}

}  // namespace
