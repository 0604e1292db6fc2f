// SPDX-License-Identifier: MIT
// The warning sign's three blinks at the end of fever mode.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/fever/WarningIconController.h"
#include "support/SceneFixture.h"

namespace {

// Checks when the warning sign is visible by running a controller on a bare text object and
// reading whether the text is enabled. SetUp wires the two, begins the scene and runs one frame,
// so each test starts with the sign already past its first frame.
class WarningIconControllerTest : public testing_support::SceneFixture {
protected:
    engine::Text* icon = nullptr;
    game::WarningIconController* controller = nullptr;

    void SetUp() override {
        engine::SceneObject& object = scene.CreateObject("WarningIcon");
        icon = &object.AddComponent<engine::Text>("!");
        controller = &object.AddComponent<game::WarningIconController>();
        controller->_warningIcon = icon;
        Begin();
        Step();
    }
};

TEST_F(WarningIconControllerTest, HiddenFromTheFirstFrame) { EXPECT_FALSE(icon->IsEnabled()); }

TEST_F(WarningIconControllerTest, BlinksThreeTimesOverTheWaitAndEndsHidden) {
    controller->SetActve(1.2f);
    EXPECT_TRUE(icon->IsEnabled()) << "the first blink shows at once";
    // Shown at 0, 0.4 and 0.8 s, hidden at 0.2, 0.6 and 1.0 s: sampled between switches.
    struct Sample {
        float at;
        bool shown;
    };
    // The samples at 1.5 and 3.0 s lie past the 1.2 s wait and would catch a fourth blink.
    const Sample samples[] = {{0.1f, true},  {0.3f, false}, {0.5f, true},  {0.7f, false},
                              {0.9f, true},  {1.1f, false}, {1.5f, false}, {3.0f, false}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        // Simulate takes a span, not a clock time: going from 0.1 to 0.3 runs 0.2 s.
        Simulate(s.at - now);
        now = s.at;
        EXPECT_EQ(icon->IsEnabled(), s.shown) << "at " << s.at;
    }
}

TEST_F(WarningIconControllerTest, BlinkingFollowsScaledTime) {
    controller->SetActve(1.2f);
    time().SetTimeScale(0.0f);
    Simulate(2.0f);
    EXPECT_TRUE(icon->IsEnabled()) << "a frozen game holds the first blink";
    time().SetTimeScale(1.0f);
    // Longer than the whole 1.2 s wait, so the blinks are over however little had run before the
    // freeze.
    Simulate(1.5f);
    EXPECT_FALSE(icon->IsEnabled());
}

}  // namespace
