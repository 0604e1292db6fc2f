// SPDX-License-Identifier: MIT
// The ball's side of fever mode: its tint, its fever sparks and its warning flicker.
#include "game/fever/BallFeverModeController.h"

#include "engine/render/ParticleSystem.h"
#include "game/ball/PlayerViewController.h"
#include "game/fever/FeverManager.h"

namespace game {

void BallFeverModeController::Start() {
    _emissionModule = _particleSystem;
    _feverManager->FeverModeStartDeltaEvent.Subscribe([this](float progress) { OnFeverModeStartDelta(progress); });
    _feverManager->FeverModeStartEvent.Subscribe([this] { OnFeverModeStart(); });
    _feverManager->FeverModeEndEvent.Subscribe([this] { OnFeverModeEnd(); });
    _feverManager->FeverModeEndDeltaEvent.Subscribe([this](float waitTime) { OnFeverModeEndDelta(waitTime); });
}

void BallFeverModeController::OnFeverModeStartDelta(float progress) {
    if (progress > 0.0f) {
        _playerViewController->SetFeverFactor(progress);
    } else {
        Reset();
    }
}

void BallFeverModeController::OnFeverModeStart() {
    // Sparks still living out from the last fever carry on instead of restarting.
    if (!_particleSystem->IsPlaying()) {
        _particleSystem->Clear();
        _particleSystem->Play();
    }
    _emissionModule->SetRateOverTimeMultiplier(FeverEmissionMultiplier);
    _playerViewController->SetFeverFactor(1.0f);
}

void BallFeverModeController::OnFeverModeEndDelta(float waitTime) { _blinkRoutine = StartRoutine(Blink(waitTime)); }

void BallFeverModeController::OnFeverModeEnd() {
    // Fever mode may end before the flicker has run out (finish line, restart); a ball
    // that went on flickering in its base colour would look like fever mode again.
    if (_blinkRoutine != 0) {
        StopRoutine(_blinkRoutine);
        _blinkRoutine = 0;
    }
    Reset();
}

engine::Routine BallFeverModeController::Blink(float waitTime) {
    const float half = waitTime / 6.0f;
    for (int i = 0; i < 3; ++i) {
        if (_steady) {
            // The same wait, without the flashes of the ball's colour.
            co_await engine::WaitForSeconds{2.0f * half};
            continue;
        }
        _playerViewController->SetFeverFactor(0.0f);
        _emissionModule->SetRateOverTimeMultiplier(BlinkOffEmissionMultiplier);
        co_await engine::WaitForSeconds{half};
        _playerViewController->SetFeverFactor(1.0f);
        _emissionModule->SetRateOverTimeMultiplier(BlinkOnEmissionMultiplier);
        co_await engine::WaitForSeconds{half};
    }
    _emissionModule->SetRateOverTimeMultiplier(0.0f);
    _blinkRoutine = 0;
}

void BallFeverModeController::Reset() {
    _playerViewController->SetFeverFactor(0.0f);
    // Sparks already in the air live out.
    _particleSystem->Stop(engine::ParticleStopBehavior::StopEmitting);
}

}  // namespace game
