// SPDX-License-Identifier: MIT
// The HUD's view: the level bar with the current and next level numbers, and the live score.
#include "game/screens/ProgressPanel.h"

#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// How long the bar takes to cross its whole length, in seconds of scaled time.
constexpr float SecondsPerFullBar = 2.0f;
// The score's pop: how much it grows, and how long it takes to grow (and to shrink back).
constexpr float PopScale = 1.2f;
constexpr float PopDuration = 0.1f;
}  // namespace

void ProgressPanel::Start() {
    _bestScoreInSessionText->SetText({});
    _currentLevelBox->SetColor(_fillImage->Color());
}

void ProgressPanel::UpdateProgressBar(float endValue) {
    const float current = _currentProgressSlider->Value();
    const float duration = (endValue - current) * SecondsPerFullBar;
    if (!_progressBarUpdateTween.IsActive()) {
        engine::Slider* bar = _currentProgressSlider;
        _progressBarUpdateTween = engine::Tweens::Of(GetScene())
                                      .Float([bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); },
                                             endValue, duration)
                                      .From(current)
                                      .SetAutoKill(false)
                                      .SetTarget(Object());
        return;
    }
    // Each row restarts the glide from where the bar is, so it never jumps.
    _progressBarUpdateTween.ChangeValues(current, endValue, duration).Restart();
}

void ProgressPanel::ResetCurrentProgressSlider() {
    _progressBarUpdateTween.Pause();
    _currentProgressSlider->SetValue(0.0f);
}

void ProgressPanel::UpdateCurrentLevelText(int currentLevelIndex) {
    _currentLevelText->SetText(std::to_string(currentLevelIndex + 1));
    _nextLevelText->SetText(std::to_string(currentLevelIndex + 2));
}

void ProgressPanel::UpdateBestScoreInSession(int currentBestScoreInSession) {
    if (currentBestScoreInSession == _oldBestScoreInSession) return;
    _oldBestScoreInSession = currentBestScoreInSession;
    _bestScoreInSessionText->SetText(std::to_string(currentBestScoreInSession));

    if (_scaleUpTween.IsActive()) {
        _scaleUpTween.Restart();
        return;
    }
    engine::Transform& text = _bestScoreInSessionText->GetTransform();
    // Grows for one loop and shrinks back for the second.
    _scaleUpTween = engine::Tweens::Of(GetScene())
                        .Scale(text, PopScale * text.LocalScale().y, PopDuration)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetAutoKill(false);
}

void ProgressPanel::ResetBestScoreInSessionText() {
    _oldBestScoreInSession = 0;
    _bestScoreInSessionText->SetText("0");
}

void ProgressPanel::ResetBestProgressSlider() { _bestProgressSlider->SetValue(0.0f); }

void ProgressPanel::BestProgressUpdated(int bestProgress, int levelLength) {
    if (bestProgress <= 0) return;
    _bestProgressSlider->Object().SetActive(true);
    _bestProgressSlider->SetValue(static_cast<float>(bestProgress) / static_cast<float>(levelLength));
}

}  // namespace game
