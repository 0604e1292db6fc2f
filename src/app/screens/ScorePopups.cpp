// SPDX-License-Identifier: MIT
// Rising score gains and the fever's mark.
#include "app/screens/ScorePopups.h"

#include <algorithm>
#include <charconv>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/fever/FeverManager.h"
#include "game/screens/ScoreManager.h"

namespace app {

namespace {

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

void ScorePopups::Start() {
    _scoreConnection = _scoreManager->UpdateScoreEvent.Subscribe([this](int score) { OnScore(score); });
    for (std::size_t i = 0; i < PopupCount; ++i) {
        _baseY[i] = _popups[i]->Object().GetComponent<engine::RectTransform>()->AnchoredPosition().y;
        _popups[i]->Object().SetActive(false);
        _ages[i] = _lifetime;
    }
    _multiplier->Object().SetActive(false);
}

void ScorePopups::OnDestroy() {
    if (_scoreConnection != 0) _scoreManager->UpdateScoreEvent.Unsubscribe(_scoreConnection);
}

const std::string& ScorePopups::PopupText(std::size_t i) const {
    return _popups[i]->Object().ActiveSelf() ? _popups[i]->GetText() : Empty();
}

void ScorePopups::OnScore(int score) {
    const int gain = score - _lastScore;
    _lastScore = score;
    // A new run or level clears the score: nothing to show.
    if (gain <= 0) return;
    char digits[16] = {'+'};
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, gain).ptr;
    engine::Text& popup = *_popups[_next];
    popup.SetText(std::string(digits, end));
    popup.Object().SetActive(true);
    _ages[_next] = 0.0f;
    _next = (_next + 1) % PopupCount;
}

void ScorePopups::Tick() {
    const float step = GetTime().UnscaledDeltaTime();
    for (std::size_t i = 0; i < PopupCount; ++i) {
        engine::SceneObject& object = _popups[i]->Object();
        if (!object.ActiveSelf()) continue;
        _ages[i] += step;
        const float t = std::min(1.0f, _ages[i] / _lifetime);
        if (t >= 1.0f) {
            object.SetActive(false);
            continue;
        }
        auto& rect = *object.GetComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, _baseY[i] + _rise * t * (2.0f - t)});
        glm::vec4 color = _popups[i]->Color();
        color.a = 1.0f - t * t;
        _popups[i]->SetColor(color);
    }
    const bool doubled = _feverManager->IsFeverOn();
    if (_multiplier->Object().ActiveSelf() != doubled) _multiplier->Object().SetActive(doubled);
}

}  // namespace app
