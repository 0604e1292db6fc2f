// SPDX-License-Identifier: MIT
// Correspondence between a template tree and its copy, for remapping references.
#pragma once

#include <unordered_map>

namespace engine {

class Component;
class SceneObject;

// Maps each object and component of a cloned template to its copy.
class CloneMap {
public:
    void Add(const SceneObject* from, SceneObject* to) { _objects[from] = to; }
    void Add(const Component* from, Component* to) { _components[from] = to; }

    // The copy of an object of the template, or the object itself if it lies outside it.
    SceneObject* Map(SceneObject* original) const {
        auto it = _objects.find(original);
        return it == _objects.end() ? original : it->second;
    }
    // The copy of a component of the template, or the component itself if outside it.
    template <class T>
    T* Map(T* original) const {
        auto it = _components.find(original);
        return it == _components.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> _objects;
    std::unordered_map<const Component*, Component*> _components;
};

}  // namespace engine
