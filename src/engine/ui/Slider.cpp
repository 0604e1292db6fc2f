// SPDX-License-Identifier: MIT
// Slider: clamped value, change event and the fill that follows it.
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping: at 1, a call with 1.5 clamps to 1 again and raises nothing.
    if (clamped == _value) return;
    _value = clamped;
    // The fill moves before the event, so listeners already see the bar at its new width.
    UpdateFill();
    ValueChangedEvent.Invoke(clamped);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    UpdateFill();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateFill();
}

void Slider::OnCloned(const CloneMap& map) {
    // The copy constructor took over the original's pointer; without this remapping the copy would
    // go on driving the original's fill.
    _fillRect = map.Map(_fillRect);
}

void Slider::UpdateFill() {
    if (_fillRect) _fillRect->SetAnchors(glm::vec2(0.0f), glm::vec2(_value, 1.0f));
}

}  // namespace engine
