// SPDX-License-Identifier: MIT
// Advancing the scene's clocks at the start of a frame.
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realStep) {
    ++_frameCount;
    _timeScale = _pendingTimeScale;
    _unscaledDeltaTime = std::clamp(realStep, 0.0f, _maximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
}

}  // namespace engine
