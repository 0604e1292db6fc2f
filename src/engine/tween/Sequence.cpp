// SPDX-License-Identifier: MIT
// Sequence timeline: each update drives the tweens whose span the time swept over.
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() { _ease = Ease::Linear; }

void Sequence::Place(float at, std::shared_ptr<Tween> tween) {
    if (!tween || tween->_loops < 0) return;  // an endless tween has no end to sequence
    tween->_inSequence = true;
    tween->_playing = true;
    _items.push_back(Item{tween, at});
    _duration = std::max(_duration, at + tween->FullDuration());
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    _lastStart = _duration;
    Place(_duration, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0.0f) _duration += seconds;
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    Place(_lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
    Place(std::max(0.0f, at), std::move(tween));
    return *this;
}

void Sequence::ApplyProgress(float eased) {
    const float t = eased * _duration;
    const float from = _applied ? _previousTime : 0.0f;
    _applied = true;
    // Going forwards, drive the tweens in order; going back (yoyo, restart), in reverse,
    // so that the earliest tween of a property has the last word at the start.
    if (t >= from) {
        for (const Item& item : _items) {
            const float end = item.offset + item.tween->FullDuration();
            if (item.offset <= t && end >= from) item.tween->GotoTime(std::clamp(t - item.offset, 0.0f, end - item.offset));
        }
    } else {
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            const float end = it->offset + it->tween->FullDuration();
            if (it->offset <= from && end >= t) it->tween->GotoTime(std::clamp(t - it->offset, 0.0f, end - it->offset));
        }
    }
    _previousTime = t;
}

bool Sequence::Drives(const SceneObject* object) const {
    if (Target() == object) return true;
    return std::any_of(_items.begin(), _items.end(), [object](const Item& i) { return i.tween->Drives(object); });
}

}  // namespace engine
