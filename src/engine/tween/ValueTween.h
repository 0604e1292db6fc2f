// SPDX-License-Identifier: MIT
// Tweens of one value (float, 3D vector, colour) through a getter and a setter.
#pragma once

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace engine {

// Drives a value of type T from its start to `end`. The setter is called on every update.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, const T& end, float duration)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {
        _duration = duration > 0.0f ? duration : 0.0f;
    }

    // Starts from this value instead of the one found when the tween starts.
    ValueTween& From(const T& start) {
        _start = start;
        _hasStart = true;
        return *this;
    }
    // Rotation angles (degrees): every axis turns the shorter way to its end.
    ValueTween& SetShortestAngles(bool shortest = true) {
        _shortestAngles = shortest;
        return *this;
    }

    // New start, end and duration; rewinds to the new start without playing or pausing.
    void ChangeValues(const T& start, const T& end, float duration) {
        _start = start;
        _end = end;
        _hasStart = true;
        _duration = duration > 0.0f ? duration : 0.0f;
        if (_shortestAngles) ShortenEnd();
        MarkStarted();
        Rewind();
    }
    // New end value; the start stays (taken again on the next start if never given).
    void ChangeEndValue(const T& end) { _end = end; }
    void ChangeStartValue(const T& start) {
        _start = start;
        _hasStart = true;
    }

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void CaptureStart() override {
        if (!_hasStart) _start = _get();
        if (_shortestAngles) ShortenEnd();
    }
    float SpeedDuration(float speed) const override { return speed > 0.0f ? Distance(_start, _end) / speed : 0.0f; }
    void ApplyProgress(float eased) override { _set(_start + (_end - _start) * eased); }

private:
    static float Distance(float a, float b) { return std::abs(b - a); }
    template <class V>
    static float Distance(const V& a, const V& b) {
        return glm::length(b - a);
    }
    static float Shorter(float from, float to) {
        float d = std::fmod(to - from, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        return from + d;
    }
    void ShortenEnd() {
        if constexpr (std::is_same_v<T, float>) {
            _end = Shorter(_start, _end);
        } else {
            for (int i = 0; i < T::length(); ++i) _end[i] = Shorter(_start[i], _end[i]);
        }
    }

    Getter _get;
    Setter _set;
    T _start{};
    T _end{};
    bool _hasStart = false;
    bool _shortestAngles = false;
};

using FloatTween = ValueTween<float>;
using Vec3Tween = ValueTween<glm::vec3>;
using ColorTween = ValueTween<glm::vec4>;

}  // namespace engine
