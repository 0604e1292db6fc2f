// SPDX-License-Identifier: MIT
// The frame loop, object lifetime, routines, delayed calls and messages.
// Its parts, in order: objects and components (creation, the live flags, destruction),
// routines, delayed calls, messages and application state, the frame (its ten phases and
// the still frame, the compaction after each).
#include "engine/Scene.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/CloneMap.h"

namespace engine {

namespace {
// Scaled-time comparisons forgive float steps that sum to a hair under the target.
constexpr double kTimeEpsilon = 1e-6;
// A frame never runs more fixed steps than this; a longer backlog is dropped.
constexpr int kMaxFixedStepsPerFrame = 50;
}  // namespace

Scene::Scene() {
    // Delayed calls come and go all through play (an effect's end, a screen's timer);
    // room for a busy moment keeps a burst of them from growing the list mid-frame.
    _invokes.reserve(256);
}

// Clearing the flag first makes RefreshLive and StartRoutine return early, so nothing that runs
// during teardown can wake a component or start a routine.
Scene::~Scene() {
    _running = false;
    // Coroutine frames and pending calls may refer to components, so they go while the objects
    // still exist. A slot whose frame was already destroyed has an empty handle and is skipped.
    for (RoutineSlot& s : _routines)
        if (s.handle) s.handle.destroy();
    _routines.clear();
    _invokes.clear();
    // Children before parents: free in reverse creation order, without hooks.
    while (!_objects.empty()) _objects.pop_back();
    // The systems are released last, after the destructors of all objects have run.
    _systems.clear();
}

// The reference stays valid while the list grows, because the vector moves only the owning
// pointers. The object itself is freed in Compact, after DestroyNow has marked it. A new child
// takes over its parent's active state; without a parent it keeps the state its constructor gave
// it.
SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    _objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& object = *_objects.back();
    ++_namesVersion;
    if (parent) {
        object._parent = parent;
        parent->_children.push_back(&object);
        object._activeInHierarchy = parent->_activeInHierarchy;
    }
    return object;
}

namespace {

// Links a template object to its copy. The list has parents before children, and the component
// pass of Instantiate follows that order.
struct ClonePair {
    const SceneObject* from;
    SceneObject* to;
};

}  // namespace

// Works in passes: the object tree, the components, OnCloned, then the waking hooks. No hook runs
// on a half-built copy, and before Begin the last pass is left out because Begin does the same
// work.
SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Copy the tree of objects first, without components.
    std::vector<ClonePair> pairs;
    CloneMap map;
    std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree = [&](const SceneObject& from,
                                                                                 SceneObject* under) -> SceneObject& {
        SceneObject& to = CreateObject(from.Name(), under);
        to._tag = from._tag;
        to._activeSelf = from._activeSelf;
        // CreateObject looked only at the parent's state, so this adds the copy's own flag. It has
        // to be set before the children are copied, since each child reads it from its new parent.
        to._activeInHierarchy = from._activeSelf && (under ? under->_activeInHierarchy : true);
        to._transform._localPosition = from._transform._localPosition;
        to._transform._localRotation = from._transform._localRotation;
        to._transform._localScale = from._transform._localScale;
        pairs.push_back({&from, &to});
        map.Add(&from, &to);
        for (const SceneObject* child : from._children) copyTree(*child, &to);
        return to;
    };
    SceneObject& root = copyTree(original, parent);

    // Then the components, each copying its own settings; hooks wait until all exist.
    std::vector<Component*> created;
    for (const ClonePair& p : pairs) {
        for (const auto& c : p.from->_components) {
            if (c->_destroyed) continue;
            std::unique_ptr<Component> copy = c->Clone();
            if (!copy) {
                const Component& original = *c;
                std::fprintf(stderr, "fatal: component %s on '%s' cannot be copied from a template\n",
                             typeid(original).name(), p.from->Name().c_str());
                std::abort();
            }
            // The reference is taken before the pointer is moved into the object's list; `copy` is
            // empty after that.
            Component& ref = *copy;
            ref._object = p.to;
            p.to->_components.push_back(std::move(copy));
            // The same bookkeeping as Register, but without RefreshLive: that could call Wake
            // before OnCloned has run.
            ref._index = _components.size();
            _components.push_back(&ref);
            AddTicker(ref);
            _fixedTickers.push_back(&ref);
            map.Add(c.get(), &ref);
            created.push_back(&ref);
        }
    }
    // Runs only once the map holds every object and component of the copy, so a component can look
    // up a counterpart that was copied after it.
    for (Component* c : created) c->OnCloned(map);

    if (_running) {
        // All the copies wake before the first one is enabled, so OnEnable can count on its
        // siblings' Wake having run. The woken flag is checked each time because an earlier Wake
        // may have activated a later component's object.
        for (Component* c : created)
            if (!c->_woken && c->_object->_activeInHierarchy && !c->_destroyed) {
                c->_woken = true;
                c->Wake();
            }
        for (Component* c : created) RefreshLive(*c);
    }
    return root;
}

