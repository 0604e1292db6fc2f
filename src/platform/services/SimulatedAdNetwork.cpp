// SPDX-License-Identifier: MIT
// A stand-in ad network for the desktop: timed loads and a full-screen rewarded video.
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

// Simulates rewarded videos with a load timer and a play timer, both run by Advance on the
// unscaled step. A key must be set before Initialise, and Initialise must run before a load can
// succeed. LoadRewardedVideo then starts the load timer, FinishLoad decides whether a video is
// ready, and ShowRewardedVideo uses it up. A video that plays long enough posts its reward, and
// CloseVideo posts its hiding.
std::string_view FillName(AdFill fill) {
    switch (fill) {
        case AdFill::Always:
            return "always";
        case AdFill::Never:
            return "never";
        case AdFill::Rate:
            return "rate";
    }
    return "always";
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(engine::Scene& scene, Settings settings)
    : _scene(scene), _settings(std::move(settings)), _random(_settings.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The overlay belongs to the scene, which is going away too; its button may already be gone.
    _overlay = {};
}

void SimulatedAdNetwork::SetOverlay(const AdOverlayView& view) {
    // The old button is unbound first, or it would go on calling CloseVideo and a button passed in
    // twice would be bound twice.
    if (_overlay.closeButton && _closeConnection) _overlay.closeButton->ClickEvent.Unsubscribe(_closeConnection);
    _overlay = view;
    _closeConnection = 0;
    if (_overlay.closeButton) _closeConnection = _overlay.closeButton->ClickEvent.Subscribe([this] { CloseVideo(); });
    if (_overlay.root) _overlay.root->SetActive(_showing);
}

void SimulatedAdNetwork::SetSdkKey(std::string_view key) {
    // The key is a secret of the account: only whether one was given is ever told.
    _hasKey = !key.empty();
    if (_hasKey) engine::Log::Info("Ad network: key set");
    else engine::Log::Warn("Ad network: no key set");
}

void SimulatedAdNetwork::Initialise() {
    if (!_hasKey) {
        engine::Log::Warn("Ad network: not started without a key; every load fails");
        return;
    }
    _initialised = true;
    std::string fill(FillName(_settings.fill));
    if (_settings.fill == AdFill::Rate) fill += " " + std::to_string(_settings.fillRate);
    engine::Log::Info("Ad network: started (simulated, fill " + fill + ")");
}

void SimulatedAdNetwork::SetEventListener(std::string_view objectName) { _listener = std::string(objectName); }

void SimulatedAdNetwork::Post(std::string_view event) {
    // Events raised while no listener is named are dropped, not kept for later.
    if (_listener.empty()) return;
    _scene.PostMessage(_listener, std::string(event));
}

void SimulatedAdNetwork::LoadRewardedVideo() {
    if (!_initialised) {
        Post("LOADREWARDEDFAILED");
        return;
    }
    // One video at a time: a video waiting to be shown, or one on its way, is enough.
    if (_ready || _loading) return;
    _loading = true;
    _loadTimeLeft = _settings.loadDelay;
}

void SimulatedAdNetwork::FinishLoad() {
    _loading = false;
    bool filled = false;
    switch (_settings.fill) {
        case AdFill::Always:
            filled = true;
            break;
        case AdFill::Never:
            filled = false;
            break;
        case AdFill::Rate:
            // The draw runs from 0 up to 1, so the strict comparison makes a rate of 0 fail every
            // load, while 0.25 fills about one in four.
            filled = std::uniform_real_distribution<float>(0.0f, 1.0f)(_random) < _settings.fillRate;
            break;
    }
    _ready = filled;
    Post(filled ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
}

void SimulatedAdNetwork::ShowRewardedVideo() {
    if (!_ready || _showing) return;
    // Showing uses the video up, so a new load may start while this one is still playing.
    _ready = false;
    _showing = true;
    _rewardApproved = false;
    _videoTimeLeft = _settings.videoLength;
    // No countdown reaches -1, so the first label is written even when the last video stopped at
    // the same second.
    _shownSeconds = -1;
    if (_overlay.root) _overlay.root->SetActive(true);
    ShowCountdown();
}

void SimulatedAdNetwork::ShowCountdown() {
    if (!_overlay.countdown) return;
    if (_rewardApproved) {
        _overlay.countdown->SetText("REWARD EARNED");
        return;
    }
    // The label changes once a second; the frames in between write nothing.
    const int seconds = static_cast<int>(std::ceil(std::max(_videoTimeLeft, 0.0f)));
    // Rounding up keeps 1 on the label until the time runs out: 4.2 seconds left reads 5, 0.2
    // reads 1.
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    _overlay.countdown->SetText("REWARD IN " + std::to_string(seconds));
}

void SimulatedAdNetwork::CloseVideo() {
    // This guard posts HIDDENREWARDED once per video, however often the close is asked for.
    if (!_showing) return;
    _showing = false;
    if (_overlay.root) _overlay.root->SetActive(false);
    Post("HIDDENREWARDED");
}

void SimulatedAdNetwork::Advance(float /*scaledStep*/, float unscaledStep) {
    if (_loading) {
        _loadTimeLeft -= unscaledStep;
        if (_loadTimeLeft <= 0.0f) FinishLoad();
    }
    if (!_showing) return;
    if (!_rewardApproved) {
        _videoTimeLeft -= unscaledStep;
        if (_videoTimeLeft > 0.0f) {
            ShowCountdown();
            return;
        }
        _rewardApproved = true;
        Post("REWARDAPPROVEDINFO" + _settings.rewardDetails);
        ShowCountdown();
        // Without a close button the wait is 0 and the video closes in this same step, its reward
        // posted before HIDDENREWARDED. With a button, a setting of 2 starts counting down on the
        // next step, and a negative one waits for a click.
        _closeTimeLeft = _overlay.closeButton ? _settings.closeAfterReward : 0.0f;
        if (_closeTimeLeft < 0.0f) return;
    } else if (_closeTimeLeft < 0.0f) {
        return;
    } else {
        _closeTimeLeft -= unscaledStep;
    }
    if (_closeTimeLeft <= 0.0f) CloseVideo();
}

void SimulatedAdNetwork::SetUserConsent(std::string_view consent) { _userConsent = std::string(consent); }

void SimulatedAdNetwork::SetIsAgeRestrictedUser(std::string_view restricted) {
    _ageRestrictedUser = std::string(restricted);
}

}  // namespace platform
