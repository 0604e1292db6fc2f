// SPDX-License-Identifier: MIT
// The round fever gauge on screen; its drain is the clock of fever mode.
#pragma once

#include <functional>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

// Shows the fever meter as a radial fill and, during fever mode, drains from full to
// empty; the drain's completion ends fever mode.
// Note: the drain runs on unscaled time, so it keeps going while the game slows down
// or stands still at the end of a level.
class CircularProgressBarController : public engine::Component {
public:
    // The radial fill: its fill amount is the gauge value, its colour the gauge colour
    // (set by the scene).
    engine::Image* _progressImage = nullptr;
    // The empty ring behind it, shown only while the gauge value is above 0 (set by the scene).
    engine::Image* _progressBg = nullptr;

    // Makes the one drain tween, paused, for every later fever to reuse.
    void Wake() override;

    // Shows progress (0..1) at once; the ring shows for any value above 0.
    void SetProgress(float progress);
    // (Re)starts the drain: the fill runs linearly from start to end over duration
    // seconds and then calls onComplete once. Restarting replaces the earlier callback.
    void SetProgress(float start, float end, float duration, std::function<void()> onComplete);
    // Stops a running drain where it is, without its callback; the next drain starts
    // afresh.
    void StopDrain();
    // Tints the gauge.
    void ChangeColor(const glm::vec4& color);

private:
    void InitTweener();

    engine::Tween _fillTweener;
};

}  // namespace game