// In a running scene RefreshLive may call Wake and OnEnable before this returns, so the component
// must already have its object and be in the lists.
void Scene::Register(Component& component) {
    component._index = _components.size();
    _components.push_back(&component);
    AddTicker(component);
    _fixedTickers.push_back(&component);
    RefreshLive(component);
}

void Scene::AddTicker(Component& c) {
    c._tickerSlot = _tickers.size();
    _tickers.push_back(&c);
    // Each word holds 64 live bits, and the word must exist before MarkLiveTicker writes to it.
    // With 64 tickers one word is enough; the 65th gives 64 < 65 and adds a second.
    if (_liveTickers.size() * 64 < _tickers.size()) _liveTickers.push_back(0);
    MarkLiveTicker(c);
}

void Scene::MarkLiveTicker(const Component& c) {
    const std::size_t slot = c._tickerSlot;
    // Compact drops components from the ticker list without resetting their slot, so an old slot
    // number may now belong to another component. Without the comparison this would flip the wrong
    // bit.
    if (slot >= _tickers.size() || _tickers[slot] != &c) return;  // no longer a ticker
    // Slot 70, for example, is bit 6 of word 1.
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (c._live)
        _liveTickers[slot / 64] |= bit;
    else
        _liveTickers[slot / 64] &= ~bit;
}

// Returns the first live slot at or after `from`, or `end` if there is none. The shift drops the
// slots before `from`: from 70 it reads word 1 shifted by 6, and if slot 75 is the next live one,
// five zero bits give 70 + 5. An empty word jumps to the next multiple of 64. The min is needed
// because tickers added during a pass can have bits beyond `end`.
std::size_t Scene::NextLiveTicker(std::size_t from, std::size_t end) const {
    while (from < end) {
        const std::uint64_t bits = _liveTickers[from / 64] >> (from % 64);
        if (bits != 0) return std::min(from + static_cast<std::size_t>(std::countr_zero(bits)), end);
        from = (from / 64 + 1) * 64;
    }
    return end;
}

// Brings the live flag in line with the object's and component's state and calls the hooks for the
// change. Does nothing before Begin, which calls it for every component.
void Scene::RefreshLive(Component& c) {
    if (!_running || c._destroyed) return;
    SceneObject& object = *c._object;
    if (object._activeInHierarchy && !c._woken) {
        // Set before the call, so that a nested refresh from inside Wake does not wake the
        // component twice.
        c._woken = true;
        c.Wake();
    }
    // Worked out after Wake, which may have disabled the component or deactivated its object. If a
    // nested call already made the change, the next line returns and the hook does not run again.
    const bool want = object._activeInHierarchy && c._enabled && c._woken && !c._destroyed;
    if (want == c._live) return;
    c._live = want;
    MarkLiveTicker(c);
    if (want) {
        // Start is only queued here and runs in RunStarts. The queued flag keeps a component that
        // is switched off and on again from entering the queue twice.
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

// Only routines are ended here. Delayed calls are left in place, and RunInvokes does not look at
// the active state.
void Scene::Deactivated(SceneObject& object) {
    for (auto& c : object._components)
        if (c->_routineCount > 0) StopRoutines(*c);
}

void Scene::Begin() {
    if (_running) return;
    _running = true;
    // Components registered by a Wake hook are past `n`; the scene already counts as running, so
    // Register wakes them itself. Entries can be null where an object was destroyed before Begin.
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && !c->_woken && !c->_destroyed && c->_object->_activeInHierarchy) {
            c->_woken = true;
            c->Wake();
        }
    }
    // A second pass, so that every component present at the start has had its chance to wake
    // before the first OnEnable. The size is read anew each time because hooks may add components.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]) RefreshLive(*c);
    FlushDestroyed();
}

