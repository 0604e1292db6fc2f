// SPDX-License-Identifier: MIT
// Canvas fitting to screens, rectangles through parents and scales, fills, group alpha.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace {

using engine::CanvasScaleMode;
using engine::RectTransform;
using engine::UiRect;
using ui_tests::Centre;
using ui_tests::UiFixture;

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

class Layout : public UiFixture {};

TEST_F(Layout, CanvasFitsTheScreenKeepingItsAspect) {
    // A bar stuck to the top edge, full width, 200 units high.
    auto& bar = Widget("bar", {0, 0}, {0, 200});
    auto& rt = *bar.GetComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    // A 200 × 100 box 100 units right of the centre.
    auto& box = Widget("box", {100, 0}, {200, 100});

    struct Case {
        glm::vec2 screen;
        CanvasScaleMode mode;
        float factor;
        glm::vec2 canvasSize;
        UiRect barOnScreen;
        UiRect boxOnScreen;
    };
    const Case cases[] = {
        // Reference aspect: every mode agrees.
        {{540, 960},
         CanvasScaleMode::Expand,
         0.5f,
         {1080, 1920},
         {{0, 0}, {540, 100}},
         {{270, 455}, {370, 505}}},
        // A taller phone: the width matches, the canvas grows taller, the bar stays on top.
        {{1080, 2340},
         CanvasScaleMode::Expand,
         1.0f,
         {1080, 2340},
         {{0, 0}, {1080, 200}},
         {{540, 1120}, {740, 1220}}},
        // A landscape window: the height matches, the canvas grows wider.
        {{1920, 1080},
         CanvasScaleMode::Expand,
         0.5625f,
         {3413.333f, 1920},
         {{0, 0}, {1920, 112.5f}},
         {{960, 511.875f}, {1072.5f, 568.125f}}},
        {{1920, 1080},
         CanvasScaleMode::MatchWidth,
         1920.0f / 1080.0f,
         {1080, 607.5f},
         {{0, 0}, {1920, 355.556f}},
         {{960, 451.111f}, {1315.556f, 628.889f}}},
        {{1080, 2340},
         CanvasScaleMode::MatchHeight,
         2340.0f / 1920.0f,
         {886.154f, 1920},
         {{0, 0}, {1080, 243.75f}},
         {{540, 1109.0625f}, {783.75f, 1230.9375f}}},
    };
    for (const Case& c : cases) {
        scene.GetInput().SetScreenSize(c.screen);
        canvas.SetScaleMode(c.mode);
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f);
        EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 1e-2f);
        ExpectRect(rt.ScreenRect(), c.barOnScreen.min, c.barOnScreen.max, "bar");
        ExpectRect(RectTransform::ScreenRectOf(box), c.boxOnScreen.min, c.boxOnScreen.max, "box");
        const glm::vec2 back = canvas.ScreenToCanvas(canvas.CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }
}

TEST_F(Layout, RectanglesComposeThroughParentsAndTheirScales) {
    // A panel filling the canvas less a 100-unit margin.
    auto& panel = scene.CreateObject("panel", &canvasObject);
    auto& panelRt = panel.AddComponent<RectTransform>();
    panelRt.SetAnchors({0, 0}, {1, 1});
    panelRt.SetSizeDelta({-200, -200});
    // A plain holder (no rectangle of its own) inside it.
    auto& holder = scene.CreateObject("holder", &panel);
    // Bottom-left corner child: 100 × 50, pivot at its own bottom left, 10 units in.
    auto& corner = scene.CreateObject("corner", &holder);
    auto& cornerRt = corner.AddComponent<RectTransform>();
    cornerRt.SetAnchors({0, 0}, {0, 0});
    cornerRt.SetPivot({0, 0});
    cornerRt.SetSizeDelta({100, 50});
    cornerRt.SetAnchoredPosition({10, 10});

    ExpectRect(panelRt.CanvasRect(), {100, 100}, {980, 1820}, "panel");
    ExpectRect(RectTransform::CanvasRectOf(holder), {100, 100}, {980, 1820},
               "holder passes its parent's on");
    ExpectRect(cornerRt.CanvasRect(), {110, 110}, {210, 160}, "corner");

    // The corner doubles about its own pivot (its bottom left stays put).
    corner.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(cornerRt.CanvasRect(), {110, 110}, {310, 210}, "scaled corner");

    // Halving the panel about its centre pulls the corner towards the centre.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panelRt.CanvasRect(), {320, 530}, {760, 1390}, "scaled panel");
    ExpectRect(cornerRt.CanvasRect(), {325, 535}, {425, 585}, "both scales");

    // A move of the object is a move of the anchored position.
    corner.GetTransform().SetLocalScale({1, 1, 1});
    panel.GetTransform().SetLocalScale({1, 1, 1});
    corner.GetTransform().SetLocalPosition({30, 10, 0});
    EXPECT_EQ(cornerRt.AnchoredPosition(), glm::vec2(30, 10));
    ExpectRect(cornerRt.CanvasRect(), {130, 110}, {230, 160}, "moved corner");

    auto& stray = scene.CreateObject("stray");
    EXPECT_EQ(RectTransform::CanvasOf(stray), nullptr);
    ExpectRect(RectTransform::CanvasRectOf(stray), {0, 0}, {0, 0}, "outside any canvas");
    ExpectRect(RectTransform::CanvasRectOf(canvasObject), {0, 0}, {1080, 1920},
               "the canvas itself");
}

