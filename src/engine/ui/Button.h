// SPDX-License-Identifier: MIT
// A push button: clicks when the press it took is released over it.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises ClickEvent on a release over the button that took the press, only while it is
// enabled on an active object and interactable. A release elsewhere clicks nothing.
class Button : public Selectable {
public:
    Button() = default;

    // The click handlers. Copies of the button start without any.
    Event<> ClickEvent;

    void OnPointerClick(const PointerEventData& event) override;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    Button(const Button& other) : Selectable(other) {}
};

}  // namespace engine
