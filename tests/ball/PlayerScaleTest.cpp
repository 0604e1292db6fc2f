// SPDX-License-Identifier: MIT
// The ball's squash and stretch on press, release and sideways glide.
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "game/ball/PlayerScale.h"
#include "support/SceneFixture.h"

namespace {

// The ball's normal scale; not 1, so that shapes built from 1 would show.
const glm::vec3 S{0.9f, 0.8f, 0.9f};
const glm::vec3 kWide = S + glm::vec3(0.2f, 0.0f, 0.1f);
const glm::vec3 kNarrow = S - glm::vec3(0.2f, 0.0f, 0.0f);

class PlayerScaleTest : public testing_support::SceneFixture {
protected:
    engine::SceneObject* ball = nullptr;
    game::PlayerScale* scale = nullptr;

    void SetUp() override {
        scene.AddSystem(std::make_unique<engine::TweenSystem>());
        ball = &scene.CreateObject("Ball");
        ball->GetTransform().SetLocalScale(S);
        scale = &ball->AddComponent<game::PlayerScale>();
        Begin();
        Step();
    }
    glm::vec3 Now() const { return ball->GetTransform().LocalScale(); }
    // Frames of 1/60 s.
    void Frames(int n) { Step(n); }
};

MATCHER_P(Near, expected, "") { return glm::all(glm::lessThan(glm::abs(arg - expected), glm::vec3(1e-4f))); }

TEST_F(PlayerScaleTest, NothingPlaysUntilAsked) {
    EXPECT_EQ(scale->InitialScale(), S);
    Frames(60);
    EXPECT_EQ(Now(), S);
}

TEST_F(PlayerScaleTest, PressStretchesTheBallNarrowAndEveryPressStartsOverFromNormal) {
    scale->ScaleForward();
    Frames(3);  // 0.05 s
    EXPECT_THAT(Now(), Near(kNarrow));
    Frames(30);
    EXPECT_THAT(Now(), Near(kNarrow));  // it stays narrow while rolling

    scale->ScaleForward();
    EXPECT_THAT(Now(), Near(S));
    Frames(1);
    EXPECT_LT(Now().x, S.x);
    EXPECT_GT(Now().x, kNarrow.x);
    Frames(2);
    EXPECT_THAT(Now(), Near(kNarrow));
}

TEST_F(PlayerScaleTest, ReleaseBouncesWideAndBackOverTwoFifthsOfASecond) {
    scale->ScaleForward();
    Frames(3);
    scale->ScaleNormal();
    EXPECT_EQ(Now(), S);  // at once
    Frames(6);            // 0.1 s into an ease-in: a quarter of the way
    EXPECT_THAT(Now(), Near(S + 0.25f * (kWide - S)));
    Frames(6);
    EXPECT_THAT(Now(), Near(kWide));
    Frames(6);  // linear on the way back
    EXPECT_THAT(Now(), Near(0.5f * (kWide + S)));
    Frames(6);
    EXPECT_THAT(Now(), Near(S));
    Frames(30);
    EXPECT_THAT(Now(), Near(S));
}

TEST_F(PlayerScaleTest, GlideWobblesWideThenNarrowThenBackAndHidesTheStopBounce) {
    // A release that needs a glide asks for both in one frame; only the wobble shows.
    scale->ScaleNormal();
    scale->ScaleAnim();
    EXPECT_EQ(Now(), S);
    Frames(12);
    EXPECT_THAT(Now(), Near(kWide));
    Frames(6);
    EXPECT_THAT(Now(), Near(0.5f * (kWide + kNarrow)));
    Frames(6);
    EXPECT_THAT(Now(), Near(kNarrow));
    Frames(6);  // ease-out: three quarters of the way back after half the step
    EXPECT_THAT(Now(), Near(kNarrow + 0.75f * (S - kNarrow)));
    Frames(6);
    EXPECT_THAT(Now(), Near(S));
    Frames(30);
    EXPECT_THAT(Now(), Near(S));
}

TEST_F(PlayerScaleTest, AReleaseDuringTheWobblePausesItAndPlaysTheStopBounce) {
    scale->ScaleAnim();
    Frames(18);
    ASSERT_LT(Now().x, kWide.x - 0.05f);
    scale->ScaleNormal();
    EXPECT_EQ(Now(), S);
    Frames(12);
    EXPECT_THAT(Now(), Near(kWide));
    Frames(12);
    EXPECT_THAT(Now(), Near(S));
    // The paused wobble never comes back on its own.
    Frames(60);
    EXPECT_THAT(Now(), Near(S));

    // The wobble can be replayed in full any number of times.
    for (int round = 0; round < 3; ++round) {
        scale->ScaleAnim();
        Frames(24);
        EXPECT_THAT(Now(), Near(kNarrow));
        Frames(12);
        EXPECT_THAT(Now(), Near(S));
    }
}

TEST_F(PlayerScaleTest, APressDuringTheStopBounceCutsItShort) {
    scale->ScaleNormal();
    Frames(9);
    ASSERT_GT(Now().z, S.z + 0.01f);
    scale->ScaleForward();
    // The stretch starts from normal: the bounce's depth is gone on the next frame.
    Frames(1);
    EXPECT_FLOAT_EQ(Now().z, S.z);
    EXPECT_LT(Now().x, S.x);
    EXPECT_GT(Now().x, kNarrow.x);
    Frames(2);
    EXPECT_THAT(Now(), Near(kNarrow));
    Frames(60);
    EXPECT_THAT(Now(), Near(kNarrow));
}

}  // namespace
