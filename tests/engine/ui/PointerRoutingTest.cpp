// SPDX-License-Identifier: MIT
// Presses and releases reaching buttons, toggles and the topmost widget; taps by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Button;
using engine::Image;
using engine::PointerEventData;
using engine::Toggle;
using ui_tests::Centre;
using ui_tests::UiFixture;

// Buttons made here log their own name on a click, so a test reads the routing off the order of
// names in `events`, and an empty log means that no such button clicked.
class Routing : public UiFixture {
protected:
    // A 200 × 100 button with its image, centred `offset` from the canvas centre.
    Button& MakeButton(const std::string& name, glm::vec2 offset = {0, 0},
                       engine::SceneObject* parent = nullptr) {
        // The image shares the button's object because the raycast hits graphics: a press that
        // lands on the image is passed to the control it belongs to.
        auto& o = Widget(name, offset, {200, 100}, parent);
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        // Subscribed before the button is handed back, so a handler that a test adds afterwards
        // logs after the name.
        button.ClickEvent.Subscribe(Recorder(name));
        return button;
    }
};

TEST_F(Routing, ButtonClicksOnReleaseOverItOnly) {
    MakeButton("play");
    Begin();

    PressAt(Centre);
    EXPECT_TRUE(events.empty()) << "nothing on the press";
    // The button reaches 100 units sideways and 50 up from its centre, so a pointer that slid by
    // (90, 40) is still over it and the click stands.
    ReleaseAt(Centre + glm::vec2(90, 40));
    EXPECT_EQ(events, (std::vector<std::string>{"play"}));

    events.clear();
    PressAt(Centre);
    ReleaseAt(Centre + glm::vec2(300, 0));
    EXPECT_TRUE(events.empty()) << "released elsewhere";

    PressAt(Centre + glm::vec2(300, 0));
    ReleaseAt(Centre);
    EXPECT_TRUE(events.empty()) << "released over it, but pressed elsewhere";
}

