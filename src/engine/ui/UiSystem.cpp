// SPDX-License-Identifier: MIT
// UI routing: hit tests in draw order, press ownership, clicks and taps.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The nearest live control on the object or above it.
Selectable* ControlOf(const SceneObject& object) {
    // Climbs from the object through its parents. On one object the first enabled control in
    // component order wins, and a disabled one is passed over so the climb goes on.
    // Interactability is not tested: a control that is not interactable still takes the press
    // instead of letting it through to one above.
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* control = dynamic_cast<Selectable*>(component.get());
                control && control->IsActiveAndEnabled())
                return control;
    return nullptr;
}

// A nested canvas draws and routes as a canvas of its own, not as part of its parent's.
bool StartsOwnCanvas(const SceneObject& object) {
    return object.GetComponent<Canvas>() != nullptr;
}

// Appends an object's own graphics before those of its children, so later entries are drawn on
// top. Hit walks the exact reverse of this order and the two must stay in step. An inactive object
// cuts off its whole subtree.
void Collect(const SceneObject& object, std::vector<const Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components())
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->IsVisible())
            out.push_back(graphic);
    for (const SceneObject* child : object.Children())
        if (!StartsOwnCanvas(*child)) Collect(*child, out);
}

// Reverse draw order: later children (drawn on top) first, then the object itself.
Graphic* Hit(const SceneObject& object, glm::vec2 point) {
    if (!object.ActiveInHierarchy()) return nullptr;
    const auto& children = object.Children();
    // The index is unsigned, so it is tested before it is lowered: three children give 2, 1, 0 and
    // then stop, and no children give no pass at all.
    for (std::size_t i = children.size(); i-- > 0;) {
        // Raycast reaches a nested canvas through its own entry in the list, at its own sort
        // order; entering it here would test it at its parent's depth.
        if (StartsOwnCanvas(*children[i])) continue;
        if (Graphic* hit = Hit(*children[i], point)) return hit;
    }
    const auto& components = object.Components();
    for (std::size_t i = components.size(); i-- > 0;)
        if (auto* graphic = dynamic_cast<Graphic*>(components[i].get());
            graphic && graphic->CatchesTouchAt(point))
            return graphic;
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : _scene(scene) {
    // Up to 16 canvases join without the list growing its storage; more are still accepted.
    _canvases.reserve(16);
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Of(const Scene& scene) {
    return scene.GetSystem<UiSystem>();
}

void UiSystem::Join(Canvas& canvas) {
    // The flag mirrors membership in the list, so a repeated join adds no duplicate, which a
    // single Leave would not fully remove.
    if (canvas._listed) return;
    canvas._listed = true;
    _canvases.push_back(&canvas);
}

void UiSystem::Leave(Canvas& canvas) {
    // Erasing at the end iterator is undefined, so a canvas that is not listed must stop here;
    // past this test the search finds its entry.
    if (!canvas._listed) return;
    canvas._listed = false;
    _canvases.erase(std::find(_canvases.begin(), _canvases.end(), &canvas));
}

void UiSystem::SortCanvases() const {
    // Sort orders may change at any time; the list is short, so sort on every look.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        // std::sort does not keep equal elements in order, so the sequence settles ties. Canvases
        // with (order, sequence) of (0, 5), (10, 1), (0, 2) end as (0, 2), (0, 5), (10, 1).
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        return a->Sequence() < b->Sequence();
    });
}

// Hands out the live list, not a copy: Join, Leave and the sort in each call work on the same
// vector, so callers should not hold an iterator across them.
const std::vector<Canvas*>& UiSystem::Canvases() const {
    SortCanvases();
    return _canvases;
}

void UiSystem::CollectGraphics(const Canvas& canvas, std::vector<const Graphic*>& out) const {
    Collect(canvas.Object(), out);
}

