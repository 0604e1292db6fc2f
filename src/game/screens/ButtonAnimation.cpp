// SPDX-License-Identifier: MIT
// Makes a button jump while it is held: shifted left and scaled, back at the release.
#include "game/screens/ButtonAnimation.h"

#include "engine/Transform.h"
#include "game/screens/AnimatingButton.h"

namespace game {

void ButtonAnimation::Wake() {
    _downConnection = _button->onPointerDown.Subscribe([this] { OnAnimationStart(); });
    _upConnection = _button->onPointerUp.Subscribe([this] { OnAnimationEnd(); });
}

void ButtonAnimation::OnDisable() {
    // A hidden button hears no release; without this it would reappear pressed.
    if (_isHeld) OnAnimationEnd();
}

void ButtonAnimation::OnDestroy() {
    _button->onPointerDown.Unsubscribe(_downConnection);
    _button->onPointerUp.Unsubscribe(_upConnection);
}

void ButtonAnimation::OnAnimationStart() {
    engine::Transform& t = GetTransform();
    _originalPosition = t.LocalPosition();
    _originalScale = t.LocalScale();
    t.SetLocalPosition(_originalPosition - glm::vec3(newOffsetX, 0.0f, 0.0f));
    t.SetLocalScale(_originalScale * newScale);
    _isHeld = true;
}

void ButtonAnimation::OnAnimationEnd() {
    if (!_isHeld) return;
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(_originalPosition);
    t.SetLocalScale(_originalScale);
    _isHeld = false;
}

}  // namespace game