// One button serves all the cases, so each unlock has to undo its lock in full or the next case
// starts out locked.
TEST_F(Routing, NoClickWhenNotInteractableInactiveOrDisabled) {
    Button& button = MakeButton("play");
    Begin();
    struct Case {
        const char* what;
        void (*lock)(Button&);
        void (*unlock)(Button&);
    };
    // The group case is undone by disabling the group, not by removing it: it stays on the object
    // for the later cases, without effect while disabled.
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); },
         [](Button& b) { b.SetInteractable(true); }},
        {"group not interactable",
         [](Button& b) { b.Object().AddComponent<engine::CanvasGroup>().SetInteractable(false); },
         [](Button& b) { b.Object().GetComponent<engine::CanvasGroup>()->SetEnabled(false); }},
        {"component disabled", [](Button& b) { b.SetEnabled(false); },
         [](Button& b) { b.SetEnabled(true); }},
        {"object inactive", [](Button& b) { b.Object().SetActive(false); },
         [](Button& b) { b.Object().SetActive(true); }},
    };
    for (const Case& c : cases) {
        c.lock(button);
        ClickAt(Centre);
        // The silent click alone could also mean a missed button. The same click after unlocking
        // must log exactly one "play", which pins the silence on the lock.
        EXPECT_TRUE(events.empty()) << c.what;
        c.unlock(button);
        ClickAt(Centre);
        EXPECT_EQ(events, (std::vector<std::string>{"play"})) << c.what << ", unlocked again";
        events.clear();
    }

    // Locked between the press and the release.
    PressAt(Centre);
    button.SetInteractable(false);
    ReleaseAt(Centre);
    button.SetInteractable(true);
    PressAt(Centre);
    // The second gesture is cut short by deactivating the object instead. Neither release may
    // click, and the button may not be left pressed once it is shown again.
    button.Object().SetActive(false);
    ReleaseAt(Centre);
    button.Object().SetActive(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(Routing, TheTopmostWidgetTakesThePress) {
    MakeButton("back");
    MakeButton("front", {50, 0});  // a later sibling, drawn over the right part of "back"
    auto& parent = MakeButton("parent", {0, 400});
    MakeButton("child", {0, 0}, &parent.Object());  // children draw over their parent
    auto& overlay = scene.CreateObject("Overlay");
    auto& top = overlay.AddComponent<engine::Canvas>();
    top.SetSortOrder(1);
    auto& high = scene.CreateObject("high", &overlay);
    auto& highRt = high.AddComponent<engine::RectTransform>();
    highRt.SetSizeDelta({100, 100});
    highRt.SetAnchoredPosition({0, -400});
    high.AddComponent<Image>();
    high.AddComponent<Button>().ClickEvent.Subscribe(Recorder("high"));
    MakeButton("low", {0, -400});  // on the canvas below, though created later
    Begin();

    // "back" spans -100 to 100 and "front" -50 to 150, so -80 lies on "back" alone, while 20 lies
    // on both and goes to the later sibling.
    ClickAt(Centre + glm::vec2(-80, 0));
    ClickAt(Centre + glm::vec2(20, 0));
    // The child covers its parent exactly, so only the drawing order can decide this one.
    ClickAt(Centre + glm::vec2(0, 400));
    // "high" is 100 wide and "low" 200 about the same centre: here both are under the pointer and
    // the canvas with the higher sort order wins. At 90 only "low" is left.
    ClickAt(Centre + glm::vec2(0, -400));
    ClickAt(Centre + glm::vec2(90, -400));  // beside the overlay's button
    EXPECT_EQ(events, (std::vector<std::string>{"back", "front", "child", "high", "low"}));
}

TEST_F(Routing, TouchesPassThroughWhatDoesNotCatchThem) {
    MakeButton("under");
    auto& cover = Widget("cover", {0, 0}, {1080, 1920});
    auto& coverImage = cover.AddComponent<Image>();
    Begin();

    ClickAt(Centre);
    EXPECT_TRUE(events.empty()) << "a full-screen image catches the press and nothing clicks";
    // Raycast gives the graphic that was hit and Pick the control behind it. The cover has no
    // control, so Pick finds none, yet the button below still gets nothing.
    EXPECT_EQ(ui.Raycast(canvas.CanvasToScreen(Centre)), &coverImage);
    EXPECT_EQ(ui.Pick(canvas.CanvasToScreen(Centre)), nullptr);

    coverImage.SetCatchesTouches(false);
    ClickAt(Centre);
    // The previous way of letting touches through is switched back before the next is tried, so
    // each of the three clicks rests on a single cause: the image's flag, the group's flag, then
    // the disabled image.
    coverImage.SetCatchesTouches(true);
    cover.AddComponent<engine::CanvasGroup>().SetCatchesTouches(false);
    ClickAt(Centre);
    cover.GetComponent<engine::CanvasGroup>()->SetCatchesTouches(true);
    coverImage.SetEnabled(false);
    ClickAt(Centre);
    EXPECT_EQ(events, (std::vector<std::string>{"under", "under", "under"}));
}

TEST_F(Routing, PressesOnPartsOfAControlReachTheControl) {
    Button& button = MakeButton("play");
    auto& label = Widget("label", {0, 0}, {180, 80}, &button.Object());
    label.AddComponent<engine::Text>("PLAY");
    auto& icon = Widget("icon", {-60, 0}, {50, 50}, &button.Object());
    icon.AddComponent<Image>();
    Begin();

    ClickAt(Centre);                      // over the label, which lets it through
    // The label also lies under this point, as it spans -90 to 90, but the icon is the later
    // sibling.
    ClickAt(Centre + glm::vec2(-60, 0));  // over the icon, which catches it
    EXPECT_EQ(events, (std::vector<std::string>{"play", "play"}));
    // The hit itself stays the icon; it is the press that moves up to the button holding it.
    EXPECT_EQ(ui.Raycast(canvas.CanvasToScreen(Centre + glm::vec2(-60, 0)))->Object().Name(),
              "icon");
}

// A button that reports its pointer moments around its own handling, as the game's
// animating button does.
class ReportingButton : public Button {
public:
    // The log is borrowed and written to unchecked, so it must not be null and must outlive the
    // button's pointer events.
    explicit ReportingButton(std::vector<std::string>* log) : _log(log) {}
    void OnPointerDown(const PointerEventData& e) override {
        Button::OnPointerDown(e);
        // The base runs first and the text is chosen by IsPressed, so the log shows whether the
        // pressed state was already set at this point.
        _log->push_back(IsPressed() ? "down after press handling" : "down before press handling");
    }
    void OnPointerUp(const PointerEventData& e) override {
        // Logged before the base handles the release, so "up" comes ahead of "click" even if that
        // handling raises the click.
        _log->push_back("up");
        Button::OnPointerUp(e);
    }

private:
    std::vector<std::string>* _log;
};

TEST_F(Routing, PointerHooksComeDownUpThenClickAndUpComesWhereverTheRelease) {
    auto& o = Widget("animated", {0, 0}, {200, 100});
    o.AddComponent<Image>();
    auto& button = o.AddComponent<ReportingButton>(&events);
    button.ClickEvent.Subscribe(Recorder("click"));
    Begin();

    PressAt(Centre);
    EXPECT_EQ(ui.PressedControl(), &button);
    ReleaseAt(Centre);
    PressAt(Centre);
    ReleaseAt(Centre + glm::vec2(0, 500));
    button.SetInteractable(false);
    ClickAt(Centre);
    // Three gestures: a full click, a release 500 units away, and a click while locked. The last
    // still logs "down after press handling", so a non-interactable button does count as pressed
    // while held.
    EXPECT_EQ(events, (std::vector<std::string>{"down after press handling", "up", "click",
                                                "down after press handling", "up",
                                                "down after press handling", "up"}))
        << "hooks run for a non-interactable control, the click does not";
    EXPECT_EQ(ui.PressedControl(), nullptr);
}

TEST_F(Routing, PressAndReleaseInOneFrameStillClick) {
    MakeButton("quick");
    Begin();
    scene.GetInput().MoveTo(canvas.CanvasToScreen(Centre));
    // No frame runs between the press and the release, so both must be picked up by the single
    // Step.
    Press();
    Release();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"quick"}));
}

