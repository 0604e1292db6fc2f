// SPDX-License-Identifier: MIT
// One entry of the object pool as the scene sets it up.
#pragma once

#include "engine/SceneObject.h"

namespace game {

// A template, how many copies to make of it at start-up and whether more may follow.
struct PoolableItemDescription {
    // Copies made when the pool wakes.
    int PoolSize = 0;
    // The template (an inactive tree); its tag is the entry's key.
    engine::SceneObject* ReferenceObject = nullptr;
    // Whether a new copy may be made when every copy is in use.
    bool ShouldExpand = false;
};

}  // namespace game
