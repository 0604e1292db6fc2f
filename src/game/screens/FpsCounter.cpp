// SPDX-License-Identifier: MIT
// The content of the frame-rate panel: frames per second of real time.
#include "game/screens/FpsCounter.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace game {

void FpsCounter::OnEnable() {
    _frames = 0;
    _elapsed = 0.0f;
}

void FpsCounter::Tick() {
    ++_frames;
    _elapsed += GetTime().UnscaledDeltaTime();
    if (_elapsed < _refreshInterval || _elapsed <= 0.0f) return;
    const long rate = std::lround(static_cast<float>(_frames) / _elapsed);
    _shown = _label;
    _shown += std::to_string(rate);
    _text->SetText(_shown);
    _frames = 0;
    _elapsed = 0.0f;
}

}  // namespace game
