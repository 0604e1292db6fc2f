// SPDX-License-Identifier: MIT
// Buttons and toggles that jump while held and report press and release around their
// own handling; the toggle's picture follows its state.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/AnimatingToggle.h"
#include "game/screens/ButtonAnimation.h"
#include "game/screens/ToggleButtonAnimation.h"
#include "game/screens/ToggleButtonSpriteChanger.h"
#include "support/SceneFixture.h"

namespace {

// Drives controls through simulated pointer input and checks the order of their events, their
// shape while held and the picture that goes with their state. The fixture puts one canvas into
// the scene; Widget hangs a control on it, and PressAt and ReleaseAt turn a canvas point into a
// screen point, move the pointer there, change its button and run a frame. Callbacks write texts
// into the shared events list, so the order of calls can be compared as a whole. Components are
// wired before Begin, except for the second control of the sprite test, which joins a scene
// already running.
constexpr glm::vec2 Centre{540.0f, 960.0f};

class AnimatingControls : public testing_support::SceneFixture {
protected:
    // These members are initialised in the order they are declared, on top of the fixture's scene:
    // the canvas object has to exist before the canvas component can be added to it.
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();

    // A 300 x 150 control with its image, centred on the canvas.
    engine::SceneObject& Widget(const std::string& name) {
        engine::SceneObject& o = scene.CreateObject(name, &canvasObject);
        o.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 150.0f});
        o.AddComponent<engine::Image>();
        return o;
    }
    void PressAt(glm::vec2 canvasPoint) {
        // The input takes screen coordinates, hence the conversion. The pointer moves before the
        // button goes down, so the frame run by Step sees the press at the new point.
        scene.GetInput().MoveTo(canvas.CanvasToScreen(canvasPoint));
        Press();
        Step();
    }
    void ReleaseAt(glm::vec2 canvasPoint) {
        scene.GetInput().MoveTo(canvas.CanvasToScreen(canvasPoint));
        Release();
        Step();
    }
};

// Each callback records IsPressed at the moment it runs, which pins the order down: the button is
// already pressed when it reports down, still pressed when it reports up, and no longer pressed
// when the click arrives.
TEST_F(AnimatingControls, ButtonReportsPressAfterItTookItAndReleaseBeforeItsClick) {
    auto& button = Widget("Play").AddComponent<game::AnimatingButton>();
    button.onPointerDown.Subscribe([&] { Record(button.IsPressed() ? "down, pressed" : "down, not pressed"); });
    button.onPointerUp.Subscribe([&] { Record(button.IsPressed() ? "up, pressed" : "up, not pressed"); });
    button.ClickEvent.Subscribe([&] { Record(button.IsPressed() ? "click, pressed" : "click"); });
    Begin();

    PressAt(Centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down, pressed"}));
    ReleaseAt(Centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down, pressed", "up, pressed", "click"}));
    EXPECT_FALSE(button.IsPressed());

    events.clear();
    PressAt(Centre);
    // The control is 300 wide and centred, so it reaches 150 to each side; 400 to the right is
    // well outside it. The release is still reported, but no click follows.
    ReleaseAt(Centre + glm::vec2(400.0f, 0.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"down, pressed", "up, pressed"})) << "released elsewhere: no click";
}

TEST_F(AnimatingControls, ToggleReportsReleaseBeforeItFlips) {
    auto& toggle = Widget("Sound").AddComponent<game::AnimatingToggle>(true);
    toggle.onPointerDown.Subscribe(Recorder("down"));
    // Reading IsOn inside the release callback shows the old state: the toggle starts on, so "up,
    // on" must come before "now off".
    toggle.onPointerUp.Subscribe([&] { Record(toggle.IsOn() ? "up, on" : "up, off"); });
    toggle.ValueChangedEvent.Subscribe([&](bool on) { Record(on ? "now on" : "now off"); });
    Begin();

    PressAt(Centre);
    ReleaseAt(Centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up, on", "now off"}));
}

// What a held control looks like, for a button and a toggle alike.
struct HeldCase {
    // Added to failure messages, to tell which case failed.
    const char* what;
    // Picks the toggle with its animation when true, the button with its animation when false.
    bool toggle;
    glm::vec2 releaseAt;  // canvas point of the release
};

// Only the parameter interface is added here, because the fixture already brings in the test base
// class and TestWithParam would bring in a second one.
class HeldControl : public AnimatingControls, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldControl, StaysShiftedAndScaledUntilReleasedThenIsExactlyAsAtThePress) {
    engine::SceneObject& o = Widget("Control");
    // Neither the position nor the scale is a default, so a control put back to zero and one
    // instead of its own placement would fail. The uneven scale also tells multiplying by 0.9 from
    // setting 0.9.
    const glm::vec3 position{100.0f, 40.0f, 0.0f};
    const glm::vec3 scale{1.0f, 2.0f, 1.0f};
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    if (GetParam().toggle) {
        auto& toggle = o.AddComponent<game::AnimatingToggle>();
        auto& animation = o.AddComponent<game::ToggleButtonAnimation>();
        animation._toggleButton = &toggle;
        animation._newScale = 0.9f;
        animation._newOffsetX = 12.0f;
    } else {
        auto& button = o.AddComponent<game::AnimatingButton>();
        auto& animation = o.AddComponent<game::ButtonAnimation>();
        animation._button = &button;
        animation.newScale = 0.9f;
        animation.newOffsetX = 12.0f;
    }
    Begin();
    Step();

    PressAt(Centre + glm::vec2(100.0f, 40.0f));
    // Thirty more frames while held show that the change is applied once and does not build up.
    // The offset is subtracted, 100 - 12 = 88, and the scale is multiplied on all three axes: 1
    // becomes 0.9 and 2 becomes 1.8.
    Step(30);
    const glm::vec3 heldPosition = o.GetTransform().LocalPosition();
    const glm::vec3 heldScale = o.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(heldPosition.x, 88.0f) << GetParam().what;
    EXPECT_FLOAT_EQ(heldPosition.y, 40.0f);
    EXPECT_FLOAT_EQ(heldScale.x, 0.9f);
    EXPECT_FLOAT_EQ(heldScale.y, 1.8f);
    EXPECT_FLOAT_EQ(heldScale.z, 0.9f);

    ReleaseAt(GetParam().releaseAt);
    // The comparison is exact, unlike the ones above, so the placement has to come back without
    // any rounding error.
    EXPECT_EQ(o.GetTransform().LocalPosition(), position) << GetParam().what;
    EXPECT_EQ(o.GetTransform().LocalScale(), scale);

    // A second press starts from the restored placement, not from the held one.
    PressAt(Centre + glm::vec2(100.0f, 40.0f));
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 88.0f);
    ReleaseAt(Centre + glm::vec2(100.0f, 40.0f));
    EXPECT_EQ(o.GetTransform().LocalPosition(), position);
}

