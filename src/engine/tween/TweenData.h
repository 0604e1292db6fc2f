// SPDX-License-Identifier: MIT
// Inside of one tween or sequence as the tween system keeps it (not for game code).
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class SceneObject;
class Transform;

// What a tween writes.
enum class TweenKind {
    Float,
    Colour,
    Position,
    LocalPosition,
    LocalScale,
    LocalRotation,
    Sequence,
};

// One step of a sequence's timeline: a tween (slot) or a pause (no slot).
struct SequenceItem {
    static constexpr std::uint32_t NoSlot = 0xffffffffu;
    std::uint32_t slot = NoSlot;
    float interval = 0.0f;  // length of a pause
    float start = 0.0f;     // place on the timeline, set when the sequence lays it out
    float span = 0.0f;
};

// Settings and run-time state of one tween; slots are reused once a killed tween is
// collected, and the generation tells old handles apart.
struct TweenData {
    static constexpr std::uint32_t NoParent = 0xffffffffu;

    std::uint32_t generation = 1;
    bool alive = false;
    bool listedFree = false;

    // What is written and how
    TweenKind kind = TweenKind::Float;
    unsigned axes = 0b111u;  // components of a transform vector this tween writes
    bool punch = false;
    int swings = 3;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<glm::vec4()> getColour;
    std::function<void(const glm::vec4&)> setColour;
    Transform* transform = nullptr;
    const SceneObject* target = nullptr;
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};
    glm::vec4 change{0.0f};
    bool hasStart = false;
    bool started = false;

    // Timing
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0.0f;
    float amount = 0.0f;    // duration as given (a speed when speed-based)
    float duration = 0.0f;  // seconds of one loop
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;

    // Play state
    bool playing = true;
    bool complete = false;
    double delayElapsed = 0.0;
    double position = 0.0;
    std::uint32_t rewinds = 0;  // grows on every rewind, so a callback's restart is noticed

    // Sequences
    std::uint32_t parent = NoParent;
    std::vector<SequenceItem> items;
    long long lastLoop = 0;
    float lastLocal = 0.0f;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace engine
