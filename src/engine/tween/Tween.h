// SPDX-License-Identifier: MIT
// Handle to one tween (or sequence): settings, play control and change of values.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
class TweenSystem;
struct TweenData;

// How a tween with several loops plays them.
enum class LoopType {
    // Every loop jumps back to the start and plays forwards again.
    Restart,
    // Every second loop plays backwards along the same eased curve (2 loops: there and back).
    Yoyo,
};

// A small copyable handle to a tween made by TweenSystem. Every call on a handle whose
// tween has been killed (or was never made) does nothing and reads as inactive, so a
// kept handle is always safe to use.
// Note: a tween plays at once unless paused right after creation (before the frame's
// tween step); it is killed when it completes unless auto-kill is off. With auto-kill off
// it lives until Kill() or until its target object is destroyed.
// Note: start values are read from the target when the tween first updates, after its
// delay, unless From() gave them.
// Note: a tween appended to a sequence is driven by that sequence; its own play controls
// (Pause, Play, Restart, Kill, Change...) then do nothing; control the sequence instead.
class Tween {
public:
    // An empty handle (inactive).
    Tween() = default;

    // Not killed.
    bool IsActive() const;
    // Active, playing and not complete.
    bool IsPlaying() const;
    // Reached its end after the last loop (only visible with auto-kill off).
    bool IsComplete() const;
    // Seconds of one loop; for a speed-based tween known once it has started.
    float Duration() const;
    // Seconds played since the start, all loops, without the delay.
    float Elapsed() const;
    // Loops played to their end so far.
    int CompletedLoops() const;

    // Easing of each loop (default OutQuad for a tween, Linear for a sequence).
    Tween& SetEase(Ease ease);
    // Number of loops, -1 for endless (never completes); values below 1 other than -1 mean 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds to wait before the first update; waited again on Restart().
    Tween& SetDelay(float seconds);
    // Reads the duration given at creation as a speed in units (or degrees) per second;
    // the duration becomes |change| / speed when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    // Advances by real time, whatever the time scale (the game's frozen-time animations).
    Tween& SetUnscaled(bool unscaled = true);
    // Off: the tween stays alive after completing and can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // Ties the tween's life to an object: it is killed quietly when that object is
    // destroyed. Transform tweens are tied to their transform's object already.
    Tween& SetTarget(SceneObject& target);
    // Explicit start values (instead of reading the target when the tween starts).
    Tween& From(float start);
    Tween& From(const glm::vec3& start);
    Tween& From(const glm::vec4& start);
    // Called after every update of the value, inside the tween step.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once after the last loop, inside the tween step; replaces any earlier one.
    Tween& OnComplete(std::function<void()> callback);

    // Stops where it is.
    Tween& Pause();
    // Goes on from where it stopped; does nothing to a completed tween (use Restart()).
    Tween& Play();
    // Rewinds to the start (and the delay), applies the start values at once and plays.
    Tween& Restart();
    // Stops for good without calling the completion callback; the handle goes inactive.
    void Kill();

    // New start, end and duration; rewinds to the start without playing or pausing it and
    // applies the new start value. For a speed-based tween the duration is the speed.
    Tween& ChangeValues(float start, float end, float duration);
    Tween& ChangeValues(const glm::vec3& start, const glm::vec3& end, float duration);
    Tween& ChangeValues(const glm::vec4& start, const glm::vec4& end, float duration);
    // New end (and duration, if not negative); rewinds like ChangeValues. A start given with
    // From() or ChangeValues() stays; one read from the target is read again when the tween
    // next starts (so a kept glide sets out from wherever the target is by then).
    Tween& ChangeEndValue(float end, float duration = -1.0f);
    Tween& ChangeEndValue(const glm::vec3& end, float duration = -1.0f);
    Tween& ChangeEndValue(const glm::vec4& end, float duration = -1.0f);

    // Same tween (both empty, or the same live tween).
    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
        : _system(system), _slot(slot), _generation(generation) {}
    // The live tween behind this handle, or nullptr.
    TweenData* Data() const;
    // Live and not driven by a sequence (so its own controls apply).
    TweenData* Root() const;

    TweenSystem* _system = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