INSTANTIATE_TEST_SUITE_P(
    ButtonsAndToggles, HeldControl,
    ::testing::Values(HeldCase{"button released over it", false, Centre + glm::vec2(100.0f, 40.0f)},
                      HeldCase{"button released elsewhere", false, Centre + glm::vec2(-500.0f, 700.0f)},
                      HeldCase{"toggle released over it", true, Centre + glm::vec2(100.0f, 40.0f)},
                      HeldCase{"toggle released elsewhere", true, Centre + glm::vec2(-500.0f, 700.0f)}));

TEST_F(AnimatingControls, ButtonHiddenWhileHeldComesBackInItsOwnShape) {
    engine::SceneObject& screen = scene.CreateObject("Screen", &canvasObject);
    engine::SceneObject& o = scene.CreateObject("Play", &screen);
    o.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 150.0f});
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<game::AnimatingButton>();
    auto& animation = o.AddComponent<game::ButtonAnimation>();
    animation._button = &button;
    animation.newScale = 1.2f;
    animation.newOffsetX = 20.0f;
    Begin();

    PressAt(Centre);
    // Makes sure the button really was in its held shape; without this the checks at the end would
    // also pass for a button that never changed.
    ASSERT_FLOAT_EQ(o.GetTransform().LocalScale().x, 1.2f);
    // Hiding the parent takes the held button out of play, so the release below happens while it
    // is inactive. No frame runs after the screen is shown again, so the shape must be right at
    // once.
    screen.SetActive(false);
    ReleaseAt(Centre);
    screen.SetActive(true);
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(AnimatingControls, SpriteChangerShowsTheStateFromTheFirstFrameAndFollowsChanges) {
    for (const bool startsOn : {true, false}) {
        engine::SceneObject& o = Widget(startsOn ? "On" : "Off");
        auto& toggle = o.AddComponent<game::AnimatingToggle>(startsOn);
        engine::Image& image = *o.GetComponent<engine::Image>();
        auto& changer = o.AddComponent<game::ToggleButtonSpriteChanger>();
        changer._toggleButton = &toggle;
        changer._target = &image;
        changer._onState = "vibration";
        changer._offState = "vibration_off";
        // The scene can begin only once, so the second control is added to a running scene and the
        // changer must show the first state there as well.
        if (!scene.HasBegun()) Begin();
        Step();
        EXPECT_EQ(image.Sprite(), startsOn ? "vibration" : "vibration_off") << "before any change";
        // No frame runs between the change and the check: the picture has to change within the
        // SetIsOn call itself.
        toggle.SetIsOn(!startsOn);
        EXPECT_EQ(image.Sprite(), startsOn ? "vibration_off" : "vibration");
        toggle.SetIsOn(startsOn);
        EXPECT_EQ(image.Sprite(), startsOn ? "vibration" : "vibration_off");
    }
}

}  // namespace
