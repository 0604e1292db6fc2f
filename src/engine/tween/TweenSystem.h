// SPDX-License-Identifier: MIT
// The tweening module: makes tweens and sequences and advances them at frame step 9.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/SceneSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
struct TweenData;
enum class TweenKind;

// Owns every tween of a scene. Add it with `scene.AddSystem(std::make_unique<TweenSystem>())`
// and reach it with `Tweens::Of(scene)`. Each frame (step 9) scaled tweens advance by the
// scaled step and unscaled ones by the real step, in creation order; their update and
// completion callbacks run inside that step. A tween made during the step starts moving
// on the next frame.
// Note: tweens of a transform are killed quietly when its object is destroyed; an
// inactive object keeps tweening.
// Note: a steady frame allocates nothing; keep tweens that repeat (auto-kill off) and
// restart or change them rather than making new ones.
class TweenSystem final : public SceneSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The scene's tween system, or nullptr if it has none.
    static TweenSystem* Of(const Scene& scene);

    // A float read and written through the two functions (a time scale, a bar's value).
    Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end,
                float duration);
    // An image's fill amount (0..1), read and written through the two functions.
    Tween FillAmount(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration);
    // An RGBA colour read and written through the two functions (a material's colour, a
    // camera's background, an image's tint).
    Tween Colour(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                 const glm::vec4& end, float duration);

    // World position; the single-axis forms change only that axis and leave the other two
    // as they are at each update.
    Tween Move(Transform& transform, const glm::vec3& end, float duration);
    Tween MoveX(Transform& transform, float end, float duration);
    Tween MoveY(Transform& transform, float end, float duration);
    Tween MoveZ(Transform& transform, float end, float duration);
    // Local position, likewise.
    Tween LocalMove(Transform& transform, const glm::vec3& end, float duration);
    Tween LocalMoveX(Transform& transform, float end, float duration);
    Tween LocalMoveY(Transform& transform, float end, float duration);
    Tween LocalMoveZ(Transform& transform, float end, float duration);
    // Local scale (a uniform end scale with the float form).
    Tween Scale(Transform& transform, const glm::vec3& end, float duration);
    Tween Scale(Transform& transform, float end, float duration);
    // Local Euler angles in degrees, each axis going the shorter way round.
    Tween LocalRotate(Transform& transform, const glm::vec3& endDegrees, float duration);
    // A springy pop of the local scale: grows by `punch`, swings `swings` half-waves with
    // shrinking size and settles back on the start scale. Linear unless eased otherwise.
    Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int swings = 3);

    // An empty sequence; append tweens and intervals right after making it.
    Sequence CreateSequence();

    // Kills every tween tied to the object (no completion callbacks); returns how many
    // outer tweens or sequences went.
    int KillTweensOf(const SceneObject& object);
    // Kills every tween.
    void KillAll();
    // Tweens and sequences alive, the steps inside sequences included.
    std::size_t ActiveCount() const;

    void Advance(float scaledStep, float unscaledStep) override;
    void OnObjectDestroyed(SceneObject& object) override;

private:
    friend class Tween;
    friend class Sequence;

    TweenData* Find(std::uint32_t slot, std::uint32_t generation) const;
    Tween Make(TweenData*& out);
    Tween MakeTransform(Transform& transform, TweenKind kind, unsigned axes, const glm::vec3& end,
                        float duration);
    void KillData(TweenData& data);
    void Collect();
    bool Targets(const TweenData& data, const SceneObject& object) const;

    void AdvanceRoot(TweenData& data, float step);
    void StartValues(TweenData& data);
    void Rebase(TweenData& data);
    void Layout(TweenData& sequence);
    void ApplyAt(TweenData& data, double position);
    void ApplyValue(TweenData& data, float progress);
    void ApplySequence(TweenData& sequence, long long loop, float local);
    void MoveChildren(TweenData& sequence, float from, float to, bool forward, bool quiet);
    void GotoChild(TweenData& child, float local, bool forward, bool quiet);
    void Rewind(TweenData& data);
    void Append(std::uint32_t sequenceSlot, const Tween* child, float interval);

    std::vector<std::unique_ptr<TweenData>> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _roots;  // outer tweens in creation order
    bool _needsCollect = false;
};

}  // namespace engine
