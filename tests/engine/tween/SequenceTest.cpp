// SPDX-License-Identifier: MIT
// Sequences: steps and intervals end to end, loops, restarts, kills and their targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using tween_tests::TweenFixture;

// Plays sequences frame by frame and compares what they drive with positions worked out from the
// timeline. A test makes tweens, appends them to a sequence, which then owns and drives them, and
// advances time with Frames(). The expected values follow from adding up step and interval
// lengths, so changing a duration moves every later sample of that test. Tweens still held by the
// manager are counted through ActiveCount() to show what restarts, kills and destroyed targets
// leave behind.
class SequencePlay : public TweenFixture {
protected:
    // A hazard's endless slide: rest, go, rest, come back.
    Sequence SlideLoop(engine::Transform& t, float endX, float duration, float delay) {
        // Taken once, before anything moves. Both legs get an explicit From, so neither depends on
        // where the object happens to be when its turn comes.
        const glm::vec3 start = t.Position();
        const glm::vec3 end(endX, start.y, start.z);
        Tween forward = tweens.Move(t, end, duration);
        forward.From(start).SetEase(Ease::Linear);
        Tween backward = tweens.Move(t, start, duration);
        backward.From(end).SetEase(Ease::Linear);
        Sequence s = tweens.CreateSequence();
        s.AppendInterval(delay).Append(forward).AppendInterval(delay).Append(backward);
        s.SetLoops(-1, LoopType::Restart);
        return s;
    }
};

TEST_F(SequencePlay, EachStepIsReachedAtItsPlaceOnTheTimeline) {
    engine::Transform& hazard = NewTransform("hazard");
    hazard.SetPosition({-3.5f, 0.0f, 12.0f});
    Sequence loop = SlideLoop(hazard, 3.5f, 1.0f, 0.5f);
    // The length of one loop, although the sequence repeats without end.
    EXPECT_FLOAT_EQ(loop.Duration(), 3.0f);
    struct Sample {
        float at;  // seconds since the sequence began
        float x;
    };
    // One loop lasts 2 × (delay + duration) = 3 s; the second loop repeats the first.
    const Sample samples[] = {{0.25f, -3.5f}, {1.0f, 0.0f},  {1.5f, 3.5f},   {1.75f, 3.5f},
                              {2.5f, 0.0f},   {2.9f, -2.8f}, {3.25f, -3.5f}, {4.0f, 0.0f},
                              {4.75f, 3.5f},  {5.5f, 0.0f}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        // Frames() advances by an amount, not to a time, so each sample passes just the gap since
        // the last one.
        Frames(s.at - now);
        now = s.at;
        EXPECT_NEAR(hazard.Position().x, s.x, 1e-3f) << "at " << s.at << " s";
        EXPECT_FLOAT_EQ(hazard.Position().z, 12.0f);
    }
    EXPECT_TRUE(loop.IsPlaying());
}

TEST_F(SequencePlay, KeptScaleAnimationRestartsFromItsFirstStep) {
    // The ball's sideways squash: three steps, made once, paused and kept.
    engine::Transform& ball = NewTransform("ball");
    const glm::vec3 s(1.0f);
    Sequence squash = tweens.CreateSequence();
    squash.Append(tweens.Scale(ball, {1.2f, 1.0f, 1.3f}, 0.2f).SetEase(Ease::InQuad))
        .Append(tweens.Scale(ball, {0.8f, 1.0f, 1.0f}, 0.2f).SetEase(Ease::Linear))
        .Append(tweens.Scale(ball, s, 0.2f).SetEase(Ease::OutQuad));
    // Without SetAutoKill(false) the sequence would be gone after its first completion and the
    // later restarts would have nothing to play. Paused at once, it must leave the scale alone
    // during the second that follows.
    squash.SetAutoKill(false).Pause();
    const std::size_t made = tweens.ActiveCount();
    Frames(1.0f);
    EXPECT_EQ(ball.LocalScale(), s);

    for (int round = 0; round < 3; ++round) {
        ball.SetLocalScale(s);
        squash.Restart();
        Frames(0.1f);
        EXPECT_NEAR(ball.LocalScale().z, 1.0f + 0.3f * 0.25f, 1e-4f) << round;  // InQuad halfway
        Frames(0.1f);
        EXPECT_NEAR(ball.LocalScale().x, 1.2f, 1e-4f) << round;
        Frames(0.1f);
        EXPECT_NEAR(ball.LocalScale().x, 1.0f, 1e-4f) << round;  // halfway from 1.2 to 0.8
        EXPECT_NEAR(ball.LocalScale().z, 1.15f, 1e-4f) << round;
        // Covers the remaining 0.1 s of the second step and the whole 0.2 s of the third.
        Frames(0.3f);
        EXPECT_NEAR(ball.LocalScale().x, 1.0f, 1e-5f) << round;
        EXPECT_TRUE(squash.IsComplete()) << round;
    }
    // Restarting in the middle jumps back to the start at once.
    squash.Restart();
    Frames(0.3f);
    squash.Restart();
    EXPECT_NEAR(ball.LocalScale().x, 1.0f, 1e-5f);
    // This is the check that shows the jump: at 0.3 s x is passing 1.0 anyway, but z stands at
    // 1.15. No frame runs after Restart(), so the start values must be written by the call itself.
    EXPECT_NEAR(ball.LocalScale().z, 1.0f, 1e-5f);
    // The same count as before the first round, so restarting reuses the kept tweens and adds
    // none.
    EXPECT_EQ(tweens.ActiveCount(), made);
}

