// SPDX-License-Identifier: MIT
// Makes a toggle jump while it is held: shifted left and scaled, back at the release.
#include "game/screens/ToggleButtonAnimation.h"

#include "engine/Transform.h"
#include "game/screens/AnimatingToggle.h"

namespace game {

void ToggleButtonAnimation::Wake() {
    _downConnection = _toggleButton->onPointerDown.Subscribe([this] { OnAnimationStart(); });
    _upConnection = _toggleButton->onPointerUp.Subscribe([this] { OnAnimationEnd(); });
}

void ToggleButtonAnimation::OnDisable() {
    // A hidden toggle hears no release; without this it would reappear pressed.
    if (_isHeld) OnAnimationEnd();
}

void ToggleButtonAnimation::OnDestroy() {
    _toggleButton->onPointerDown.Unsubscribe(_downConnection);
    _toggleButton->onPointerUp.Unsubscribe(_upConnection);
}

void ToggleButtonAnimation::OnAnimationStart() {
    engine::Transform& t = GetTransform();
    _originalPosition = t.LocalPosition();
    _originalScale = t.LocalScale();
    t.SetLocalPosition(_originalPosition - glm::vec3(_newOffsetX, 0.0f, 0.0f));
    t.SetLocalScale(_originalScale * _newScale);
    _isHeld = true;
}

void ToggleButtonAnimation::OnAnimationEnd() {
    if (!_isHeld) return;
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(_originalPosition);
    t.SetLocalScale(_originalScale);
    _isHeld = false;
}

}  // namespace game
