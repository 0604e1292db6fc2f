// SPDX-License-Identifier: MIT
// What the button and toggle animations share: the jump of a control while it is held.
#include "game/screens/HeldControlJump.h"

#include "engine/Transform.h"

namespace game {

void HeldControlJump::Follow(engine::Event<>& pointerDown, engine::Event<>& pointerUp) {
    _pointerDown = &pointerDown;
    _pointerUp = &pointerUp;
    _downConnection = pointerDown.Subscribe([this] { OnAnimationStart(); });
    _upConnection = pointerUp.Subscribe([this] { OnAnimationEnd(); });
}

void HeldControlJump::OnDisable() {
    // A hidden control hears no release; without this it would reappear pressed.
    if (_isHeld) OnAnimationEnd();
}

void HeldControlJump::OnDestroy() {
    if (_pointerDown) _pointerDown->Unsubscribe(_downConnection);
    if (_pointerUp) _pointerUp->Unsubscribe(_upConnection);
}

void HeldControlJump::OnAnimationStart() {
    engine::Transform& t = GetTransform();
    _originalPosition = t.LocalPosition();
    _originalScale = t.LocalScale();
    t.SetLocalPosition(_originalPosition - glm::vec3(HeldOffsetX(), 0.0f, 0.0f));
    t.SetLocalScale(_originalScale * HeldScale());
    _isHeld = true;
}

void HeldControlJump::OnAnimationEnd() {
    if (!_isHeld) return;
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(_originalPosition);
    t.SetLocalScale(_originalScale);
    _isHeld = false;
}

}  // namespace game