// In a running scene the object is only queued, so a hook can destroy its own object and still
// finish. The queued flag makes repeated calls harmless.
void Scene::Destroy(SceneObject& object) {
    if (object._destroyQueued || object._destroyed) return;
    object._destroyQueued = true;
    _destroyQueue.push_back(&object);
    if (!_running) FlushDestroyed();
}

void Scene::FlushDestroyed() {
    // Takes the latest request first: after Destroy(A) and Destroy(B), B goes before A. Requests
    // made by the hooks meanwhile are handled in the same loop.
    while (!_destroyQueue.empty()) {
        SceneObject* object = _destroyQueue.back();
        _destroyQueue.pop_back();
        DestroyNow(*object);
    }
}

// Runs the hooks and detaches the object but frees no memory, so pointers held by a pass under way
// stay valid until Compact.
void Scene::DestroyNow(SceneObject& object) {
    if (object._destroyed) return;
    ++_namesVersion;
    // Children first would free their hooks' targets too early; go top down.
    object._destroyed = true;
    object._activeInHierarchy = false;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._destroyed) continue;
        if (c._live) {
            // Both live marks are cleared before the hook, so the tick passes no longer see the
            // component whatever OnDisable does.
            c._live = false;
            MarkLiveTicker(c);
            if (_running) c.OnDisable();
        }
        // Routines and calls end after OnDisable and before OnDestroy, so those that OnDisable
        // starts are ended too.
        if (c._routineCount > 0) StopRoutines(c);
        if (c._invokeCount > 0) CancelInvokes(c, nullptr);
        // A component that never woke gets no OnDestroy.
        if (c._woken && _running) c.OnDestroy();
        c._destroyed = true;
        // The entry is emptied rather than erased, because erasing would shift the indices of
        // loops now walking the list.
        _components[c._index] = nullptr;
        _tickersChanged = true;
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) DestroyNow(*object._children[i]);
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnObjectDestroyed(object);
    // A child destroyed along with its parent stays in the parent's list; erasing it would upset
    // the loop over the children above. Only the top object of the destroyed tree is unlinked.
    if (object._parent && !object._parent->_destroyed) {
        auto& siblings = object._parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
        object._parent = nullptr;
    }
    _needsCompact = true;
}

// A linear search in creation order: among objects of the same name the oldest wins. Inactive
// objects are found too.
SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (!o->_destroyed && o->_name == name) return o.get();
    return nullptr;
}

// ---- Routines ----

RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    // On refusal the routine still owns its frame, and its destructor destroys it.
    if (!_running || owner._destroyed || !owner._object->_activeInHierarchy) return 0;
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = ++_lastRoutineId;
    // The slot is listed before the first resume, so the body can already be found and stopped by
    // its own owner during that first run.
    _routines.push_back(RoutineSlot{&owner, h, id, _time.FrameCount(), 0.0, false, false});
    ++owner._routineCount;
    ResumeRoutine(_routines.size() - 1);
    return id;
}

// Runs one routine to its next wait or its end. The handle is copied out first because the body
// may start other routines and make the list reallocate.
void Scene::ResumeRoutine(std::size_t i) {
    Routine::Handle h = _routines[i].handle;
    h.promise().wait = WaitKind::None;
    // While this is set, StopRoutine and StopRoutines only mark the slot dead; destroying a
    // coroutine from within its own body is not allowed. The frame is then destroyed below.
    _routines[i].running = true;
    h.resume();
    RoutineSlot& s = _routines[i];  // the list may have grown meanwhile
    s.running = false;
    if (s.dead || h.done()) {
        // Whoever marks a slot dead also lowers the owner's count, so a routine stopped during its
        // run is not counted down twice.
        if (!s.dead) {
            s.dead = true;
            --s.owner->_routineCount;
        }
        h.destroy();
        s.handle = {};
        return;
    }
    s.startFrame = _time.FrameCount();
    // Counted in scaled time from this frame: a wait of 0.2 begun at 10.0 is due at 10.2.
    if (h.promise().wait == WaitKind::Seconds) s.resumeAt = _time._time + h.promise().seconds;
}

