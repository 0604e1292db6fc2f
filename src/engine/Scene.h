// SPDX-License-Identifier: MIT
// The scene: owns objects, components and engine systems, and runs the frame loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/SceneSystem.h"
#include "engine/Time.h"

namespace engine {

class Prefs;

// Owns every scene object and runs the frame loop:
//  1 input and posted messages, 2 time, 3 first frames, 4 fixed steps (fixed ticks,
//  physics, triggers), 5 UI routing, 6 frame ticks, 7 routines, 8 delayed calls,
//  9 tweens, 10 draw. Destruction takes effect at the end of each of these passes.
// Note: nothing runs before Begin(); scene assembly happens before it.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates an active object (under parent, if given).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy of a template tree (objects and components) under parent. The copy keeps
    // the template's active flags; in a running scene its active part wakes at once.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Destroys the object and its children at the end of the current pass.
    void Destroy(SceneObject& object);
    // First object with that name, active or not, in creation order; nullptr if none.
    SceneObject* Find(std::string_view name) const;
    // Objects in creation order (destroyed ones are gone after the frame).
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    // Grows whenever an object is made, renamed or destroyed: what a search by name found
    // still holds while this is the same.
    std::uint64_t NamesVersion() const { return _namesVersion; }

    // Wakes and enables everything active; the first frame runs on the next RunFrame.
    void Begin();
    bool HasBegun() const { return _running; }
    // One frame of the loop; realStep is the real time since the last frame.
    void RunFrame(float realStep);
    // A frame in which the world stands still and only the interface runs (a pause
    // screen): the pointer goes to the controls, components that just woke start, and the
    // scene is drawn. No clock moves, no tick, routine, delayed call or tween runs, and
    // posted messages wait for the next full frame.
    void RunStillFrame();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Input& GetInput() { return _input; }
    const Input& GetInput() const { return _input; }

    // The preferences store; set by the program (tests may leave it unset).
    Prefs* GetPrefs() const { return _prefs; }
    void SetPrefs(Prefs* prefs) { _prefs = prefs; }

    // Engine modules, called in the order added; the scene owns them.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        // A final system is told by its exact type (see SceneObject::As).
        for (const auto& s : _systems) {
            if constexpr (std::is_final_v<T>) {
                const SceneSystem& system = *s;
                if (typeid(system) == typeid(T)) return static_cast<T*>(s.get());
            } else if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // Sends a text to every component of the object with that name, at once. Returns
    // false if there is no such object.
    bool SendMessage(std::string_view objectName, std::string_view message);
    // Queues a text for that object; delivered at the start of the next frame. Safe to
    // call from any code on the main thread (the ad network delivers this way).
    void PostMessage(std::string objectName, std::string message);

    // The game stands still (the pause screen, or the application left): every component
    // on an active object hears it once per change.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }
    // The application went to the background (its window hidden or left) or came back:
    // every component on an active object hears it once per change. The pause screen
    // and quitting are not the background.
    void SetApplicationInBackground(bool inBackground);
    bool IsApplicationInBackground() const { return _inBackground; }
    // Pauses (if not paused yet), runs the quit hooks and marks the scene as quitting.
    void Quit();
    bool QuitRequested() const { return _quit; }

    // Number of routines alive (for tests and statistics).
    std::size_t RoutineCount() const;

    // Whether the tick passes leave out components without a tick of their own (default
    // on). Either way every tick that exists runs, in the same order; off only to check
    // that the shortcut changes nothing.
    void SetSkipEmptyTicks(bool skip) { _skipEmptyTicks = skip; }
    bool SkipsEmptyTicks() const { return _skipEmptyTicks; }

private:
    friend class Component;
    friend class SceneObject;

    struct RoutineSlot {
        Component* owner;
        Routine::Handle handle;
        RoutineId id;
        std::int64_t startFrame;
        double resumeAt;
        bool dead;
        bool running;
    };
    struct Invocation {
        Component* owner;
        std::string name;
        std::function<void()> fn;
        double due;
        bool dead;
    };

    void Register(Component& component);
    void RefreshLive(Component& component);
    void AddTicker(Component& c);
    void MarkLiveTicker(const Component& c);
    // The first ticker from `from` on (before `end`) whose live bit is set, else `end`.
    std::size_t NextLiveTicker(std::size_t from, std::size_t end) const;
    void Deactivated(SceneObject& object);
    RoutineId StartRoutine(Component& owner, Routine routine);
    void ResumeRoutine(std::size_t slot);
    void StopRoutines(Component& owner);
    void StopRoutine(Component& owner, RoutineId id);
    void AddInvoke(Component& owner, std::string_view name, std::function<void()> fn, float delay);
    void CancelInvokes(Component& owner, const std::string_view* name);
    bool HasInvoke(const Component& owner, std::string_view name) const;
    void RunStarts();
    void RunFixedSteps();
    void RunRoutines();
    void RunInvokes();
    void DeliverMessages();
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void Compact();
    void ForEachLive(const std::function<void(Component&)>& fn);
    void RunTicks();

    Time _time;
    Input _input;
    Prefs* _prefs = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _components;  // creation order; nullptr once destroyed
    // Components whose frame or fixed tick may do something, in creation order.
    std::vector<Component*> _tickers;
    // One bit per ticker, set while it is live: the tick pass reads these instead of every
    // ticker's flag, and most tickers are pool copies waiting in the pool, touched by
    // nothing else for minutes.
    std::vector<std::uint64_t> _liveTickers;
    std::vector<Component*> _fixedTickers;
    std::vector<Component*> _startQueue;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::vector<RoutineSlot> _routines;
    std::vector<Invocation> _invokes;
    std::vector<std::string> _spareNames;  // names of ended calls, reused for their room
    std::deque<std::pair<std::string, std::string>> _messages;
    RoutineId _lastRoutineId = 0;
    bool _running = false;
    std::uint64_t _namesVersion = 0;
    bool _paused = false;
    bool _inBackground = false;
    bool _quit = false;
    bool _needsCompact = false;
    bool _tickersChanged = false;  // a ticker left or turned out to have an empty tick
    bool _skipEmptyTicks = true;
};

}  // namespace engine
