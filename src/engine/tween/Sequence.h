// SPDX-License-Identifier: MIT
// Handle to a sequence: tweens and pauses played end to end on one timeline.
#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// A tween whose timeline is built from other tweens and intervals placed end to end.
// Loops, delay, easing (Linear by default, over the whole timeline), time kind and the
// play controls work as for any tween; restarting or looping rewinds every step.
// Note: each appended tween reads its start values when the sequence first reaches it,
// and keeps them for later loops and restarts. Its delay and loops count into its length
// (endless loops count as one); a speed-based setting is ignored inside a sequence.
class Sequence : public Tween {
public:
    // An empty handle (inactive).
    Sequence() = default;

    // Places the tween at the current end of the timeline; the sequence now drives it.
    // A tween that already belongs to a sequence, or the sequence itself, is refused.
    Sequence& Append(Tween tween);
    // Places a pause of that many seconds at the current end of the timeline.
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenSystem;
    using Tween::Tween;
};

}  // namespace engine
