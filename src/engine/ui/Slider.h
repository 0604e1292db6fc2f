// SPDX-License-Identifier: MIT
// A bar showing a value between 0 and 1 by the width of its fill.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A horizontal bar with a value in [0, 1] (values outside are clamped). The fill's
// rectangle, if set, is kept stretched from the bar's left edge to the value: its
// anchors become (0, 0) and (value, 1). The pointer does not move the value.
class Slider : public Selectable {
public:
    Slider() = default;

    // Raised with the new value after every change. Copies start without listeners.
    Event<float> ValueChangedEvent;

    float Value() const { return _value; }
    // Clamps to [0, 1]; raises ValueChangedEvent if the value changed.
    void SetValue(float value);
    // Clamps to [0, 1] and updates the fill, raising nothing.
    void SetValueWithoutNotify(float value);

    // The fill whose anchors follow the value (nullptr: none). Set by scene assembly.
    RectTransform* FillRect() const { return _fillRect; }
    void SetFillRect(RectTransform* fill);

    void OnCloned(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    Slider(const Slider& other)
        : Selectable(other), _value(other._value), _fillRect(other._fillRect) {}

private:
    void UpdateFill();

    float _value = 0.0f;
    RectTransform* _fillRect = nullptr;
};

}  // namespace engine