void Scene::StopRoutines(Component& owner) {
    for (RoutineSlot& s : _routines) {
        if (s.dead || s.owner != &owner) continue;
        // The slot stays in the list until Compact, so the indices used by RunRoutines keep their
        // meaning.
        s.dead = true;
        --owner._routineCount;
        if (!s.running) {
            s.handle.destroy();
            s.handle = {};
        }
    }
}

void Scene::StopRoutine(Component& owner, RoutineId id) {
    for (RoutineSlot& s : _routines) {
        if (s.dead || s.owner != &owner || s.id != id) continue;
        s.dead = true;
        --owner._routineCount;
        if (!s.running) {
            s.handle.destroy();
            s.handle = {};
        }
    }
}

std::size_t Scene::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const RoutineSlot& s) { return !s.dead; }));
}

void Scene::RunRoutines() {
    const std::size_t n = _routines.size();
    const std::int64_t frame = _time.FrameCount();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& s = _routines[i];
        // A routine started or resumed in frame 12 is passed over for the rest of that frame and
        // looked at again in frame 13.
        if (s.dead || s.startFrame >= frame) continue;
        auto& p = s.handle.promise();
        bool due = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                // With the target at 1.2, a clock at 1.1999995 already counts as due.
                due = _time._time + kTimeEpsilon >= s.resumeAt;
                break;
            case WaitKind::Until:
                // An empty condition counts as met.
                due = !p.until || p.until();
                break;
        }
        // The condition may have started routines and moved the list, so the slot is read again by
        // index instead of through `s`.
        if (due && !_routines[i].dead) ResumeRoutine(i);
    }
}

// ---- Delayed calls ----

void Scene::AddInvoke(Component& owner, std::string_view name, std::function<void()> fn, float delay) {
    if (owner._destroyed) return;
    // A long name reuses the room of an ended call's name instead of a new allocation.
    std::string text;
    // Compact collects these strings from ended calls; assign then writes into the room they
    // already have.
    if (!_spareNames.empty()) {
        text = std::move(_spareNames.back());
        _spareNames.pop_back();
    }
    text.assign(name);
    _invokes.push_back(Invocation{&owner, std::move(text), std::move(fn), _time._time + delay, false});
    ++owner._invokeCount;
}

// A null name cancels all of the owner's calls. Clearing the function releases what it captured at
// once, while the entry itself waits for Compact.
void Scene::CancelInvokes(Component& owner, const std::string_view* name) {
    for (Invocation& inv : _invokes) {
        if (inv.dead || inv.owner != &owner || (name && inv.name != *name)) continue;
        inv.dead = true;
        inv.fn = nullptr;
        --owner._invokeCount;
    }
}

bool Scene::HasInvoke(const Component& owner, std::string_view name) const {
    // A call is marked dead before it runs, so from inside it this gives false unless the same
    // name was scheduled again.
    return std::any_of(_invokes.begin(), _invokes.end(),
                       [&](const Invocation& inv) { return !inv.dead && inv.owner == &owner && inv.name == name; });
}

void Scene::RunInvokes() {
    // Calls added during the pass wait for the next frame, even with a delay of 0. Those due in
    // the same frame run in the order they were added, not by due time.
    const std::size_t n = _invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        Invocation& inv = _invokes[i];
        if (inv.dead || _time._time + kTimeEpsilon < inv.due) continue;
        // The entry is closed and its function moved out before the call, since the function may
        // add calls and move the list. `inv` must not be used after it.
        inv.dead = true;
        --inv.owner->_invokeCount;
        std::function<void()> fn = std::move(inv.fn);
        if (fn) fn();
    }
}

