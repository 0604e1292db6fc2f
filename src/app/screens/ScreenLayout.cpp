// SPDX-License-Identifier: MIT
// Laying the screens out for the screen's shape and safe area.
#include "app/screens/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/screens/SafeArea.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// The reference a screen on its side is laid out on: the portrait one turned, so that a
// control is as many points across on a phone held either way.
constexpr glm::vec2 kLandscapeReference{1920.0f, 1080.0f};
// Room kept between a shrunk card and the safe area's edge, and between the start button
// and the ball under it (canvas units).
constexpr float kCardRoom = 30.0f;
constexpr float kAboveBall = 50.0f;

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopCentre{0.5f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottomCentre{0.5f, 0.0f};

engine::RectTransform* RectOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::RectTransform>() : nullptr; }

void Put(engine::SceneObject* o, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, float scale = 1.0f) {
    engine::RectTransform* rect = RectOf(o);
    if (!rect) return;
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    o->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void Resize(engine::SceneObject* o, glm::vec2 size) {
    if (engine::RectTransform* rect = RectOf(o)) rect->SetSizeDelta(size);
}

// Every object below `root` (depth first) that `wanted` picks.
void Collect(engine::SceneObject& root, const std::function<void(engine::SceneObject&)>& visit) {
    visit(root);
    for (engine::SceneObject* child : root.Children()) Collect(*child, visit);
}

// How far a card reaches from its anchor point as designed: half its height and its offset
// for a centred card; the farthest of its children for a piece that covers its parent.
float ReachOf(engine::SceneObject& card) {
    const engine::RectTransform* rect = RectOf(&card);
    if (!rect) return 0.0f;
    if (rect->AnchorMin() == rect->AnchorMax()) return 0.5f * rect->SizeDelta().y;
    float reach = 0.0f;
    for (engine::SceneObject* child : card.Children())
        if (const engine::RectTransform* r = RectOf(child))
            reach = std::max(reach, std::abs(r->AnchoredPosition().y) + 0.5f * r->SizeDelta().y);
    return reach;
}

}  // namespace

void ScreenLayout::Start() {
    if (_canvas) {
        if (_cards.empty())
            Collect(_canvas->Object(), [this](engine::SceneObject& o) {
                if (o.Name() == "Card" || o.Name() == "TutorialContent") _cards.push_back(&o);
            });
        Collect(_canvas->Object(), [this](engine::SceneObject& o) {
            if (auto* area = o.GetComponent<SafeArea>()) _safeAreas.push_back(area);
        });
    }
    for (engine::SceneObject* card : _cards) _cardReach.push_back(ReachOf(*card));
    Arrange();
}

void ScreenLayout::Arrange() {
    if (!_canvas) return;
    const engine::Input& input = GetScene().GetInput();
    const glm::vec2 screen = input.ScreenSize();
    const glm::vec4 insets = input.SafeInsets();
    if (screen == _screen && insets == _insets) return;
    _screen = screen;
    _insets = insets;
    _landscape = screen.x > screen.y;

    _canvas->SetReference(_landscape ? kLandscapeReference : engine::Canvas::ReferenceSize);
    _canvas->SetMinTouchSize(_minTouchPoints);
    // The safe areas first: what is placed on them is measured below.
    for (SafeArea* area : _safeAreas) area->Fit();
    ArrangeHud();
    FitCards();
    if (_fit) _fit->Fit(true);
    ArrangeStart();
}

ScreenEdges ScreenLayout::Covered() const {
    const engine::Input& input = GetScene().GetInput();
    const glm::vec2 screen = glm::max(input.ScreenSize(), glm::vec2(1.0f));
    const glm::vec4 in = input.SafeInsets();
    ScreenEdges edges{in.x / screen.x, in.y / screen.y, in.z / screen.x, in.w / screen.y};
    // On its side the HUD keeps to the top corners, beside the far end of the track; upright
    // it lays a band over the top, below which the way ahead must show.
    if (_landscape) return edges;
    for (engine::SceneObject* o : {_levelBar, _score ? &_score->Object() : nullptr, _feverSlot, _pauseButton})
        if (o) edges.top = std::max(edges.top, engine::RectTransform::ScreenRectOf(*o).max.y / screen.y);
    return edges;
}

