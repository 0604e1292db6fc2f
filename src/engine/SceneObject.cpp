// SPDX-License-Identifier: MIT
// Scene objects: hierarchy changes and the active flags that follow them.
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

// Hierarchy edits here keep three things in step: the links between parent and child, the cached
// world placement and the active flags. Changes to the flags start in SetActive or SetParent and
// run down through RefreshActive, which reports this object and its components to the scene before
// it goes on to the children.
SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
    _name = std::move(name);
    ++_scene->_namesVersion;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before Register, so the scene receives a component that already knows its object.
    c._object = this;
    _components.push_back(std::move(component));
    _scene->Register(c);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // Children read only this flag from above, so if it stays the same nothing below can change.
    // Switching an object on under an inactive parent ends here.
    if (now == _activeInHierarchy || _destroyed) return;
    _activeInHierarchy = now;
    if (!now) _scene->Deactivated(*this);
    // Hooks may add components or children; walk by index.
    for (std::size_t i = 0; i < _components.size(); ++i) _scene->RefreshLive(*_components[i]);
    // Passes the field rather than the local value, as a hook may have switched this object again.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive(_activeInHierarchy);
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = _parent; p; p = p->_parent)
        if (p == &other) return true;
    return false;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : _children) {
        if (child->_name == name) return child;
        if (SceneObject* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    // Going under itself or a descendant would close a loop, and walks up the parents would never
    // end.
    if (parent == _parent || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // Read before relinking; afterwards these would be worked out against the new parent.
    const glm::vec3 worldPosition = _transform.Position();
    const glm::quat worldRotation = _transform.Rotation();
    const glm::vec3 worldScale = _transform.LossyScale();

    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    _transform._dirty = false;  // force the mark to reach the children
    _transform.MarkDirty();

    if (keepWorld) {
        if (_parent) {
            const Transform& pt = _parent->GetTransform();
            const glm::vec3 ps = pt.LossyScale();
            // World scale 6 under parent scale 2 gives local 3; a zero parent scale keeps the
            // world value.
            auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
            _transform._localPosition = pt.InverseTransformPoint(worldPosition);
            _transform._localRotation = glm::normalize(glm::inverse(pt.Rotation()) * worldRotation);
            _transform._localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                                      safeDiv(worldScale.z, ps.z)};
        } else {
            _transform._localPosition = worldPosition;
            _transform._localRotation = worldRotation;
            _transform._localScale = worldScale;
        }
        _transform.MarkDirty();
    }
    // Comes last, so hooks see the final links and placement.
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

}  // namespace engine