Graphic* UiSystem::Raycast(glm::vec2 screenPoint) const {
    const auto& canvases = Canvases();
    // The list runs from bottom to top, so it is searched from the back and the first hit is the
    // topmost.
    for (std::size_t i = canvases.size(); i-- > 0;)
        if (Graphic* hit = Hit(canvases[i]->Object(), screenPoint)) return hit;
    return nullptr;
}

Selectable* UiSystem::Pick(glm::vec2 screenPoint) const {
    const Graphic* hit = Raycast(screenPoint);
    return hit ? ControlOf(hit->Object()) : nullptr;
}

void UiSystem::RoutePointer() {
    Input& input = _scene.GetInput();
    const bool down = input.RawWentDown();
    const bool up = input.RawWentUp();
    if (!down && !up) return;
    const PointerEventData event{input.PointerPosition()};

    const auto press = [&] {
        // Stored before the hook runs, so PressedControl() already names the control inside its
        // own OnPointerDown. A press that finds no control stores nullptr, and its release then
        // does nothing.
        _pressed = Pick(event.position);
        if (!_pressed) return;
        if (_pressed->ClaimsPresses()) input.ClaimPress();
        _pressed->OnPointerDown(event);
    };
    const auto release = [&] {
        Selectable* control = _pressed;
        // Forgotten before any hook runs, so the press is over whatever the hooks do. A control
        // disabled since the press gets no release; its OnDisable has already reset its pressed
        // flag.
        _pressed = nullptr;
        if (!control || !control->IsActiveAndEnabled()) return;
        control->OnPointerUp(event);
        // The up handler may have hidden the control, or something may now cover it.
        if (control->IsActiveAndEnabled() && Pick(event.position) == control)
            control->OnPointerClick(event);
    };

    // Both edges in one frame: still held means the old press ended before the new one.
    if (down && up && input.RawHeld()) {
        release();
        press();
    } else {
        // With both edges set, this branch means the pointer is up again: a whole tap within one
        // frame. The press must go first so that the release finds its control.
        if (down) press();
        if (up) release();
    }
}

namespace {

void CollectControls(const SceneObject& object, std::vector<Selectable*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components())
        if (auto* control = dynamic_cast<Selectable*>(component.get()); control && control->IsActiveAndEnabled())
            out.push_back(control);
    for (const SceneObject* child : object.Children())
        if (!StartsOwnCanvas(*child)) CollectControls(*child, out);
}

}  // namespace

void UiSystem::ReachableControls(std::vector<Selectable*>& out) const {
    out.clear();
    // Gathered in full before any test, because Pick sorts the canvas list again and must not do
    // so while that list is being walked.
    std::vector<Selectable*> all;
    for (const Canvas* canvas : Canvases()) CollectControls(canvas->Object(), all);
    for (Selectable* control : all) {
        if (!control->IsInteractable()) continue;
        const UiRect rect = RectTransform::ScreenRectOf(control->Object());
        if (rect.Size().x <= 0.0f || rect.Size().y <= 0.0f) continue;
        // Asks the same question as a real press: a control spanning (100, 200) to (300, 260) is
        // tried at (200, 230). One whose graphics do not catch touches there drops out as well as
        // a covered one.
        if (Pick(rect.Center()) == control) out.push_back(control);
    }
}

void UiSystem::OnObjectDestroyed(SceneObject& object) {
    // The pointer does not own the control; clearing it here keeps the next release from reaching
    // a destroyed one.
    if (_pressed && &_pressed->Object() == &object) _pressed = nullptr;
}

bool UiSystem::Tap(SceneObject& object, bool announce) {
    if (!object.ActiveInHierarchy()) return false;
    Selectable* control = ControlOf(object);
    if (!control) return false;
    // The observer hears the name of the object that was asked for, which may be a child of the
    // one holding the control.
    if (announce && _tapObserver) _tapObserver(object.Name());
    const PointerEventData event{ScreenCenterOf(control->Object())};
    control->OnPointerDown(event);
    // The down hook may have disabled the control. The tap still counts as delivered, but neither
    // release nor click follows.
    if (!control->IsActiveAndEnabled()) return true;
    control->OnPointerUp(event);
    if (control->IsActiveAndEnabled()) control->OnPointerClick(event);
    return true;
}