void ScreenLayout::ArrangeHud() {
    if (!_landscape) {
        // One row at the top: the gauge, the level bar between, the pause button; the score under the bar.
        Put(_feverSlot, kTopLeft, kTopLeft, {30.0f, -25.0f}, 0.8f);
        Put(_levelBar, kTopCentre, kTopCentre, {0.0f, -45.0f}, 0.68f);
        Put(_pauseButton, kTopRight, kTopRight, {-30.0f, -25.0f});
        Resize(_pauseButton, {140.0f, 140.0f});
        Put(_score ? &_score->Object() : nullptr, kTopCentre, kTopCentre, {0.0f, -150.0f});
        Resize(_score ? &_score->Object() : nullptr, {560.0f, 120.0f});
        if (_score) _score->SetFontSize(104.0f);
        return;
    }
    // The top-left corner holds the level bar, the score under it and the gauge under that;
    // the pause button stands in the top-right corner.
    constexpr float kColumn = 940.0f * 0.55f;
    Put(_levelBar, kTopLeft, kTopLeft, {40.0f, -40.0f}, 0.55f);
    Put(_score ? &_score->Object() : nullptr, kTopLeft, kTopLeft, {40.0f, -125.0f});
    Resize(_score ? &_score->Object() : nullptr, {kColumn, 130.0f});
    if (_score) _score->SetFontSize(110.0f);
    Put(_feverSlot, kTopLeft, kTopLeft, {40.0f + 0.5f * kColumn - 0.5f * 180.0f * 0.8f, -265.0f}, 0.8f);
    Put(_pauseButton, kTopRight, kTopRight, {-40.0f, -40.0f});
    Resize(_pauseButton, {150.0f, 150.0f});
}

void ScreenLayout::ArrangeStart() {
    if (!_landscape) {
        Put(_title, kCentre, kCentre, {0.0f, 480.0f});
        Put(_tagline, kCentre, kCentre, {0.0f, 330.0f});
        Put(_levelText, kCentre, kCentre, {-230.0f, 200.0f});
        Put(_bestText, kCentre, kCentre, {230.0f, 200.0f});
    } else {
        // A line of words along the top leaves the middle to the track and the ball.
        Put(_title, kTopCentre, kTopCentre, {0.0f, -40.0f});
        Put(_tagline, kTopCentre, kTopCentre, {0.0f, -240.0f});
        Put(_levelText, kTopCentre, kTopCentre, {-230.0f, -340.0f});
        Put(_bestText, kTopCentre, kTopCentre, {230.0f, -340.0f});
    }
    // The start button stands just above the resting ball, on its own safe area.
    if (!_startButton || !_fit) return;
    const float scale = _canvas->ScaleFactor();
    const float ballTop = RestingBallTop(_fit->_settings, _fit->View()) * _screen.y / scale;
    Put(_startButton, kBottomCentre, kBottomCentre, {0.0f, ballTop + kAboveBall - _insets.w / scale});
}

void ScreenLayout::FitCards() {
    const float scale = _canvas->ScaleFactor();
    const float half = 0.5f * (_screen.y - _insets.y - _insets.w) / scale - kCardRoom;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        engine::SceneObject* card = _cards[i];
        const engine::RectTransform* rect = RectOf(card);
        if (!rect) continue;
        // A centred card keeps its offset; a piece covering its parent shrinks about the middle.
        const bool centred = rect->AnchorMin() == rect->AnchorMax();
        const float offset = centred ? std::abs(rect->AnchoredPosition().y) : 0.0f;
        const float reach = _cardReach[i];
        float s = 1.0f;
        if (_landscape && reach > 0.0f && offset + reach > half) s = std::max(0.3f, (half - offset) / reach);
        card->GetTransform().SetLocalScale(glm::vec3(s, s, 1.0f));
    }
}

}  // namespace app
