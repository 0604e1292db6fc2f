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

void ScorePopups::Start() {
    _scoreConnection = _scoreManager->UpdateScoreEvent.Subscribe([this](int score) { OnScore(score); });
    for (std::size_t i = 0; i < PopupCount; ++i) {
        _baseY[i] = _popups[i]->Object().GetComponent<engine::RectTransform>()->AnchoredPosition().y;
        _popups[i]->SetText({});
        _ages[i] = _lifetime;
    }
    _label = _multiplier->GetText();
    _multiplier->SetText({});
}

void ScorePopups::OnDestroy() {
    if (_scoreConnection != 0) _scoreManager->UpdateScoreEvent.Unsubscribe(_scoreConnection);
}

const std::string& ScorePopups::PopupText(std::size_t i) const {
    return _popups[i]->GetText();
}

bool ScorePopups::MultiplierShown() const { return !_multiplier->GetText().empty(); }

void ScorePopups::OnScore(int score) {
    const int gain = score - _lastScore;
    _lastScore = score;
    // A new run or level clears the score: nothing to show.
    if (gain <= 0) return;
    // Close on the last gain: add to the riser that shows it.
    const bool merge = _newest < PopupCount && !_popups[_newest]->GetText().empty() && _ages[_newest] < _gap;
    if (merge) {
        _newestGain += gain;
    } else {
        _newest = _next;
        _next = (_next + 1) % PopupCount;
        _newestGain = gain;
        _ages[_newest] = 0.0f;
    }
    char digits[16] = {'+'};
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, _newestGain).ptr;
    engine::Text& popup = *_popups[_newest];
    popup.SetText(std::string(digits, end));
}

void ScorePopups::Tick() {
    const float step = GetTime().UnscaledDeltaTime();
    for (std::size_t i = 0; i < PopupCount; ++i) {
        // A riser that is down has no text; the pieces stay active, so that a steady
        // frame changes no object's state.
        engine::SceneObject& object = _popups[i]->Object();
        if (_popups[i]->GetText().empty()) continue;
        _ages[i] += step;
        const float t = std::min(1.0f, _ages[i] / _lifetime);
        if (t >= 1.0f) {
            _popups[i]->SetText({});
            continue;
        }
        auto& rect = *object.GetComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, _baseY[i] + _rise * t * (2.0f - t)});
        glm::vec4 color = _popups[i]->Color();
        color.a = 1.0f - t * t;
        _popups[i]->SetColor(color);
    }
    const bool doubled = _feverManager->IsFeverOn();
    if (_multiplier->GetText().empty() == doubled) _multiplier->SetText(doubled ? _label : std::string{});
}

}  // namespace app
