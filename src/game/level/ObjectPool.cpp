// SPDX-License-Identifier: MIT
// The one pool every level object is borrowed from and given back to by deactivation.
#include "game/level/ObjectPool.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/level/PooledCopy.h"

namespace game {

void ObjectPool::Wake() {
    for (const PoolableItemDescription& description : _descriptions) {
        // A second entry with the same tag adds its copies to the first one's list.
        _pool.try_emplace(description.ReferenceObject->Tag());
        for (int i = 0; i < description.PoolSize; ++i) CreateInPool(*description.ReferenceObject);
    }
}

engine::SceneObject* ObjectPool::Get(std::string_view tag) {
    engine::SceneObject* object = GetFromPool(tag);
    if (!object) object = CreateObject(tag);
    if (object) ++_borrowedCount;
    ResetObject(object);
    return object;
}

engine::SceneObject* ObjectPool::Get(std::string_view tag, engine::SceneObject* parent, const glm::vec3& position,
                                     const glm::quat& rotation) {
    engine::SceneObject* object = Get(tag);
    if (object) {
        object->SetParent(parent, true);
        object->GetTransform().SetLocalPosition(position);
        object->GetTransform().SetLocalRotation(rotation);
    }
    return object;
}

void ObjectPool::OnDestroy() {
    for (auto& [tag, entry] : _pool)
        for (engine::SceneObject* copy : entry.copies)
            if (PooledCopy* member = copy->GetComponent<PooledCopy>()) member->Forget();
}

const std::vector<engine::SceneObject*>& ObjectPool::Copies(std::string_view tag) const {
    static const std::vector<engine::SceneObject*> none;
    const auto it = _pool.find(tag);
    return it == _pool.end() ? none : it->second.copies;
}

engine::SceneObject& ObjectPool::CreateInPool(const engine::SceneObject& reference) {
    Entry& entry = _pool[reference.Tag()];
    engine::SceneObject& copy = GetScene().Instantiate(reference, nullptr);
    copy.SetActive(false);
    // At the root, with the template's world placement.
    copy.GetTransform().SetPosition(reference.GetTransform().Position());
    copy.GetTransform().SetRotation(reference.GetTransform().Rotation());
    copy.AddComponent<PooledCopy>(entry.free, entry.copies.size());
    entry.copies.push_back(&copy);
    entry.free.Add(IsAvailableForReuse(copy));
    ++_madeCount;
    copy.SetName(reference.Tag() + " " + std::to_string(entry.copies.size()));
    return copy;
}

ObjectPool::Entry* ObjectPool::Find(std::string_view tag) {
    if (_last != _pool.end() && _last->first == tag) return &_last->second;
    const auto it = _pool.find(tag);
    if (it == _pool.end()) return nullptr;
    _last = it;
    return &it->second;
}

engine::SceneObject* ObjectPool::GetFromPool(std::string_view tag) {
    Entry* found = Find(tag);
    if (!found) return nullptr;
    Entry& entry = *found;
    // Before the scene runs no hook tells the marks anything: look at every copy.
    if (!GetScene().HasBegun()) {
        for (engine::SceneObject* copy : entry.copies)
            if (IsAvailableForReuse(*copy)) return copy;
        return nullptr;
    }
    // The oldest copy marked free, once it is seen to be free
    for (std::size_t i = entry.free.First(); i != FreeCopies::None; i = entry.free.First()) {
        engine::SceneObject* copy = entry.copies[i];
        if (IsAvailableForReuse(*copy)) return copy;
        entry.free.Mark(i, false);
    }
    // Once the scene runs the hooks keep the marks true; changes made to copies before it
    // ran are put right once, the first time the marks show none free.
    if (entry.marksChecked) return nullptr;
    entry.marksChecked = true;
    for (std::size_t i = 0; i < entry.copies.size(); ++i)
        if (IsAvailableForReuse(*entry.copies[i])) entry.free.Mark(i, true);
    const std::size_t first = entry.free.First();
    return first == FreeCopies::None ? nullptr : entry.copies[first];
}

engine::SceneObject* ObjectPool::CreateObject(std::string_view tag) {
    for (const PoolableItemDescription& description : _descriptions) {
        if (!description.ReferenceObject->CompareTag(tag)) continue;
        if (description.ShouldExpand) return &CreateInPool(*description.ReferenceObject);
        // Said once per tag: the callers leave the object out, and a busy level asks often.
        if (_ranDry.insert(std::string(tag)).second)
            engine::Log::Warn("pool: every copy of '" + std::string(tag) +
                              "' is in use and the entry may not grow; the game leaves such objects out");
        return nullptr;
    }
    return nullptr;
}

void ObjectPool::ResetObject(engine::SceneObject* object) {
    if (object) object->SetActive(true);
}

bool ObjectPool::IsAvailableForReuse(const engine::SceneObject& object) { return !object.ActiveInHierarchy(); }

}  // namespace game
