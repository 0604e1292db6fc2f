// SPDX-License-Identifier: MIT
// The pause screen's layout and clicks, at several window sizes.
#include <gtest/gtest.h>

#include "platform/sdl/PauseOverlay.h"

namespace {

using Action = platform::PauseOverlay::Action;
using platform::PauseOverlay;

// Checks that the pause overlay's three buttons lie inside the window, stacked with gaps, and that
// a click counts only when press and release land on the same button. The layout test runs once
// for each window size in the list and asks the overlay for its rectangles instead of fixing
// coordinates. Layout comes before RectOf, HitTest and the pointer calls, since the positions
// depend on the window size.
class Layouts : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(Layouts, ButtonsFitTheWindowAndDoNotOverlap) {
    PauseOverlay overlay;
    overlay.Layout(GetParam());
    const Action actions[] = {Action::Resume, Action::Restart, Action::Quit};
    for (Action a : actions) {
        const engine::UiRect r = overlay.RectOf(a);
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_GE(r.min.y, 0.0f);
        EXPECT_LE(r.max.x, static_cast<float>(GetParam().x));
        EXPECT_LE(r.max.y, static_cast<float>(GetParam().y));
        // Ties drawing to clicking: the centre of the rectangle reported for an action must hit
        // that same action.
        EXPECT_EQ(overlay.HitTest(r.Center()), a);
    }
    // Y grows downwards, so Resume is on top. The comparison is strict: buttons that merely touch
    // fail.
    EXPECT_LT(overlay.RectOf(Action::Resume).max.y, overlay.RectOf(Action::Restart).min.y);
    EXPECT_LT(overlay.RectOf(Action::Restart).max.y, overlay.RectOf(Action::Quit).min.y);
    EXPECT_EQ(overlay.HitTest({1.0f, 1.0f}), Action::None);
}

INSTANTIATE_TEST_SUITE_P(Windows, Layouts,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1920, 1080),
                                           glm::ivec2(320, 480)));

TEST(PauseOverlay, AButtonActsOnlyWhenPressedAndReleasedOnIt) {
    PauseOverlay overlay;
    overlay.Layout({540, 960});
    const glm::vec2 resume = overlay.RectOf(Action::Resume).Center();
    const glm::vec2 quit = overlay.RectOf(Action::Quit).Center();
    overlay.PointerDown(resume);
    // The release also ends the press, so the next check starts fresh on the same overlay.
    EXPECT_EQ(overlay.PointerUp(resume), Action::Resume);
    // Slid off onto another button: nothing.
    overlay.PointerDown(resume);
    EXPECT_EQ(overlay.PointerUp(quit), Action::None);
    // A release with no press before it: nothing.
    EXPECT_EQ(overlay.PointerUp(quit), Action::None);
}

}  // namespace
