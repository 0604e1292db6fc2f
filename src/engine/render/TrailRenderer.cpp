// SPDX-License-Identifier: MIT
// Trail: a ring of recent world positions that age out.
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

glm::vec4 TrailRenderer::ColorAt(float relativeAge) const {
    return glm::mix(_startColor, _endColor, std::clamp(relativeAge, 0.0f, 1.0f));
}

float TrailRenderer::WidthAt(float relativeAge) const {
    return glm::mix(_startWidth, _endWidth, std::clamp(relativeAge, 0.0f, 1.0f));
}

void TrailRenderer::PushPoint(const glm::vec3& position) {
    if (_count == Capacity) {
        _first = (_first + 1) % Capacity;
        --_count;
    }
    _points[(_first + _count) % Capacity] = TrailPoint{position, _clock};
    ++_count;
}

void TrailRenderer::Simulate(float step) {
    _clock += step;
    while (_count > 0 && _clock - _points[_first].time > static_cast<double>(_time)) {
        _first = (_first + 1) % Capacity;
        --_count;
    }
    if (!_emitting) return;
    const glm::vec3 position = GetTransform().Position();
    if (_count == 0) {
        PushPoint(position);
        return;
    }
    // Standing still adds nothing, even with no minimum distance.
    const float moved = glm::distance(Point(_count - 1).position, position);
    if (moved > 0.0f && moved >= _minVertexDistance) PushPoint(position);
}

void TrailRenderer::OnEnable() {
    // An object that comes back (a pooled copy, a ball shown again) starts a fresh trail
    // instead of drawing a streak from where it vanished.
    Clear();
    if (RenderSystem* system = System()) system->Join(*this);
}

void TrailRenderer::OnDisable() {
    if (RenderSystem* system = System()) system->Leave(*this);
}

std::unique_ptr<Component> TrailRenderer::Clone() const {
    auto copy = std::make_unique<TrailRenderer>(*this);
    copy->Clear();
    copy->_clock = 0.0;
    return copy;
}

}  // namespace engine