// ---- Messages and application state ----

bool Scene::SendMessage(std::string_view objectName, std::string_view message) {
    // Reaches the first object of that name, active or not, and its disabled components too. True
    // means that the object was found, not that a component reacted.
    SceneObject* target = Find(objectName);
    if (!target) return false;
    for (std::size_t i = 0; i < target->_components.size(); ++i) {
        Component& c = *target->_components[i];
        if (!c._destroyed) c.OnMessage(message);
    }
    return true;
}

// Kept until the start of the next RunFrame; RunStillFrame delivers nothing.
void Scene::PostMessage(std::string objectName, std::string message) {
    _messages.emplace_back(std::move(objectName), std::move(message));
}

void Scene::DeliverMessages() {
    // The count is taken once, so messages posted by a handler wait for the next frame and two
    // objects answering each other cannot hold up this one.
    for (std::size_t n = _messages.size(); n > 0 && !_messages.empty(); --n) {
        auto [name, text] = std::move(_messages.front());
        _messages.pop_front();
        SendMessage(name, text);
    }
}

// Asks for woken components on active objects and does not check the enabled flag, so disabled
// components hear of application changes as well.
void Scene::ForEachLive(const std::function<void(Component&)>& fn) {
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = _components[i]; c && c->_woken && c->_object->_activeInHierarchy) fn(*c);
}

void Scene::SetApplicationPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
    FlushDestroyed();
}

void Scene::SetApplicationInBackground(bool inBackground) {
    if (inBackground == _inBackground) return;
    _inBackground = inBackground;
    ForEachLive([inBackground](Component& c) { c.OnApplicationBackground(inBackground); });
    FlushDestroyed();
}

void Scene::Quit() {
    if (_quit) return;
    // Components get the pause notice before the quit notice, unless the application is already
    // paused.
    if (!_paused) SetApplicationPaused(true);
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    _quit = true;
}

// ---- The frame ----

void Scene::RunStarts() {
    if (_startQueue.empty()) return;
    std::vector<Component*> queue;
    // The queue is swapped out, so components enabled by a Start hook go into a fresh list and
    // start in the next frame.
    queue.swap(_startQueue);
    for (Component* c : queue) {
        if (c->_destroyed) continue;
        // Cleared even when Start is not called, or RefreshLive would never queue the component
        // again.
        c->_startQueued = false;
        if (!c->_live || c->_started) continue;  // queued again when next enabled
        c->_started = true;
        c->Start();
    }
    // Keep the buffer for the next frame to avoid an allocation.
    if (_startQueue.empty()) {
        queue.clear();
        _startQueue.swap(queue);
    }
}

void Scene::RunFixedSteps() {
    const float step = _time._fixedDeltaTime;
    if (step <= 0.0f) {
        _time._fixedTime = _time._time;  // no backlog builds up while steps are off
        return;
    }
    int steps = 0;
    // Steps until the fixed clock would pass the frame's time. With a step of 0.02 and 0.05 of new
    // time, two steps run and 0.01 is left for the next frame.
    while (_time._fixedTime + step <= _time._time + kTimeEpsilon) {
        if (++steps > kMaxFixedStepsPerFrame) {
            // Reached on the 51st try: the fixed clock jumps to the present, and the steps left
            // out are never made up.
            _time._fixedTime = _time._time;
            break;
        }
        _time._fixedTime += step;
        _time._inFixedStep = true;
        if (_skipEmptyTicks) {
            const std::size_t n = _fixedTickers.size();
            for (std::size_t i = 0; i < n; ++i) {
                Component* c = _fixedTickers[i];
                if (!c->_live || c->_destroyed || c->_noFixedTick) continue;
                c->FixedTick();
                // A component that raised this flag during its call is skipped from now on, and
                // Compact takes it off the list.
                if (c->_noFixedTick) _tickersChanged = true;
            }
        } else {
            const std::size_t n = _components.size();
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = _components[i]; c && c->_live) c->FixedTick();
        }
        // Flushed before the systems step, so they do not work with objects that a FixedTick has
        // just destroyed.
        FlushDestroyed();
        for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep(step);
        FlushDestroyed();
        _time._inFixedStep = false;
    }
}

