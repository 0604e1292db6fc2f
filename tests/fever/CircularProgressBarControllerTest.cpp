// SPDX-License-Identifier: MIT
// The fever gauge: its value, its ring, its colour and its real-time drain.
#include <memory>

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/fever/CircularProgressBarController.h"
#include "support/SceneFixture.h"

namespace {

// Drives a gauge controller through its two images and reads the outcome back from them: fill
// amount and colour from one, the enabled flag from the other. SetUp wires both images into the
// controller before Begin, then runs one frame. Tests set a value directly or start a timed drain
// with a callback, and Simulate moves the clock on. The callbacks bump separate counters, so a
// test can tell which drain finished.
class CircularProgressBarControllerTest : public testing_support::SceneFixture {
protected:
    engine::TweenSystem& tweens = scene.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::Image* fill = nullptr;
    engine::Image* ring = nullptr;
    game::CircularProgressBarController* gauge = nullptr;
    int firstDone = 0;
    int secondDone = 0;

    void SetUp() override {
        engine::SceneObject& object = scene.CreateObject("Gauge");
        ring = &scene.CreateObject("Ring", &object).AddComponent<engine::Image>();
        fill = &scene.CreateObject("Fill", &object).AddComponent<engine::Image>();
        fill->SetType(engine::ImageType::Filled);
        gauge = &object.AddComponent<game::CircularProgressBarController>();
        gauge->_progressImage = fill;
        gauge->_progressBg = ring;
        Begin();
        Step();
    }
};

TEST_F(CircularProgressBarControllerTest, ValueShowsAtOnceAndTheRingOnlyAboveZero) {
    struct Case {
        float value;
        bool ring;
    };
    // Zero follows a positive value twice, so the ring must switch off and on repeatedly; 0.001
    // shows that the threshold is zero itself, not a small margin.
    const Case cases[] = {{0.5f, true}, {0.0f, false}, {0.001f, true}, {1.0f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        gauge->SetProgress(c.value);
        EXPECT_EQ(fill->FillAmount(), c.value);
        EXPECT_EQ(ring->IsEnabled(), c.ring) << c.value;
    }
    gauge->ChangeColor({1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(fill->Color(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(CircularProgressBarControllerTest, DrainRunsLinearlyOnRealTimeAndCallsBackOnce) {
    // Turns the ring off first, so a drain that enabled it on starting at 1 would be noticed.
    gauge->SetProgress(0.0f);
    gauge->SetProgress(1.0f, 0.0f, 2.0f, [this] { ++firstDone; });
    EXPECT_EQ(fill->FillAmount(), 1.0f) << "the drain starts full at once";
    EXPECT_FALSE(ring->IsEnabled()) << "the drain leaves the ring alone";
    // With scaled time stopped the drain must still move: 0.5 s of 2 s leaves 0.75, 1 s leaves
    // 0.5.
    time().SetTimeScale(0.0f);
    Simulate(0.5f);
    EXPECT_NEAR(fill->FillAmount(), 0.75f, 0.01f);
    Simulate(0.5f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
    Simulate(1.1f);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(firstDone, 1);
    // Long enough for a second callback to show up if the tween repeated.
    Simulate(3.0f);
    EXPECT_EQ(firstDone, 1);
}

TEST_F(CircularProgressBarControllerTest, RestartingRewindsAndReplacesTheCallbackAndTheTweenIsReused) {
    gauge->SetProgress(1.0f, 0.0f, 2.0f, [this] { ++firstDone; });
    Simulate(1.5f);
    const std::size_t live = tweens.ActiveCount();
    gauge->SetProgress(1.0f, 0.0f, 2.0f, [this] { ++secondDone; });
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    // The first drain had 0.5 s left at the restart, so this second passes the moment its callback
    // would have run.
    Simulate(1.0f);
    EXPECT_EQ(firstDone, 0) << "the first drain's end is gone";
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
    Simulate(1.1f);
    EXPECT_EQ(secondDone, 1);

    // A drain after a finished one runs in full again, on the same tween.
    gauge->SetProgress(1.0f, 0.0f, 1.0f, [this] { ++secondDone; });
    // The count matches the one taken during the first drain, so restarting added no further
    // tween.
    EXPECT_EQ(tweens.ActiveCount(), live);
    Simulate(0.5f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
    Simulate(0.6f);
    EXPECT_EQ(secondDone, 2);
}

}  // namespace