TEST_F(Routing, DestroyingThePressedControlForgetsThePress) {
    Button& button = MakeButton("doomed");
    Begin();
    PressAt(Centre);
    scene.Destroy(button.Object());
    Step();
    EXPECT_EQ(ui.PressedControl(), nullptr);
    // This release ends a press whose control is gone, so it must reach nobody.
    ReleaseAt(Centre);
    EXPECT_TRUE(events.empty());
}

TEST_F(Routing, ToggleRaisesOnlyOnChangeAlsoWhileInactive) {
    auto& o = Widget("vibration", {0, 0}, {200, 100});
    o.AddComponent<Image>();
    auto& toggle = o.AddComponent<Toggle>(true);
    std::vector<bool> raised;
    toggle.ValueChangedEvent.Subscribe([&](bool on) { raised.push_back(on); });
    Begin();

    // The toggle was made switched on, so this sets the state it already has.
    toggle.SetIsOn(true);
    EXPECT_TRUE(raised.empty()) << "the same state raises nothing";
    toggle.SetIsOn(false);
    o.SetActive(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));

    // Leaves the toggle off without raising, so the two clicks further down turn it on and off
    // again and add true, false to the list.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(raised.size(), 2u);

    ClickAt(Centre);
    EXPECT_EQ(raised.size(), 2u) << "an inactive toggle cannot be clicked";
    o.SetActive(true);
    ClickAt(Centre);
    ClickAt(Centre);
    EXPECT_EQ(raised, (std::vector<bool>{false, true, true, false}));
    toggle.SetInteractable(false);
    ClickAt(Centre);
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(Routing, TapByNameDeliversAPressAndRelease) {
    auto& hiddenPopup = Widget("GameOver", {0, 0}, {1080, 1920});
    // Made first and under the same name, so a search that ignored visibility could stop at this
    // one and log "game over ok".
    MakeButton("OkButton", {0, 0}, &hiddenPopup).ClickEvent.Subscribe(Recorder("game over ok"));
    hiddenPopup.SetActive(false);
    MakeButton("OkButton", {0, 300}).ClickEvent.Subscribe(Recorder("privacy ok"));
    Button& locked = MakeButton("Skip", {0, -300});
    locked.SetInteractable(false);
    // The cover would swallow a touch at any of these places, so a Tap that succeeds has gone to
    // the control without asking what lies on top.
    Widget("Cover", {0, 0}, {1080, 1920}).AddComponent<Image>();  // on top of everything
    Begin();

    EXPECT_TRUE(ui.Tap("OkButton"));
    // The result tells that a control received the press and release, not that it clicked: a
    // locked button still gives true.
    EXPECT_TRUE(ui.Tap("Skip"));
    EXPECT_FALSE(ui.Tap("Nothing"));
    EXPECT_FALSE(ui.Tap(hiddenPopup)) << "inactive";
    EXPECT_FALSE(ui.Tap("Cover")) << "no control there";
    // Both entries come from one tap: the name logged by MakeButton, then the handler added in
    // this test.
    EXPECT_EQ(events, (std::vector<std::string>{"OkButton", "privacy ok"}))
        << "the visible one of two alike names; a locked button does not click";
    EXPECT_FALSE(locked.IsPressed());

    const glm::vec2 centre = ui.ScreenCenterOf(*scene.Find("Skip"));
    EXPECT_EQ(centre, canvas.CanvasToScreen(Centre + glm::vec2(0, -300)));
}

