// SPDX-License-Identifier: MIT
// The one pool every level object is borrowed from and given back to by deactivation.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "game/level/FreeCopies.h"
#include "game/level/PoolableItemDescription.h"

namespace game {

// Keeps, per tag, the copies of that tag's template. A copy is free while it is not
// active in the hierarchy; Get activates one, and its user gives it back by
// deactivating it (or a parent). Nothing is ever destroyed, and the pool never moves a
// copy: a borrowed copy keeps the parent and placement its last user left.
class ObjectPool : public engine::Component {
public:
    // The entries, set by the scene. Templates carry distinct tags.
    std::vector<PoolableItemDescription> _descriptions;

    // Makes every entry's copies, in list order.
    void Wake() override;
    // Its copies outlive it in the scene: they stop reporting to it.
    void OnDestroy() override;

    // A free copy of the tag's template, activated (the oldest free one first); a new copy
    // if none is free and the entry may expand; nullptr otherwise or for an unknown tag.
    // Note: every caller in the game copes with nullptr by leaving its object out.
    engine::SceneObject* Get(std::string_view tag);
    // Get(tag), then places the copy under parent at a local position and rotation.
    engine::SceneObject* Get(std::string_view tag, engine::SceneObject* parent, const glm::vec3& position,
                             const glm::quat& rotation);

    // The copies of a tag in creation order (empty for an unknown tag).
    const std::vector<engine::SceneObject*>& Copies(std::string_view tag) const;
    // Copies handed out by Get and copies made, over the pool's life (for the run's figures).
    std::int64_t BorrowedCount() const { return _borrowedCount; }
    std::int64_t MadeCount() const { return _madeCount; }

private:
    engine::SceneObject& CreateInPool(const engine::SceneObject& reference);
    engine::SceneObject* GetFromPool(std::string_view tag);
    engine::SceneObject* CreateObject(std::string_view tag);
    static void ResetObject(engine::SceneObject* object);
    static bool IsAvailableForReuse(const engine::SceneObject& object);

    // One tag's copies in creation order, and which of them are free.
    struct Entry {
        std::vector<engine::SceneObject*> copies;
        FreeCopies free;
        bool marksChecked = false;
    };

    // The entry of a tag, or nullptr. A level asks for the same tag hundreds of times in
    // a row (a turn's arrows, a path's cells): the last entry found is tried first.
    Entry* Find(std::string_view tag);

    std::map<std::string, Entry, std::less<>> _pool;  // entries are never erased
    std::map<std::string, Entry, std::less<>>::iterator _last = _pool.end();
    // Tags whose entry has run dry at least once.
    std::set<std::string, std::less<>> _ranDry;
    std::int64_t _borrowedCount = 0;
    std::int64_t _madeCount = 0;
};

}  // namespace game
