// SPDX-License-Identifier: MIT
// A node of the scene: name, tag, active flags, hierarchy, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// An object in the scene. Created and destroyed only through its Scene.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Own flag, and whether it and every parent are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Note: components below get enable/disable hooks at once; going inactive stops
    // their routines.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    SceneObject* Parent() const { return _parent; }
    const std::vector<SceneObject*>& Children() const { return _children; }
    SceneObject* Child(std::size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    // Moves under a new parent (nullptr: the root). With keepWorld the world placement
    // stays; otherwise the local one does.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    // Room for this many children without the list growing (a pooled container made
    // before play, filled during it).
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    bool IsDescendantOf(const SceneObject& other) const;
    // First descendant (depth first) with this name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;

    // Adds a component; in a running scene it wakes (and is enabled) at once if the
    // object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }
    // Searches this object and then its descendants, depth first; inactive ones too
    // when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyed) out.push_back(t);
        for (SceneObject* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Nearest component of that type on this object or a parent.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The component as a T, or nullptr. A class no other derives from is told by its
    // exact type, which is much cheaper than a cast through the hierarchy: lookups run
    // for every copy a level borrows or gives back.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    // True once Scene::Destroy has taken effect (the object is about to be freed).
    bool IsDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);

    // What turning the object on or off reads comes first, together: a level given back
    // at once turns thousands of objects off that nothing has touched for a while.
    Scene* _scene;
    SceneObject* _parent = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _destroyQueued = false;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<SceneObject*> _children;
    std::string _name;
    std::string _tag = "Untagged";
    Transform _transform{*this};
};

}  // namespace engine