bool UiSystem::Tap(std::string_view objectName) {
    // Several screens may name a control alike; the one on screen is meant.
    for (const auto& object : _scene.Objects())
        if (!object->IsDestroyed() && object->Name() == objectName && object->ActiveInHierarchy() &&
            ControlOf(*object))
            return Tap(*object);
    return false;
}

bool UiSystem::TapAsFinger(std::string_view objectName, std::string& whyNot) {
    // Stands if no object of that name leads to a control. Otherwise each failed candidate
    // overwrites it, so the caller reads the reason of the last one; after a successful tap the
    // text has no meaning.
    whyNot = "no control named '" + std::string(objectName) + "'";
    for (SceneObject* object : ObjectsNamed(objectName)) {
        if (object->IsDestroyed()) continue;
        if (!object->ActiveInHierarchy()) {
            whyNot = "'" + std::string(objectName) + "' is not on screen";
            continue;
        }
        Selectable* control = ControlOf(*object);
        if (!control) continue;
        // Several screens may name a control alike; the one a finger can reach is meant.
        const glm::vec2 centre = ScreenCenterOf(control->Object());
        const Graphic* hit = Raycast(centre);
        // Compares controls, not objects, so a label lying on its own button still counts as
        // reaching the button.
        if (!hit || ControlOf(hit->Object()) != control) {
            whyNot = hit ? "'" + std::string(objectName) + "' is covered by '" + hit->Object().Name() + "'"
                         : "'" + std::string(objectName) + "' does not catch touches";
            continue;
        }
        if (!control->IsInteractable()) {
            whyNot = "'" + std::string(objectName) + "' cannot be pressed now";
            continue;
        }
        if (_tapObserver) _tapObserver(objectName);
        const PointerEventData event{centre};
        control->OnPointerDown(event);
        if (!control->IsActiveAndEnabled()) return true;
        control->OnPointerUp(event);
        // Picked again, as in RoutePointer, because the up hook may have hidden the control or put
        // something over it.
        if (control->IsActiveAndEnabled() && Pick(centre) == control) control->OnPointerClick(event);
        return true;
    }
    return false;
}

// The returned reference points into _named and holds only until the next call, which may refill
// the entry or move it when a new name is added.
const std::vector<SceneObject*>& UiSystem::ObjectsNamed(std::string_view name) {
    auto it = std::find_if(_named.begin(), _named.end(), [name](const Named& n) { return n.name == name; });
    if (it == _named.end()) {
        _named.push_back(Named{std::string(name), 0, {}});
        // push_back may have moved the elements, so the iterator is taken afresh. A new entry goes
        // straight on to the search, whatever its version.
        it = _named.end() - 1;
    } else if (it->version == _scene.NamesVersion()) {
        return it->objects;
    }
    it->version = _scene.NamesVersion();
    it->objects.clear();
    for (const auto& object : _scene.Objects())
        if (!object->IsDestroyed() && object->Name() == name) it->objects.push_back(object.get());
    return it->objects;
}

std::set<std::string, std::less<>> UiSystem::ControlNames() const {
    std::set<std::string, std::less<>> names;
    for (const auto& object : _scene.Objects()) {
        if (object->IsDestroyed()) continue;
        // Disabled controls and inactive objects count too. The set merges controls that share a
        // name.
        for (const auto& component : object->Components())
            if (dynamic_cast<const Selectable*>(component.get())) names.insert(object->Name());
    }
    return names;
}

glm::vec2 UiSystem::ScreenCenterOf(const SceneObject& object) const {
    return RectTransform::ScreenRectOf(object).Center();
}

}  // namespace engine
