// SPDX-License-Identifier: MIT
// Base of every behaviour attached to a scene object: lifecycle hooks and routines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace engine {

class Collider;
class CloneMap;
class Scene;
class SceneObject;
class Time;
class Transform;

// A behaviour on a scene object. Derive, override the hooks you need, and add it with
// SceneObject::AddComponent. Hooks are called by the scene, never by other components.
// Note: references to other components are plain pointers set by scene assembly; the
// scene outlives them all.
class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    // Once, when the object is first active in a running scene (also when disabled).
    virtual void Wake() {}
    // Whenever the component becomes enabled on an active object.
    virtual void OnEnable() {}
    // Once, at the start of the first frame after it was first enabled.
    virtual void Start() {}
    // Every frame while enabled and active.
    // Note: a component that does not override a frame or fixed tick is left out of that
    // pass after its first call, so thousands of pooled pieces cost nothing there.
    virtual void Tick() { _noTick = true; }
    // Every fixed step while enabled and active, before the physics step.
    virtual void FixedTick() { _noFixedTick = true; }
    // Whenever it stops being enabled on an active object.
    virtual void OnDisable() {}
    // When its object is destroyed while the scene runs.
    virtual void OnDestroy() {}
    // Trigger overlaps of a collider of this object (or of a child collider of its body),
    // after the physics step. Delivered to disabled components too.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // The game stood still (true: the pause screen or the application left) or goes on.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationBackground(bool /*inBackground*/) {}
    // Quitting.
    virtual void OnApplicationQuit() {}
    // A text sent to this object by name (Scene::SendMessage / PostMessage).
    virtual void OnMessage(std::string_view /*message*/) {}

    // Copy of this component's settings for a cloned template; nullptr if it cannot be
    // copied. Use CloneAs(*this) where the copy constructor copies the settings.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone, points references inside the copied tree at the copies.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy (and awake).
    bool IsActiveAndEnabled() const { return _live; }

    // Starts a routine; it runs at once to its first wait. Does nothing (returns 0) if
    // the object is inactive. Note: routines stop when the object goes inactive, not
    // when the component is merely disabled.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls fn after `delay` scaled seconds, even if the object has been deactivated
    // meanwhile. The name lets CancelInvoke(name) and IsInvoking(name) find it.
    void Invoke(std::string_view name, std::function<void()> fn, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;
    // Copies the settings of the base (the enabled flag), never the run-time state.
    Component(const Component& other) : _enabled(other._enabled) {}

    template <class T>
    static std::unique_ptr<Component> CloneAs(const T& self) {
        return std::make_unique<T>(self);
    }

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    std::size_t _index = 0;  // creation order in the scene
    std::size_t _tickerSlot = 0;  // place in the scene's ticker list
    int _routineCount = 0;
    int _invokeCount = 0;
    bool _enabled = true;
    bool _woken = false;
    bool _live = false;  // OnEnable seen without a matching OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    bool _noTick = false;       // the frame tick is the empty one of this base
    bool _noFixedTick = false;  // the fixed tick is the empty one of this base
};

}  // namespace engine
