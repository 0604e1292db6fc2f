// SPDX-License-Identifier: MIT
// Tween timing: delay, loops, yoyo, completion and the restart controls.
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (speedBased && !_speedBased) _speed = _duration;
    _speedBased = speedBased;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const SceneObject* target) {
    _target = target;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

float Tween::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _delay + _duration * static_cast<float>(_loops);
}

void Tween::Play() {
    if (_killed || _complete) return;
    _playing = true;
}

void Tween::Pause() { _playing = false; }

void Tween::ApplyStart() {
    if (!_started) {
        _started = true;
        CaptureStart();
        if (_speedBased) _duration = SpeedDuration(_speed);
    }
    ApplyProgress(EaseValue(_ease, 0.0f));
}

void Tween::Restart() {
    if (_killed) return;
    _elapsed = 0.0f;
    _complete = false;
    ApplyStart();
    _playing = true;
}

void Tween::Rewind() {
    if (_killed) return;
    _elapsed = 0.0f;
    _complete = false;
    if (_started) ApplyProgress(EaseValue(_ease, 0.0f));
}

void Tween::Complete() {
    if (_killed || _complete || _loops < 0) return;
    GotoTime(FullDuration());
}

void Tween::Kill() {
    _killed = true;
    _playing = false;
}

void Tween::Advance(float step) {
    if (_killed || !_playing || _complete) return;
    GotoTime(_elapsed + step);
}

void Tween::GotoTime(float elapsed) {
    if (_killed) return;
    _elapsed = elapsed;
    if (elapsed < _delay) return;
    if (!_started) {
        _started = true;
        CaptureStart();
        if (_speedBased) _duration = SpeedDuration(_speed);
    }

    // Which loop we are in, and how far along it.
    const float local = elapsed - _delay;
    bool finished = false;
    int loop = 0;
    float progress = 1.0f;
    if (_duration <= 0.0f) {
        finished = _loops >= 0;
        loop = _loops > 0 ? _loops - 1 : 0;
    } else if (_loops >= 0 && local >= _duration * static_cast<float>(_loops)) {
        finished = true;
        loop = _loops - 1;
    } else {
        loop = static_cast<int>(std::floor(local / _duration));
        progress = (local - static_cast<float>(loop) * _duration) / _duration;
    }
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;

    ApplyProgress(EaseValue(_ease, progress));
    if (_onUpdate) _onUpdate();
    if (!finished) {
        _complete = false;
        return;
    }
    if (_complete || _killed) return;
    _complete = true;
    if (!_inSequence) _playing = false;
    if (_onComplete) _onComplete();
    if (_autoKill && !_inSequence && _complete) Kill();
}

}  // namespace engine