TEST(ImageFill, AmountIsClampedAndRadialFillRunsClockwiseFromTheBottom) {
    engine::Image image;
    struct Amount {
        float set, expected;
    };
    for (const Amount a : {Amount{-0.5f, 0.0f}, Amount{0.0f, 0.0f}, Amount{0.4f, 0.4f},
                           Amount{1.0f, 1.0f}, Amount{3.0f, 1.0f}}) {
        image.SetFillAmount(a.set);
        EXPECT_FLOAT_EQ(image.FillAmount(), a.expected) << a.set;
    }

    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Radial360);
    struct Case {
        glm::vec2 point;  // relative to the rectangle, from its bottom left
        float amount;
        bool covered;
    };
    const Case cases[] = {
        {{0.45f, 0.1f}, 0.05f, true},   // just left of straight down: the sweep starts here
        {{0.55f, 0.1f}, 0.05f, false},  // just right of it: reached last
        {{0.55f, 0.1f}, 0.99f, true},
        {{0.1f, 0.45f}, 0.25f, true},   // left, just below the middle: first quarter
        {{0.1f, 0.55f}, 0.25f, false},  // left, just above: second quarter
        {{0.1f, 0.55f}, 0.30f, true},
        {{0.55f, 0.9f}, 0.50f, false},  // top, right of centre: past half
        {{0.45f, 0.9f}, 0.50f, true},   // top, left of centre: within half
        {{0.9f, 0.5f}, 0.70f, false},   // right: three quarters round
        {{0.9f, 0.5f}, 0.76f, true},
        {{0.5f, 0.5f}, 0.0f, false},  // nothing shows at 0
        {{0.55f, 0.1f}, 1.0f, true},
    };
    for (const Case& c : cases) {
        image.SetFillAmount(c.amount);
        EXPECT_EQ(image.FillCovers(c.point), c.covered)
            << c.point.x << "," << c.point.y << " at " << c.amount;
    }

    image.SetFillMethod(engine::FillMethod::Horizontal);
    image.SetFillAmount(0.3f);
    EXPECT_TRUE(image.FillCovers({0.2f, 0.9f}));
    EXPECT_FALSE(image.FillCovers({0.4f, 0.1f}));
    image.SetType(engine::ImageType::Simple);
    EXPECT_TRUE(image.FillCovers({0.4f, 0.1f})) << "a simple image shows whole whatever its amount";
}

TEST_F(Layout, SliderValueIsClampedRaisedOnChangeAndDrivesItsFill) {
    auto& bar = Widget("bar", {0, 0}, {1000, 40});
    auto& slider = bar.AddComponent<engine::Slider>();
    auto& fill = scene.CreateObject("fill", &bar);
    auto& fillRt = fill.AddComponent<RectTransform>();
    fillRt.SetSizeDelta({0, 0});
    slider.SetFillRect(&fillRt);
    std::vector<float> raised;
    slider.ValueChangedEvent.Subscribe([&](float v) { raised.push_back(v); });

    struct Case {
        float set, value;
    };
    for (const Case c : {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{0.3f, 0.3f}, Case{1.7f, 1.0f},
                         Case{2.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << c.set;
    }
    EXPECT_EQ(raised, (std::vector<float>{0.3f, 1.0f, 0.0f})) << "only changes are raised";

    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(raised.size(), 3u);
    ExpectRect(fillRt.CanvasRect(), {40, 940}, {290, 980}, "fill covers the left quarter");
    slider.SetValueWithoutNotify(-1.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

TEST_F(Layout, CanvasGroupsMultiplyAlphaDownTheTree) {
    auto& popup = Widget("popup", {0, 0}, {500, 500});
    auto& outer = popup.AddComponent<engine::CanvasGroup>();
    outer.SetAlpha(0.5f);
    auto& inner = Widget("inner", {0, 0}, {100, 100}, &popup);
    inner.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& image = inner.AddComponent<engine::Image>();
    image.SetColor({1, 1, 1, 0.8f});

    EXPECT_NEAR(image.DrawColor().a, 0.2f, 1e-6f);
    outer.SetEnabled(false);
    EXPECT_NEAR(image.DrawColor().a, 0.4f, 1e-6f) << "a disabled group has no effect";
    EXPECT_EQ(image.Color().a, 0.8f);
}

}  // namespace
