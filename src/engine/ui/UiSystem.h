// SPDX-License-Identifier: MIT
// The UI module: routes the pointer to widgets and lists the canvases to draw.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneSystem.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;
class SceneObject;
class Selectable;

// Routes the scene's pointer (frame step 5): a press goes to the topmost graphic that
// catches touches (canvases by sort order, then hierarchy order, later siblings on top),
// and from it to the nearest enabled control on its object or above it. That control
// took the press: it hears the release wherever it happens, and clicks if the release is
// over it. A press caught by a graphic with no control above it goes nowhere.
// Note: add it to the scene before Begin(), so that canvases join it when enabled.
// Note: the raw pointer state ignores all this; a press on a button is a press for the
// game too.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    // The scene's UI system, or nullptr if it has none.
    static UiSystem* Of(const Scene& scene);

    // Live canvases in draw order (sort order, then creation order); the last is on top.
    const std::vector<Canvas*>& Canvases() const;

    // Appends the visible graphics of a canvas in draw order (the caller reuses `out`, so
    // a steady frame does not allocate).
    void CollectGraphics(const Canvas& canvas, std::vector<const Graphic*>& out) const;

    // The topmost graphic that would catch a press at a window point, or nullptr.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    // The control a press at that point would go to, or nullptr.
    Selectable* Pick(glm::vec2 screenPoint) const;
    // The control that took the current press, or nullptr.
    Selectable* PressedControl() const { return _pressed; }

    // The interactable controls a player could press now, in hierarchy order: on an active
    // canvas, enabled, and not covered at their centre by anything that catches touches
    // (so a modal screen's backdrop hides the controls behind it). `out` is refilled.
    void ReachableControls(std::vector<Selectable*>& out) const;

    // Taps a control at once, for tests and input scripts: press and release delivered
    // on the first enabled control on the object (or above it), whatever lies on top of
    // it and wherever the pointer is. Returns false if there is no such control or its
    // object is inactive. Note: does not touch the raw pointer state.
    // `announce` false keeps it from the tap observer (a key that presses the focused
    // control is a key, not a tap).
    bool Tap(SceneObject& object, bool announce = true);
    // Told the name of the object of every announced tap (and of every tap as a finger),
    // before it is delivered.
    void SetTapObserver(std::function<void(std::string_view)> observer) { _tapObserver = std::move(observer); }
    // The same for the first object with that name; false if there is none.
    bool Tap(std::string_view objectName);
    // Taps the named control as a finger would, at the centre of its rectangle: a control
    // that is hidden, covered by another screen or not interactable is not pressed. Returns
    // false with the reason in `whyNot` when nothing was pressed.
    bool TapAsFinger(std::string_view objectName, std::string& whyNot);
    // Names of every control in the scene, shown or not (for checking input scripts).
    std::set<std::string, std::less<>> ControlNames() const;
    // Centre of an object's rectangle in window pixels (to press it through the input).
    glm::vec2 ScreenCenterOf(const SceneObject& object) const;

    // Joining and leaving, called by the canvases' enable and disable hooks.
    void Join(Canvas& canvas);
    void Leave(Canvas& canvas);

    // Frame step 5: delivers this frame's press and release.
    void RoutePointer() override;
    void OnObjectDestroyed(SceneObject& object) override;

private:
    void SortCanvases() const;
    // The live objects with that name in scene order. An input script taps by name many
    // times a second; the search through every object of the scene (thousands of pool
    // copies) is made once per name and again only after objects are made, renamed or
    // destroyed.
    const std::vector<SceneObject*>& ObjectsNamed(std::string_view name);

    Scene& _scene;
    mutable std::vector<Canvas*> _canvases;
    Selectable* _pressed = nullptr;
    std::function<void(std::string_view)> _tapObserver;
    struct Named {
        std::string name;
        std::uint64_t version = 0;
        std::vector<SceneObject*> objects;
    };
    std::vector<Named> _named;  // a few names, each as last found
};

}  // namespace engine
