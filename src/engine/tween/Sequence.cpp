// SPDX-License-Identifier: MIT
// Sequence handles: building the timeline.
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenData.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Builds a timeline by forwarding tweens and pauses to the tween system, which lays the steps out.
// A dead handle or another kind of tween is ignored; both calls return the handle for chaining.
Sequence& Sequence::Append(Tween tween) {
    TweenData* self = Data();
    if (self && self->kind == TweenKind::Sequence) _system->Append(_slot, &tween, 0.0f);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenData* self = Data();
    if (self && self->kind == TweenKind::Sequence)
        _system->Append(_slot, nullptr, seconds > 0.0f ? seconds : 0.0f);
    return *this;
}

}  // namespace engine
