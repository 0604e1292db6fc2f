// SPDX-License-Identifier: MIT
// Placement of a scene object: local position, rotation and scale under its parent.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Local placement plus the cached world placement it implies.
// Euler angles are in degrees and follow one fixed order: a rotation is applied about
// z first, then x, then y (so yaw is the outermost turn).
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_owner; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);

    // World placement, derived from the parents'.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale ignoring shear (product of the scales up the hierarchy).
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    // Moves by a world-space offset.
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    // Grows whenever the world placement may have changed (own or a parent's change).
    std::uint64_t Version() const { return _version; }
    // Grows whenever any transform's version does: unchanged, no placement has changed.
    static std::uint64_t Changes() { return s_changes; }

    // Rotation from Euler angles in degrees (z, then x, then y) and back (each in [0, 360)).
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();

    static inline std::uint64_t s_changes = 0;

    SceneObject* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // Brings the world matrix and rotation up to date after a change here or above.
    void Refresh() const;

    // World placement, worked out when first asked for after a change here or above: a
    // piece standing still answers from these however often it is asked.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable bool _dirty = true;  // matrix, rotation and scale out of date (so too every child's)
    mutable bool _inverseDirty = true;   // the inverse matrix out of date
    std::uint64_t _version = 1;
};

}  // namespace engine
