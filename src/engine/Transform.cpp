// SPDX-License-Identifier: MIT
// Local and world placement with a lazily refreshed world matrix.
#include "engine/Transform.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace engine {

namespace {

// Local position, rotation and scale are the source here, and world values are caches worked out
// from them on demand. Setters store a local value and mark this transform and those below it
// dirty; the next world getter refreshes, parents first. World setters convert through the parent
// and then use the local setters. A clean transform therefore has only clean parents, and a dirty
// one only dirty descendants, which both MarkDirty and Refresh rely on.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float; this brings it back to 0
    // and keeps the range half open.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. ToEuler takes the matrix apart in this same order, so the
    // two must change together.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; with m[col][row]: R12 = -sin x, R02 / R22 give y, R10 / R11 give z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    float x, y, z;
    // The limit is reached about a quarter of a degree from vertical, where y and z turn about
    // nearly the same axis and can't be told apart.
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(-glm::clamp(r12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With z taken as 0 these two entries are sin y and cos y. Angles (90, 30, 10) come back
        // as (90, 20, 0), which is the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::MarkDirty() {
    ++s_changes;
    if (_dirty) {
        ++_version;
        return;  // everything below is dirty already
    }
    // Set before the walk down, and cleared again only by Refresh.
    _dirty = true;
    _inverseDirty = true;
    ++_version;
    for (SceneObject* child : _owner->Children()) child->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}

void Transform::Refresh() const {
    // Translation · rotation · scale, written out: the rotation's columns scaled, the
    // position as the last column. Every placement is affine, so the product with the
    // parent's matrix leaves out the terms of the bottom row (0, 0, 0, 1).
    glm::mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.0f);
    const SceneObject* parent = _owner->Parent();
    if (parent) {
        const Transform& p = parent->GetTransform();
        // Climbs until it meets a clean parent, so the matrix, rotation and scale read below are
        // current.
        if (p._dirty) p.Refresh();
        const glm::mat4& m = p._localToWorld;
        for (int c = 0; c < 3; ++c) _localToWorld[c] = m[0] * local[c][0] + m[1] * local[c][1] + m[2] * local[c][2];
        // The position has w = 1, which adds the parent's own position. A parent at x = 10 with
        // scale 2 puts a child at local x = 1 at 2 + 10 = 12.
        _localToWorld[3] = m[0] * local[3][0] + m[1] * local[3][1] + m[2] * local[3][2] + m[3];
        _rotation = p._rotation * _localRotation;
        _lossyScale = p._lossyScale * _localScale;
    } else {
        _localToWorld = local;
        _rotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
    // The inverse is left until WorldToLocal asks for it, as many refreshes never need it.
    _inverseDirty = true;
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) Refresh();
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    if (_dirty) Refresh();
    // Tested after the refresh, which sets this flag whenever it rebuilds the matrix.
    if (_inverseDirty) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseDirty = false;
    }
    return _worldToLocal;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    const SceneObject* parent = _owner->Parent();
    // Undoes the parent's scale as well: world x = 16 under a parent at x = 10 with scale 2 is
    // stored as 3.
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
    if (_dirty) Refresh();
    return _rotation;
}

void Transform::SetRotation(const glm::quat& q) {
    const SceneObject* parent = _owner->Parent();
    // Cancels the parent's turn on the left, matching the product in Refresh: yaw 120 under a
    // parent at yaw 90 is stored as 30.
    SetLocalRotation(parent ? glm::inverse(parent->GetTransform().Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const {
    if (_dirty) Refresh();
    return _lossyScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// Uses the rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

}  // namespace engine
