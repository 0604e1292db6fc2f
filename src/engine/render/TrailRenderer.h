// SPDX-License-Identifier: MIT
// A ribbon left behind a moving object: its recent world positions, fading with age.
#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/RenderComponent.h"

namespace engine {

// One recorded position of a trail.
struct TrailPoint {
    glm::vec3 position;
    // The trail's own clock (seconds) when the point was recorded.
    double time;
};

// Records where its object has been during the last Time() seconds, in a ring of fixed
// capacity, so the backend can draw a ribbon from the oldest point to the object. Colour
// and width run from the start values at the object to the end values at the oldest end.
// Note: the trail's clock runs on scaled time, so a frozen game freezes the trail too;
// points are recorded by the render system after the frame's ticks and routines.
class TrailRenderer : public RenderComponent {
public:
    // Most points a trail keeps; older points make way for new ones.
    static constexpr std::size_t Capacity = 128;

    TrailRenderer() = default;

    // Colour at the object end and at the oldest end, RGBA in 0..1.
    const glm::vec4& StartColor() const { return _startColor; }
    void SetStartColor(const glm::vec4& color) { _startColor = color; }
    const glm::vec4& EndColor() const { return _endColor; }
    void SetEndColor(const glm::vec4& color) { _endColor = color; }

    // Width at the object end and at the oldest end, in world units.
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    // Sets both widths.
    void SetWidth(float width) { _startWidth = _endWidth = width; }

    // How long a point stays, in seconds (scaled time).
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }

    // Smallest distance the object must move before a new point is recorded.
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

    // While false no new points are recorded; recorded ones still age away.
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }

    // Forgets every recorded point at once (the trail is empty until the object moves on).
    void Clear();

    // Recorded points, 0 = oldest.
    std::size_t PointCount() const { return _count; }
    const TrailPoint& Point(std::size_t i) const { return _points[(_first + i) % Capacity]; }
    // Seconds since point i was recorded.
    float Age(std::size_t i) const { return static_cast<float>(_clock - Point(i).time); }
    // Colour and width at a relative age: 0 at the object, 1 at Time() seconds old.
    glm::vec4 ColorAt(float relativeAge) const;
    float WidthAt(float relativeAge) const;

    // Advances the trail's clock by `step` seconds: drops points older than Time() and
    // records the object's world position if it moved far enough. Called by the render
    // system every frame; tests may call it directly.
    void Simulate(float step);

    // Enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
    // Copies the settings; the copy starts with no points.
    std::unique_ptr<Component> Clone() const override;

private:
    void PushPoint(const glm::vec3& position);

    glm::vec4 _startColor{1.0f};
    glm::vec4 _endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float _startWidth = 0.5f;
    float _endWidth = 0.0f;
    float _time = 0.5f;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    std::array<TrailPoint, Capacity> _points{};
    std::size_t _first = 0;
    std::size_t _count = 0;
    double _clock = 0.0;
};

}  // namespace engine
