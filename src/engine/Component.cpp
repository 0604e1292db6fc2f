// SPDX-License-Identifier: MIT
// Component helpers that forward to the owning scene.
#include "engine/Component.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

// Forwards a component's requests to the scene of its object, passing the component along so that
// routines and delayed calls are tied to it. Apart from SetEnabled, these functions use _object
// unchecked, so the component must be attached first.
Transform& Component::GetTransform() const { return _object->GetTransform(); }
Scene& Component::GetScene() const { return _object->GetScene(); }
const Time& Component::GetTime() const { return _object->GetScene().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before attachment there is no scene to tell, so only the flag changes.
    if (_object) GetScene().RefreshLive(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return GetScene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetScene().StopRoutine(*this, id); }
void Component::StopAllRoutines() { GetScene().StopRoutines(*this); }

void Component::Invoke(std::string_view name, std::function<void()> fn, float delay) {
    GetScene().AddInvoke(*this, name, std::move(fn), delay);
}
// A null name cancels all of this component's calls; the overload below passes a name to match.
void Component::CancelInvoke() { GetScene().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(std::string_view name) { GetScene().CancelInvokes(*this, &name); }
bool Component::IsInvoking(std::string_view name) const { return GetScene().HasInvoke(*this, name); }

}  // namespace engine