void Scene::RunTicks() {
    if (!_skipEmptyTicks) {
        const std::size_t n = _components.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = _components[i]; c && c->_live) c->Tick();
        return;
    }
    // Components added during the pass wait for the next frame, as in creation order.
    // The live bits follow every change of a ticker's live flag, also during the pass, so
    // this visits the same tickers in the same order as a look at each one would.
    const std::size_t n = _tickers.size();
    // The bits are read anew for every step: a ticker disabled by an earlier one is skipped, and
    // one enabled further on still ticks in this pass.
    for (std::size_t i = NextLiveTicker(0, n); i < n; i = NextLiveTicker(i + 1, n)) {
        Component* c = _tickers[i];
        if (!c->_live || c->_destroyed || c->_noTick) continue;
        c->Tick();
        if (c->_noTick) _tickersChanged = true;
    }
}

void Scene::RunFrame(float realStep) {
    if (!_running) Begin();
    // 1. Input and messages delivered between frames
    _input.BeginFrame();
    // Messages come before the clock moves on and before RunStarts, so a component enabled by a
    // message can start in this same frame.
    DeliverMessages();
    FlushDestroyed();
    // 2. Time
    _time.BeginFrame(realStep);
    // 3. First frames
    RunStarts();
    FlushDestroyed();
    // 4. Fixed steps
    RunFixedSteps();
    // 5. UI routing
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->RoutePointer();
    FlushDestroyed();
    // 6. Frame ticks
    RunTicks();
    FlushDestroyed();
    // 7. Timed routines
    RunRoutines();
    FlushDestroyed();
    // 8. Delayed calls
    RunInvokes();
    FlushDestroyed();
    // 9. Tweens
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Advance(_time._deltaTime, _time._unscaledDeltaTime);
    FlushDestroyed();
    // 10. Draw
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Draw();
    _input.EndFrame();
    // The only safe moment to shift the lists is here, when no phase is walking them any more.
    Compact();
}

// Draws and routes the pointer without advancing time: no messages, ticks, fixed steps, routines,
// delayed calls or tweens. Pending Start hooks still run, so newly enabled components are ready
// before they are drawn.
void Scene::RunStillFrame() {
    if (!_running) Begin();
    _input.BeginStillFrame();
    FlushDestroyed();
    RunStarts();
    FlushDestroyed();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->RoutePointer();
    FlushDestroyed();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Draw();
    _input.EndFrame();
    Compact();
}

void Scene::Compact() {
    std::erase_if(_routines, [](const RoutineSlot& s) { return s.dead && !s.running; });
    // The capacity of an empty string is its built-in buffer. Names that fit in it never
    // allocated, so only longer ones are worth keeping.
    static const std::size_t kInlineName = std::string().capacity();
    for (Invocation& inv : _invokes)
        if (inv.dead && inv.name.capacity() > kInlineName) _spareNames.push_back(std::move(inv.name));
    std::erase_if(_invokes, [](const Invocation& inv) { return inv.dead; });
    if (_tickersChanged) {
        // Before the objects go: the lists point into them.
        _tickersChanged = false;
        std::erase_if(_tickers, [](Component* c) { return c->_destroyed || c->_noTick; });
        // Rounds up to whole words: 64 tickers need one, 65 need two. All bits start at zero and
        // are set again from the live flags, since every slot may have moved.
        _liveTickers.assign((_tickers.size() + 63) / 64, 0);
        for (std::size_t i = 0; i < _tickers.size(); ++i) {
            _tickers[i]->_tickerSlot = i;
            MarkLiveTicker(*_tickers[i]);
        }
        std::erase_if(_fixedTickers, [](Component* c) { return c->_destroyed || c->_noFixedTick; });
    }
    if (!_needsCompact) return;
    _needsCompact = false;
    // Has to come before the objects are erased, as the queue points to components they own.
    std::erase_if(_startQueue, [](Component* c) { return c->_destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return o->_destroyed; });
    std::erase(_components, nullptr);
    // DestroyNow empties entries by this index, so it must match the closed-up list.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_index = i;
}

}  // namespace engine
