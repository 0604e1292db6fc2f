// SPDX-License-Identifier: MIT
// The clocks: fixed steps per frame at several time scales, routines and delayed calls.
#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

// Counts the fixed steps the scene gives it. Some tests below use it only as a plain component to
// hang delayed calls on, and there the count goes unread.
class StepCounter : public engine::Component {
public:
    int fixed = 0;
    void FixedTick() override { ++fixed; }
};

// One row of the table: the expected steps are frames / 60 * timeScale / fixedStep, so 60 frames
// at scale 0.5 with a 0.02 s step give 0.5 / 0.02 = 25. A step of zero or less turns fixed steps
// off and expects 0.
struct FixedCase {
    float timeScale;
    float fixedStep;
    int frames;
    int expectedSteps;
};

class FixedSteps : public SceneFixture, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const FixedCase c = GetParam();
    auto& counter = scene.CreateObject("c").AddComponent<StepCounter>();
    Begin();
    // Both clock settings go in before the first frame, so every counted frame runs under the
    // case's values.
    time().SetTimeScale(c.timeScale);
    time().SetFixedDeltaTime(c.fixedStep);
    Step(c.frames);
    EXPECT_EQ(counter.fixed, c.expectedSteps);
}

// 60 frames of 1/60 s = 1 s of real time.
INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(FixedCase{1.0f, 0.02f, 60, 50}, FixedCase{0.5f, 0.02f, 60, 25},
                                           FixedCase{2.0f, 0.02f, 60, 100}, FixedCase{0.0f, 0.02f, 60, 0},
                                           FixedCase{1.0f, 0.0f, 60, 0}, FixedCase{1.0f, -1.0f, 60, 0},
                                           // the session scales the step with time: still ~50 a second
                                           FixedCase{0.25f, 0.005f, 60, 50}));