// A script taps by name many times: what the first tap found must not hide controls
// made, renamed, shown or destroyed after it.
TEST_F(Routing, TapAsFingerFollowsControlsMadeRenamedShownOrDestroyedAfterAnEarlierTap) {
    Button& play = MakeButton("Play", {0, 300});
    auto& popup = Widget("Popup", {0, -300}, {400, 200});
    MakeButton("Replay", {0, 0}, &popup);
    popup.SetActive(false);
    Begin();
    std::string whyNot;
    auto tap = [&](const char* name) {
        // Cleared before each tap, so a reason checked afterwards cannot be left over from an
        // earlier one.
        whyNot.clear();
        return ui.TapAsFinger(name, whyNot);
    };

    EXPECT_TRUE(tap("Play"));
    EXPECT_FALSE(tap("Replay"));
    EXPECT_EQ(whyNot, "'Replay' is not on screen");
    EXPECT_FALSE(tap("Later"));
    EXPECT_EQ(whyNot, "no control named 'Later'");

    // The recorder keeps the name given at creation, so the renamed button goes on logging "Play";
    // that is why the final list holds it twice.
    play.Object().SetName("Start");
    EXPECT_FALSE(tap("Play")) << "renamed";
    EXPECT_EQ(whyNot, "no control named 'Play'");
    EXPECT_TRUE(tap("Start"));
    popup.SetActive(true);
    EXPECT_TRUE(tap("Replay")) << "shown after a tap found it hidden";
    MakeButton("Later", {300, 0});
    EXPECT_TRUE(tap("Later")) << "made after a tap found none";
    scene.Destroy(play.Object());
    Step();
    EXPECT_FALSE(tap("Start")) << "destroyed";
    EXPECT_EQ(events, (std::vector<std::string>{"Play", "Play", "Replay", "Later"}));
}

// A control drawn smaller than a finger takes the touches of a square of the canvas's least
// touch size (in points) about its centre; what is no control keeps its own rectangle.
TEST_F(Routing, ASmallControlTakesAFingerSizedSquare) {
    // The default screen is 1080 x 1920 pixels for a 1080 x 1920 canvas: a canvas unit is a
    // pixel; at three pixels a point, 44 points are 132 of them.
    scene.GetInput().SetPixelsPerPoint(3.0f);
    canvas.SetMinTouchSize(44.0f);
    auto& small = Widget("small", {-300, 0}, {40, 20});
    small.AddComponent<Image>();
    small.AddComponent<Button>().ClickEvent.Subscribe(Recorder("small"));
    auto& big = Widget("big", {300, 0}, {200, 100});
    big.AddComponent<Image>();
    big.AddComponent<Button>().ClickEvent.Subscribe(Recorder("big"));
    auto& picture = Widget("picture", {0, 400}, {40, 20});
    picture.AddComponent<Image>();
    Begin();
    struct Case {
        glm::vec2 at;
        std::vector<std::string> clicked;
    };
    // The least size of 132 units reaches 66 from the centre. The small button, drawn 40 by 20,
    // therefore takes 64 and misses 70 both ways. The big one keeps its half width of 100, so 99
    // hits and 105 misses, while its half height grows from 50 to 66, so 60 hits and 70 misses.
    const Case cases[] = {
        {Centre + glm::vec2(-300 + 64, 0), {"small"}},
        {Centre + glm::vec2(-300, -64), {"small"}},
        {Centre + glm::vec2(-300 + 70, 0), {}},
        {Centre + glm::vec2(-300, 70), {}},
        // A control wider than that keeps its width and grows to the least height only.
        {Centre + glm::vec2(300 + 99, 60), {"big"}},
        {Centre + glm::vec2(300 + 105, 0), {}},
        {Centre + glm::vec2(300, 70), {}},
    };
    for (const Case& c : cases) {
        events.clear();
        ClickAt(c.at);
        EXPECT_EQ(events, c.clicked) << c.at.x << ", " << c.at.y;
    }
    // 30 units above the centre is outside the picture's half height of 10 but would be inside a
    // grown square; 8 units is inside the drawn rectangle.
    EXPECT_EQ(ui.Raycast(canvas.CanvasToScreen(Centre + glm::vec2(0, 400 + 30))), nullptr)
        << "a picture that is no control is not grown";
    EXPECT_NE(ui.Raycast(canvas.CanvasToScreen(Centre + glm::vec2(0, 400 + 8))), nullptr);
}

}  // namespace
