// SPDX-License-Identifier: MIT
// Single tweens: default ease, loops, speed, clocks, delay, controls, value changes, callbacks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using tween_tests::TweenFixture;

using TweenPlay = TweenFixture;

TEST_F(TweenPlay, DefaultsToOutQuadCompletesOnceAndIsKilled) {
    int completions = 0;
    Tween t = ValueTo(10.0f, 1.0f);
    t.OnComplete([&] { ++completions; });
    Frames(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-3f);  // OutQuad(0.5) = 0.75
    EXPECT_TRUE(t.IsPlaying());
    Frames(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // A killed tween does nothing when restarted.
    value = 3.0f;
    t.Restart();
    Frames(0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    float at;  // seconds into a 1 s tween from 0 to 10
    float expected;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlaceTheValueOnTheRightLoop) {
    const LoopCase c = GetParam();
    Tween t = ValueTo(10.0f, 1.0f);
    t.SetEase(c.ease).SetLoops(c.loops, c.type);
    Frames(c.at);
    EXPECT_NEAR(value, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoops,
    ::testing::Values(
        LoopCase{"RestartJumpsBack", 3, LoopType::Restart, Ease::Linear, 1.25f, 2.5f},
        LoopCase{"RestartThirdLoop", 3, LoopType::Restart, Ease::Linear, 2.5f, 5.0f},
        LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, Ease::Linear, 1.25f, 7.5f},
        LoopCase{"YoyoEndsAtTheStart", 2, LoopType::Yoyo, Ease::Linear, 2.5f, 0.0f},
        // Backwards along the same eased curve: a quarter into the way back is
        // where InQuad is three quarters of the way there.
        LoopCase{"YoyoBackAlongTheCurve", 2, LoopType::Yoyo, Ease::InQuad, 1.25f, 5.625f},
        LoopCase{"ThreeYoyoLoopsEndAtTheEnd", 3, LoopType::Yoyo, Ease::Linear, 3.5f, 10.0f},
        LoopCase{"EndlessRestart", -1, LoopType::Restart, Ease::Linear, 7.25f, 2.5f},
        LoopCase{"EndlessYoyoOddLoop", -1, LoopType::Yoyo, Ease::Linear, 7.25f, 7.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPlay, LoopsCompleteOnceAfterTheLastAndEndlessOnesNever) {
    std::vector<std::string> seen;
    Tween yoyo = ValueTo(4.0f, 0.5f);
    yoyo.SetLoops(2, LoopType::Yoyo).OnComplete([&] { seen.push_back("yoyo"); });
    float other = 0.0f;
    Tween endless = tweens.Float([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.25f);
    endless.SetLoops(-1).OnComplete([&] { seen.push_back("endless"); });
    Frames(0.5f);
    EXPECT_TRUE(seen.empty());
    Frames(0.5f);
    EXPECT_EQ(seen, std::vector<std::string>{"yoyo"});
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(10.0f);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_GE(endless.CompletedLoops(), 40);
}

TEST_F(TweenPlay, SpeedBasedDurationIsTheDistanceOverTheSpeed) {
    engine::Transform& ball = NewTransform("ball");
    ball.SetPosition({1.0f, 0.5f, 7.0f});
    bool done = false;
    Tween glide = tweens.MoveX(ball, -5.0f, 15.0f);
    glide.SetSpeedBased().OnComplete([&] { done = true; });
    Step();
    EXPECT_NEAR(glide.Duration(), 0.4f, 1e-6f);  // 6 units at 15 per second
    // Only x is driven: the ball may be moved along z meanwhile.
    ball.SetPosition({ball.Position().x, 0.5f, 9.0f});
    Step(22);  // 23 frames: just short of 0.4 s
    EXPECT_FALSE(done);
    Step();
    EXPECT_TRUE(done);
    EXPECT_NEAR(ball.Position().x, -5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ball.Position().z, 9.0f);
    EXPECT_FLOAT_EQ(ball.Position().y, 0.5f);
}

TEST_F(TweenPlay, AKeptGlideGivenANewEndSetsOutFromWhereTheTargetIsThen) {
    engine::Transform& ball = NewTransform("ball");
    Tween glide = tweens.MoveX(ball, 3.0f, 15.0f);
    glide.SetSpeedBased().SetAutoKill(false);
    Frames(0.5f);
    ASSERT_NEAR(ball.Position().x, 3.0f, 1e-5f);
    ball.SetPosition({0.5f, 0.0f, 4.0f});  // the ball went on meanwhile
    glide.ChangeEndValue(-1.0f, 15.0f).Restart();
    EXPECT_FLOAT_EQ(ball.Position().x, 0.5f);  // no jump back to where the first glide began
    Step();
    EXPECT_NEAR(glide.Duration(), 0.1f, 1e-6f);  // 1.5 units at 15 per second
    Step(5);
    EXPECT_NEAR(ball.Position().x, -1.0f, 1e-5f);
    EXPECT_TRUE(glide.IsComplete());
}

TEST_F(TweenPlay, UnscaledTweensRunWhileScaledOnesStandStillAtTimeScaleZero) {
    float real = 0.0f;
    Tween scaled = ValueTo(1.0f, 1.0f);
    scaled.SetEase(Ease::Linear);
    Tween unscaled = tweens.Float([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f);
    unscaled.SetEase(Ease::Linear).SetUnscaled();
    Frames(0.25f);
    time().SetTimeScale(0.0f);
    Frames(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    // Nothing else can move a frozen value back either: a scaled tween leaves it alone.
    value = 0.9f;
    Step();
    EXPECT_FLOAT_EQ(value, 0.9f);
    time().SetTimeScale(0.5f);
    Frames(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);  // back on its own curve, a quarter second further
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenPlay, StartValueIsReadWhenTheDelayEnds) {
    Tween t = ValueTo(10.0f, 1.0f);
    t.SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 6.0f;  // moved by someone else during the delay
    Frames(0.25f);
    Frames(0.5f);
    EXPECT_NEAR(value, 8.0f, 1e-3f);
}

// The frame in which the delay runs out moves the tween by the rest of its step: a long
// frame well past the delay, and 60 a second where the delay ends inside a frame.
TEST_F(TweenPlay, TheFrameThatEndsTheDelayMovesByWhatItHasLeft) {
    Tween longFrames = ValueTo(10.0f, 1.0f);
    longFrames.SetEase(Ease::Linear).SetDelay(0.1f);
    scene.RunFrame(0.25f);
    EXPECT_NEAR(value, 1.5f, 1e-3f);
    scene.RunFrame(0.25f);
    EXPECT_NEAR(value, 4.0f, 1e-3f);
    longFrames.Kill();

    value = 0.0f;
    Tween frames = ValueTo(10.0f, 1.0f);
    frames.SetEase(Ease::Linear).SetDelay(0.105f);  // ends 0.3 of the way into the 7th frame
    Step(7);
    EXPECT_NEAR(value, (7.0f * Frame - 0.105f) * 10.0f, 1e-3f);
    Frames(0.5f);
    EXPECT_NEAR(value, (37.0f * Frame - 0.105f) * 10.0f, 1e-3f);
}

TEST_F(TweenPlay, RestartOfAPausedTweenAppliesTheStartAtOnceAndPlays) {
    engine::Transform& text = NewTransform("text");
    Tween pop = tweens.Scale(text, 2.0f, 0.5f);
    pop.SetEase(Ease::Linear).SetAutoKill(false).Pause();
    Frames(1.0f);
    EXPECT_EQ(text.LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(pop.IsPlaying());

    pop.Restart();
    Frames(0.5f);
    EXPECT_NEAR(text.LocalScale().x, 2.0f, 1e-5f);
    EXPECT_TRUE(pop.IsComplete());
    EXPECT_TRUE(pop.IsActive());

    // Kept alive: a restart jumps back to the start it read the first time and plays.
    pop.Restart();
    EXPECT_EQ(text.LocalScale(), glm::vec3(1.0f));
    Frames(0.25f);
    EXPECT_NEAR(text.LocalScale().y, 1.5f, 1e-4f);
    // Pause holds it, Play goes on from there.
    pop.Pause();
    Frames(0.5f);
    EXPECT_NEAR(text.LocalScale().y, 1.5f, 1e-4f);
    pop.Play();
    Step(9);
    EXPECT_NEAR(text.LocalScale().y, 1.8f, 1e-4f);
}

TEST_F(TweenPlay, ChangingValuesRewindsWithoutPlayingOrPausing) {
    Tween bar = ValueTo(1.0f, 1.0f);
    bar.SetEase(Ease::Linear).SetAutoKill(false);
    Frames(0.5f);
    ASSERT_NEAR(value, 0.5f, 1e-4f);

    // While playing: back to the new start at once, and on it goes.
    bar.ChangeValues(0.2f, 0.4f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.2f);
    EXPECT_FLOAT_EQ(bar.Elapsed(), 0.0f);
    Frames(0.25f);
    EXPECT_NEAR(value, 0.3f, 1e-4f);

    // While paused: rewound, still paused.
    bar.Pause();
    bar.ChangeValues(1.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(bar.IsPlaying());
    bar.Play();
    Frames(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);

    // After completing: rewound but not playing until told.
    Frames(2.0f);
    ASSERT_TRUE(bar.IsComplete());
    bar.ChangeEndValue(0.5f, 1.0f);
    EXPECT_FALSE(bar.IsComplete());
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    bar.Play();
    Frames(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenPlay, KillStopsForGoodWithoutCompletion) {
    bool completed = false;
    Tween t = ValueTo(1.0f, 1.0f);
    t.OnComplete([&] { completed = true; });
    Frames(0.5f);
    const float stopped = value;
    t.Kill();
    Frames(1.0f);
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    // Its slot goes to a new tween; the old handle must not reach it.
    Tween next = ValueTo(5.0f, 1.0f);
    t.Pause();
    t.Kill();
    Frames(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(t == next);
}

struct TurnCase {
    float startY;
    float endY;
    float halfwayY;  // Euler y in [0, 360) halfway through, the shorter way round
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.startY << " to " << c.endY;
}

class TweenTurns : public TweenFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurns, EachAxisGoesTheShorterWay) {
    const TurnCase c = GetParam();
    engine::Transform& bar = NewTransform("bar");
    bar.SetLocalEulerAngles({0.0f, c.startY, 0.0f});
    Tween t = tweens.LocalRotate(bar, {0.0f, c.endY, 0.0f}, 1.0f);
    t.SetEase(Ease::Linear);
    Frames(0.5f);
    EXPECT_NEAR(bar.LocalEulerAngles().y, c.halfwayY, 1e-2f);
    Frames(0.5f);
    const float endWrapped = c.endY < 0.0f ? c.endY + 360.0f : c.endY;
    EXPECT_NEAR(bar.LocalEulerAngles().y, endWrapped, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenTurns,
                         ::testing::Values(
                             // The swinging bar: -90 to 89 sweeps 179 degrees through 0.
                             TurnCase{-90.0f, 89.0f, 359.5f},
                             // And back the same way.
                             TurnCase{89.0f, -90.0f, 359.5f}, TurnCase{350.0f, 20.0f, 5.0f},
                             TurnCase{10.0f, 340.0f, 355.0f}, TurnCase{0.0f, 90.0f, 45.0f}));

TEST_F(TweenPlay, ColourAndFillGoThroughTheirFunctions) {
    float fill = 1.0f;
    tweens
        .Colour([this] { return colour; }, [this](const glm::vec4& c) { colour = c; },
                {1.0f, 0.5f, 0.0f, 1.0f}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.FillAmount([&] { return fill; }, [&](float f) { fill = f; }, 0.0f, 2.0f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    Frames(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.25f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(fill, 0.75f, 1e-4f);
}

TEST_F(TweenPlay, PunchScaleSwingsAndSettlesOnTheStart) {
    engine::Transform& button = NewTransform("button");
    tweens.PunchScale(button, glm::vec3(0.2f), 1.0f, 2);
    Frames(0.25f);
    EXPECT_NEAR(button.LocalScale().x, 1.0f + 0.2f * 0.75f, 1e-4f);  // top of the first swing
    Frames(0.5f);
    EXPECT_LT(button.LocalScale().x, 1.0f);  // the swing back
    Frames(0.25f);
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 1e-5f);
}

class FrameRecorder : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void Tick() override { log->push_back("tick"); }
};

TEST_F(TweenPlay, CallbacksRunInsideTheTweenStepAfterFrameTicks) {
    auto& recorder = scene.CreateObject("recorder").AddComponent<FrameRecorder>();
    recorder.log = &events;
    Tween t = ValueTo(1.0f, 2.0f * Frame);
    t.OnUpdate(Recorder("update")).OnComplete(Recorder("complete"));
    Step(3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"tick", "update", "tick", "update", "complete", "tick"}));
}

TEST_F(TweenPlay, ACompletionMayRestartItsOwnTween) {
    int completions = 0;
    Tween t = ValueTo(1.0f, 0.25f);
    t.SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        if (completions < 3) t.Restart();
    });
    Frames(1.0f);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(t.IsActive());  // the third completion was not followed by a restart
}

TEST_F(TweenPlay, ATweenMadeInsideACallbackStartsOnTheNextFrame) {
    float second = 0.0f;
    Tween follow;
    ValueTo(1.0f, Frame).OnComplete([&] {
        follow =
            tweens.Float([&] { return second; }, [&](float v) { second = v; }, 1.0f, 2.0f * Frame);
        follow.SetEase(Ease::Linear);
    });
    Step();
    EXPECT_TRUE(follow.IsActive());
    EXPECT_FLOAT_EQ(second, 0.0f);
    Step();
    EXPECT_NEAR(second, 0.5f, 1e-5f);
}

TEST_F(TweenPlay, DestroyingTheTargetKillsItsTweensQuietly) {
    engine::SceneObject& hazard = scene.CreateObject("hazard");
    engine::SceneObject& parked = scene.CreateObject("parked");
    engine::SceneObject& child = scene.CreateObject("child", &hazard);
    bool completed = false;
    Tween move = tweens.Move(hazard.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f);
    move.OnComplete([&] { completed = true; });
    Tween spin = tweens.LocalRotate(child.GetTransform(), {0.0f, 90.0f, 0.0f}, 1.0f);
    // A getter/setter tween tied to the object by hand goes with it too.
    Tween tied = ValueTo(1.0f, 1.0f);
    tied.SetTarget(hazard);
    // An inactive target keeps tweening.
    parked.SetActive(false);
    Tween parkedMove = tweens.LocalMoveY(parked.GetTransform(), 2.0f, 1.0f);
    parkedMove.SetEase(Ease::Linear);
    Frames(0.25f);
    scene.Destroy(hazard);
    Frames(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(spin.IsActive());
    EXPECT_FALSE(tied.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(parked.GetTransform().LocalPosition().y, 2.0f);
}

TEST_F(TweenPlay, TweensWithoutTheSceneSystemAreAFaultOfTheSetUp) {
    engine::Scene bare;
    EXPECT_EQ(engine::TweenSystem::Of(bare), nullptr);
    EXPECT_EQ(&engine::Tweens::Of(scene), &tweens);
    EXPECT_DEATH(engine::Tweens::Of(bare), "no tween system");
}

}  // namespace