TEST_F(SequencePlay, TwoYoyoLoopsPlayTheTimelineBackAndEndAtTheStart) {
    engine::Transform& t = NewTransform();
    bool done = false;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.LocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(tweens.LocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    // One pass lasts 1.5 s, so the backward pass ends at 3 s, and completion is reported then and
    // not at the turn.
    s.SetLoops(2, LoopType::Yoyo).OnComplete([&] { done = true; });
    Frames(1.75f);  // the second loop, a quarter back: y halfway down, x still at 2
    EXPECT_NEAR(t.LocalPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-3f);
    Frames(1.0f);  // in the interval, then x halfway back
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-3f);
    EXPECT_FALSE(done);
    Frames(0.25f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(t.LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-5f);
    // Auto-kill was left on, so the finished sequence is released.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequencePlay, RestartLoopsJumpBackToTheStartEvenBeforeTheFirstStep) {
    engine::Transform& t = NewTransform();
    Sequence s = tweens.CreateSequence();
    s.AppendInterval(0.5f).Append(tweens.LocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Restart);
    Frames(0.9f);
    // The step has run 0.4 of its 0.5 s: 2 * 0.8 = 1.6.
    EXPECT_NEAR(t.LocalPosition().x, 1.6f, 1e-4f);
    Frames(0.35f);  // the second loop's opening pause shows the start again
    EXPECT_NEAR(t.LocalPosition().x, 0.0f, 1e-4f);
    // 1.75 s in all, which is 0.75 s into the second loop: past the pause and halfway through the
    // step.
    Frames(0.5f);
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-3f);
}

TEST_F(SequencePlay, StepsReportTheirOwnUpdatesAndCompletionsOncePerLoop) {
    std::vector<std::string> seen;
    Tween a = ValueTo(1.0f, 0.25f);
    a.OnComplete([&] { seen.push_back("a"); });
    Tween b = ValueTo(2.0f, 0.25f);
    b.OnComplete([&] { seen.push_back("b"); });
    Sequence s = tweens.CreateSequence();
    s.Append(a).AppendInterval(0.25f).Append(b);
    s.SetLoops(2).OnComplete([&] { seen.push_back("sequence"); });
    // The steps belong to the sequence now: their own controls do nothing.
    a.Pause();
    a.Kill();
    // Still active after its own Kill(), because a step lives and dies with its sequence.
    EXPECT_TRUE(a.IsActive());
    // Reaches past the end of a at 0.25 s but stops before b, which runs from 0.5 to 0.75 s of
    // each loop.
    Frames(0.5f);
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    Frames(1.0f);
    // The last b and the sequence finish at the same moment, 1.5 s, and the step must report
    // first.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a", "b", "sequence"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(SequencePlay, KillingTheSequenceKillsItsStepsWithoutCompletion) {
    engine::Transform& hazard = NewTransform("hazard");
    Sequence loop = SlideLoop(hazard, 3.5f, 1.0f, 0.5f);
    bool completed = false;
    loop.OnComplete([&] { completed = true; });
    Frames(1.0f);
    // At 1 s the object is halfway through its slide, so a kill that jumped to either end would
    // change this value.
    const float x = hazard.Position().x;
    loop.Kill();
    Frames(1.0f);
    EXPECT_FLOAT_EQ(hazard.Position().x, x);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequencePlay, DestroyingAStepsTargetKillsTheWholeSequence) {
    engine::SceneObject& bar = scene.CreateObject("bar");
    engine::Transform& other = NewTransform("other");
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.LocalMoveX(other, 1.0f, 0.5f))
        .Append(tweens.LocalRotate(bar.GetTransform(), {0, 89, 0}, 0.5f));
    s.SetLoops(-1);
    // The first step, on the other object, is still playing here; the one that turns the bar has
    // not begun. Losing the target of a waiting step is enough to end the sequence.
    Frames(0.25f);
    scene.Destroy(bar);
    Frames(1.0f);  // would write to the destroyed bar if still alive
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequencePlay, ASequenceOnUnscaledTimeDrivesItsStepsInRealTime) {
    engine::Transform& t = NewTransform();
    Sequence s = tweens.CreateSequence();
    s.AppendInterval(0.25f).Append(tweens.LocalMoveZ(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    // Set on the sequence alone and after its step was appended, yet the step must follow it while
    // scaled time stands still. At 0.5 s the step is halfway, so z is 0.5.
    s.SetUnscaled();
    time().SetTimeScale(0.0f);
    Frames(0.5f);
    EXPECT_NEAR(t.LocalPosition().z, 0.5f, 1e-3f);
}

TEST_F(SequencePlay, RefusesStepsThatAreGoneOrTaken) {
    Tween step = ValueTo(1.0f, 0.5f);
    Sequence first = tweens.CreateSequence();
    first.Append(step);
    Sequence second = tweens.CreateSequence();
    // Refused in turn: a step that already belongs to first, the sequence itself, and an empty
    // handle. A refusal adds no time and leaves the chain usable.
    second.Append(step).Append(second).Append(Tween{});
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
    // The refused append must not have taken the step from first, which still plays it to its end.
    Frames(0.5f);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
}

}  // namespace