TEST_F(SceneFixture, TimeScaleSetDuringAFrameAppliesFromTheNextOne) {
    Begin();
    Step();
    // Set between two frames: DeltaTime still reports the frame that has run, 1/60 s, and only the
    // next frame takes the new scale, giving 0.5/60 s. The unscaled delta stays at 1/60 s
    // throughout.
    time().SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(time().DeltaTime(), 1.0f / 60.0f);
    Step();
    EXPECT_FLOAT_EQ(time().DeltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(time().UnscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(SceneFixture, LongFramesAreCutToTheMaximumStep) {
    Begin();
    scene.RunFrame(5.0f);
    EXPECT_FLOAT_EQ(time().UnscaledDeltaTime(), 1.0f / 3.0f);
}

// With steps off, 60 frames pass a full second. Had that time been saved up, turning on a 0.02 s
// step would leave 50 steps owing; the one frame that follows brings only 1/60 s, less than a
// single step, so at most one may run.
TEST_F(SceneFixture, StepsOffDoNotBuildABacklog) {
    auto& counter = scene.CreateObject("c").AddComponent<StepCounter>();
    Begin();
    time().SetFixedDeltaTime(0.0f);
    Step(60);
    time().SetFixedDeltaTime(0.02f);
    Step(1);
    EXPECT_LE(counter.fixed, 1);
}

// A component that runs one routine and records how far it got.
class Waiter : public engine::Component {
public:
    // Each mark pairs a label with the frame number it was made in, so a test can check both how
    // far the routine got and when.
    std::vector<std::pair<std::string, std::int64_t>> marks;
    engine::Routine Wait(float seconds) {
        marks.push_back({"begin", GetTime().FrameCount()});
        co_await engine::WaitForSeconds{seconds};
        marks.push_back({"after wait", GetTime().FrameCount()});
        co_await engine::NextFrame{};
        marks.push_back({"next frame", GetTime().FrameCount()});
    }
};

TEST_F(SceneFixture, RoutineRunsAtOnceThenWaitsScaledSecondsThenOneFrame) {
    auto& w = scene.CreateObject("w").AddComponent<Waiter>();
    Begin();
    Step();  // frame 1
    w.StartRoutine(w.Wait(0.5f));
    ASSERT_EQ(w.marks.size(), 1u);
    Step(29);  // frames 2..30: 29/60 s since frame 1
    EXPECT_EQ(w.marks.size(), 1u);
    Step();  // frame 31: 0.5 s after frame 1
    // ASSERT rather than EXPECT, since the next line indexes the mark and must not run if it is
    // absent.
    ASSERT_EQ(w.marks.size(), 2u);
    EXPECT_EQ(w.marks[1].second, 31);
    Step();
    ASSERT_EQ(w.marks.size(), 3u);
    EXPECT_EQ(w.marks[2].second, 32);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

// A routine started inside a frame, from the place the case names, that waits one frame:
// it goes on in the frame after, never in the frame that started it.
enum class StartedFrom { FrameTick, FixedStep, AnotherRoutine };

class FrameWaiter : public engine::Component {
public:
    StartedFrom from = StartedFrom::FrameTick;
    // With AnotherRoutine, the tick of the frame before starts Starter, whose one-frame wait then
    // ends in this frame.
    std::int64_t startIn = -1;  // frame in which to start it
    std::vector<std::pair<std::string, std::int64_t>> marks;

    void Tick() override {
        if (from == StartedFrom::FrameTick) MaybeStart();
        // Equality keeps this to a single frame, so Starter is launched once. With startIn = 3 it
        // begins in the tick of frame 2 and starts the waiting routine in frame 3.
        if (from == StartedFrom::AnotherRoutine && GetTime().FrameCount() == startIn - 1)
            StartRoutine(Starter());
    }
    void FixedTick() override {
        if (from == StartedFrom::FixedStep) MaybeStart();
    }

private:
    // The first chance from frame startIn on (not every frame has a fixed step).
    void MaybeStart() {
        // The flag is needed because the frame test stays true from startIn on, and ticks and
        // fixed steps keep coming; without it each of them would start another routine and add
        // more marks.
        if (started || GetTime().FrameCount() < startIn) return;
        started = true;
        StartRoutine(WaitOneFrame());
    }
    bool started = false;
    engine::Routine Starter() {
        co_await engine::NextFrame{};
        StartRoutine(WaitOneFrame());
    }
    engine::Routine WaitOneFrame() {
        marks.push_back({"begin", GetTime().FrameCount()});
        co_await engine::NextFrame{};
        marks.push_back({"next frame", GetTime().FrameCount()});
    }
};

class RoutineStartedInAFrame : public SceneFixture, public ::testing::WithParamInterface<StartedFrom> {};

TEST_P(RoutineStartedInAFrame, WaitsOneFrameGoesOnInTheNextFrameOnly) {
    auto& w = scene.CreateObject("w").AddComponent<FrameWaiter>();
    w.from = GetParam();
    w.startIn = 3;
    Begin();
    // Runs until the routine has begun, since a fixed step may not fall in frame 3 itself. The
    // bound of 10 frames makes a routine that never starts fail the assertion below instead of
    // looping forever.
    for (int i = 0; i < 10 && w.marks.empty(); ++i) Step();
    // At the end of the frame that started it, it still waits.
    ASSERT_EQ(w.marks.size(), 1u);
    const std::int64_t began = w.marks[0].second;
    EXPECT_GE(began, 3);
    // The loop stops right after the frame that made the first mark, so a match here shows that
    // the single mark was counted at the end of that very frame.
    EXPECT_EQ(began, time().FrameCount());
    Step();
    ASSERT_EQ(w.marks.size(), 2u);
    EXPECT_EQ(w.marks[1].second, began + 1);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

// The last argument names each case in the test output; googletest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Places, RoutineStartedInAFrame,
                         ::testing::Values(StartedFrom::FrameTick, StartedFrom::FixedStep,
                                           StartedFrom::AnotherRoutine),
                         [](const auto& info) {
                             switch (info.param) {
                                 case StartedFrom::FrameTick: return std::string("FrameTick");
                                 case StartedFrom::FixedStep: return std::string("FixedStep");
                                 case StartedFrom::AnotherRoutine: return std::string("AnotherRoutine");
                             }
                             return std::string("Unknown");
                         });

TEST_F(SceneFixture, RoutineWaitsLongerWhenTimeIsSlowAndForeverWhenFrozen) {
    auto& w = scene.CreateObject("w").AddComponent<Waiter>();
    Begin();
    Step();
    time().SetTimeScale(0.0f);
    w.StartRoutine(w.Wait(0.1f));
    Step(120);
    EXPECT_EQ(w.marks.size(), 1u);
    // At half speed a frame brings 1/120 s, so the 0.1 s wait takes 12 frames: 11 leave it short
    // and the twelfth ends it. The 120 frozen frames before count for nothing.
    time().SetTimeScale(0.5f);
    Step(11);
    EXPECT_EQ(w.marks.size(), 1u);
    Step(1);
    EXPECT_EQ(w.marks.size(), 2u);
}

// Disabling touches only the component and its routine runs on; deactivating the object drops the
// routine for good, so the scene's count falls to 0 at once.
TEST_F(SceneFixture, DeactivationStopsRoutinesButDisablingDoesNot) {
    auto& w = scene.CreateObject("w").AddComponent<Waiter>();
    Begin();
    Step();
    w.StartRoutine(w.Wait(0.1f));
    w.SetEnabled(false);
    Simulate(0.2f);
    EXPECT_EQ(w.marks.size(), 3u);  // kept running while disabled

    w.SetEnabled(true);
    // Cleared so that the single mark expected later can only be the second routine's "begin".
    w.marks.clear();
    w.StartRoutine(w.Wait(0.1f));
    w.Object().SetActive(false);
    EXPECT_EQ(scene.RoutineCount(), 0u);
    w.Object().SetActive(true);
    Simulate(0.5f);
    EXPECT_EQ(w.marks.size(), 1u);  // not resumed on reactivation

    w.Object().SetActive(false);
    EXPECT_EQ(w.StartRoutine(w.Wait(0.1f)), 0u);  // nothing starts on an inactive object
}

TEST_F(SceneFixture, StopAllRoutinesFromInsideARoutineEndsIt) {
    class SelfStopper : public engine::Component {
    public:
        int after = 0;
        engine::Routine Run() {
            co_await engine::NextFrame{};
            // The call returns into the body that made it, which runs on to the next co_await.
            // From there it must not be resumed, so the increment is never reached.
            StopAllRoutines();
            co_await engine::NextFrame{};
            ++after;
        }
    };
    auto& s = scene.CreateObject("s").AddComponent<SelfStopper>();
    Begin();
    Step();
    s.StartRoutine(s.Run());
    Step(5);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(SceneFixture, DelayedCallRunsOnAnInactiveObjectButNotAfterDestruction) {
    auto& a = scene.CreateObject("a").AddComponent<StepCounter>();
    auto& b = scene.CreateObject("b").AddComponent<StepCounter>();
    int ranA = 0, ranB = 0;
    Begin();
    Step();
    a.Invoke("Later", [&] { ++ranA; }, 0.25f);
    b.Invoke("Later", [&] { ++ranB; }, 0.25f);
    EXPECT_TRUE(a.IsInvoking("Later"));
    a.Object().SetActive(false);
    scene.Destroy(b.Object());
    // 0.25 s is 15 frames: after 14 the call is still pending, and two more carry it past the due
    // time with a frame to spare. A count of exactly 1 also shows that it does not repeat.
    Step(14);
    EXPECT_EQ(ranA, 0);
    Step(2);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);
    EXPECT_FALSE(a.IsInvoking("Later"));
}

TEST_F(SceneFixture, DelayedCallWaitsWhileTimeIsFrozenAndCanBeCancelledByName) {
    auto& a = scene.CreateObject("a").AddComponent<StepCounter>();
    int ran = 0, cancelled = 0;
    Begin();
    Step();
    a.Invoke("Go", [&] { ++ran; }, 0.1f);
    a.Invoke("Stop", [&] { ++cancelled; }, 0.1f);
    // Removes only the call of that name; "Go", set on the same component with the same delay,
    // must still run.
    a.CancelInvoke("Stop");
    time().SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(ran, 0);
    time().SetTimeScale(1.0f);
    // 0.1 s is 6 frames at normal speed, so 8 leave a margin for rounding.
    Step(8);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(SceneFixture, InputEdgesLastOneFrame) {
    Begin();
    Press();
    Step();
    EXPECT_TRUE(scene.GetInput().PointerHeld());
    Press();  // already down: no new edge
    // Called directly, this moves the input on by a frame without running the scene, so the edges
    // can be read straight after.
    scene.GetInput().BeginFrame();
    EXPECT_FALSE(scene.GetInput().PointerWentDown());
    // The pointer is still held from the first press, so the three calls go up, down, up. Both
    // edges must show in the same frame although the pointer ends up released.
    Release();
    Press();
    Release();  // down and up within one frame
    scene.GetInput().BeginFrame();
    EXPECT_TRUE(scene.GetInput().PointerWentUp());
    EXPECT_TRUE(scene.GetInput().PointerWentDown());
    EXPECT_FALSE(scene.GetInput().PointerHeld());
}

}  // namespace
