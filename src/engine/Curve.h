// SPDX-License-Identifier: MIT
// Keyed curves: a value over time through Hermite segments between keys.
#pragma once

#include <vector>

namespace engine {

// One key of a curve: where it sits and how steeply it leaves and enters.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve of keys sorted by time. Outside the keys it holds the end values; one key is
// a constant; no key gives 0.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
