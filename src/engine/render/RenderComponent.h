// SPDX-License-Identifier: MIT
// Base of the components the render system keeps in its lists of live renderers.
#pragma once

#include <cstddef>

#include "engine/Component.h"

namespace engine {

class RenderSystem;

// Something the render system tracks while it is enabled on an active object.
// Note: the place in the system's list is run-time state; copies never inherit it.
class RenderComponent : public Component {
public:
    // Whether the system currently lists this component (it is active and enabled).
    bool IsRegistered() const { return _slot.index != Slot::None; }

protected:
    RenderComponent() = default;
    RenderComponent(const RenderComponent& other) : Component(other) {}

    // The scene's render system, looked up once it exists and kept: a component joins and
    // leaves every time its object is borrowed from a pool and given back.
    RenderSystem* System();

private:
    friend class RenderSystem;

    // Index in the system's list; copying resets it so a clone starts unlisted.
    struct Slot {
        static constexpr std::size_t None = static_cast<std::size_t>(-1);
        std::size_t index = None;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    };
    Slot _slot;
    // Not copied: a clone finds it again.
    struct SystemCache {
        RenderSystem* system = nullptr;
        SystemCache() = default;
        SystemCache(const SystemCache&) {}
        SystemCache& operator=(const SystemCache&) { return *this; }
    };
    SystemCache _cache;
};

}  // namespace engine
