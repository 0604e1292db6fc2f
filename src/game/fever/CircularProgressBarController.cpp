// SPDX-License-Identifier: MIT
// The round fever gauge on screen; its drain is the clock of fever mode.
#include "game/fever/CircularProgressBarController.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void CircularProgressBarController::Wake() { InitTweener(); }

void CircularProgressBarController::InitTweener() {
    engine::Image* image = _progressImage;
    _fillTweener = engine::Tweens::Of(GetScene()).FillAmount([image] { return image->FillAmount(); },
                                                             [image](float v) { image->SetFillAmount(v); }, 0.0f, 3.0f);
    _fillTweener.SetEase(engine::Ease::Linear).SetUnscaled().SetAutoKill(false).SetTarget(image->Object()).Pause();
}

void CircularProgressBarController::SetProgress(float progress) {
    _progressImage->SetFillAmount(progress);
    _progressBg->SetEnabled(progress > 0.0f);
}

void CircularProgressBarController::SetProgress(float start, float end, float duration,
                                                std::function<void()> onComplete) {
    _fillTweener.ChangeValues(start, end, duration);
    _fillTweener.Play();
    _fillTweener.OnComplete(std::move(onComplete));
}

// Paused, not killed: the one tween serves every fever. Its callback stays until the next
// drain replaces it (this may run inside that very callback), but a paused tween never
// completes.
void CircularProgressBarController::StopDrain() { _fillTweener.Pause(); }

void CircularProgressBarController::ChangeColor(const glm::vec4& color) { _progressImage->SetColor(color); }

}  // namespace game
