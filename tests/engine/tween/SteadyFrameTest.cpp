// SPDX-License-Identifier: MIT
// A steady frame of kept, restarted and changed tweens allocates nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TweenFixture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {
// Counts every allocation of this test program while `counting` is set.
bool counting = false;
// Grows in operator new while the flag is set, so one call for an array counts once.
long allocations = 0;
}  // namespace

// Replaces the global operator for the whole test program, so allocations made inside the engine
// and the standard library through plain new are seen too. A size of zero asks malloc for one
// byte, because malloc(0) may return null while new must not.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards, so arrays are counted and checked for failure in one place.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Memory now comes from malloc, so it must go back through free. The array and sized forms below
// are replaced for the same reason.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// Restarts and changes its kept tweens the way the game's screens and ball do.
class Restarter : public engine::Component {
public:
    // Handles to tweens the test makes and assigns before its first frames, as Tick() uses them
    // without checking.
    Tween pop;
    Tween bar;
    Tween fill;
    Tween glide;
    float barValue = 0.0f;
    int frame = 0;
    // The periods differ so that the restarts fall on changing combinations of frames. Each branch
    // goes through a different call: a plain restart, new values with a new duration, new values
    // then Play(), and a new end value alone.
    void Tick() override {
        ++frame;
        if (frame % 10 == 0) pop.Restart();
        if (frame % 7 == 0) bar.ChangeValues(barValue, barValue + 0.01f, 0.1f).Restart();
        if (frame % 45 == 0) fill.ChangeValues(1.0f, 0.0f, 0.5f).Play();
        // The end value swaps sides every 30 frames: 3 at frame 30, -3 at frame 60, 3 again at
        // frame 90.
        if (frame % 30 == 0) glide.ChangeEndValue((frame / 30) % 2 ? 3.0f : -3.0f).Restart();
    }
};

using SteadyFrame = tween_tests::TweenFixture;

TEST_F(SteadyFrame, KeptTweensAllocateNothingOncePlaying) {
    engine::Transform& hazard = NewTransform("hazard");
    engine::Transform& text = NewTransform("text");
    engine::Transform& ball = NewTransform("ball");
    auto& restarter = scene.CreateObject("screens").AddComponent<Restarter>();

    // An endless hazard loop.
    Tween forward = tweens.Move(hazard, {3.5f, 0.0f, 0.0f}, 0.5f);
    forward.From(glm::vec3(-3.5f, 0.0f, 0.0f)).SetEase(Ease::OutBounce);
    Tween backward = tweens.Move(hazard, {-3.5f, 0.0f, 0.0f}, 0.5f);
    backward.From(glm::vec3(3.5f, 0.0f, 0.0f)).SetEase(Ease::OutBounce);
    engine::Sequence loop = tweens.CreateSequence();
    loop.AppendInterval(0.2f).Append(forward).AppendInterval(0.2f).Append(backward);
    loop.SetLoops(-1);
    // Kept tweens, each with callbacks.
    int pops = 0;
    restarter.pop = tweens.Scale(text, 1.2f, 0.05f)
                        .SetLoops(2, LoopType::Yoyo)
                        .SetAutoKill(false)
                        .OnComplete([&] { ++pops; });
    restarter.bar = tweens
                        .Float([&] { return restarter.barValue; },
                               [&](float v) { restarter.barValue = v; }, 1.0f, 0.1f)
                        .SetAutoKill(false);
    float fillAmount = 1.0f;
    restarter.fill =
        tweens.FillAmount([&] { return fillAmount; }, [&](float v) { fillAmount = v; }, 0.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetUnscaled()
            .SetAutoKill(false)
            .Pause();
    restarter.glide = tweens.MoveX(ball, 3.0f, 15.0f).SetSpeedBased().SetAutoKill(false);
    Frames(2.0f);  // warm up: every tween has started and every buffer has grown

    // Taken after the warm-up, so an equal count at the end shows that restarts neither lose nor
    // add tweens.
    const std::size_t alive = tweens.ActiveCount();
    // Cleared before the flag goes up, so the count covers the 600 measured frames alone.
    allocations = 0;
    counting = true;
    Step(600);
    // Switched off before the checks, since the test library may allocate while it reports.
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(tweens.ActiveCount(), alive);
    // Guards against an empty success: pop restarts every tenth frame, 60 times in the 600 frames,
    // so an idle scene that allocates nothing would fail here.
    EXPECT_GT(pops, 50);
    EXPECT_TRUE(loop.IsPlaying());
}

}  // namespace
