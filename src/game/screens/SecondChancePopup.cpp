// SPDX-License-Identifier: MIT
// The second-chance offer: watch a video to go on, or skip once the countdown allows it.
#include "game/screens/SecondChancePopup.h"

#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// Runs each timed offer on one reusable fill tween. The tween is built paused with auto-kill off,
// so every Show can restart it from 1 down to 0 over _duration. Button taps and the fill's
// completion end in the two Notify methods, which pause the fill before raising their event;
// running out counts as a skip. No subscription handles are kept, so a second Init would make each
// tap report twice.
void SecondChancePopup::Init() {
    _watchVideo->ClickEvent.Subscribe([this] { NotifyWatchVideoClicked(); });
    _skipVideo->ClickEvent.Subscribe([this] { NotifyWatchVideoSkipped(); });
    engine::Image* image = _buttonImage;
    _fillTweener = engine::Tweens::Of(GetScene())
                       .FillAmount([image] { return image->FillAmount(); },
                                   [image](float amount) { image->SetFillAmount(amount); }, 0.0f, _duration)
                       .SetEase(engine::Ease::Linear)
                       .SetUnscaled()
                       .SetAutoKill(false)
                       .SetTarget(_buttonImage->Object())
                       .OnComplete([this] { NotifyWatchVideoSkipped(); });
    _fillTweener.Pause();
}

void SecondChancePopup::Show() {
    Object().SetActive(true);
    _skipVideo->SetInteractable(false);
    _fillTweener.ChangeValues(1.0f, 0.0f, _duration).Restart();
    StartRoutine(EnableSkipButton());
}

void SecondChancePopup::Hide() { Object().SetActive(false); }

void SecondChancePopup::UnlockSkip() {
    _skipAfter->SetText(std::string(SkipText));
    _skipVideo->SetInteractable(true);
}

engine::Routine SecondChancePopup::EnableSkipButton() {
    const int d = static_cast<int>(_duration);
    // Whole seconds, remainder dropped: 9 gives 3, so the caption shows 3, 2, 1 for a second each
    // before skip unlocks.
    int n = d / 3;
    // Here n is 0, and the loop would still show a 0 for one second.
    if (d < 3) {
        UnlockSkip();
        co_return;
    }
    while (true) {
        _skipAfter->SetText(std::string(SkipAfterText) + std::to_string(n));
        --n;
        co_await engine::WaitForSeconds{1.0f};
        if (n <= 0) {
            UnlockSkip();
            co_return;
        }
    }
}

void SecondChancePopup::NotifyWatchVideoClicked() {
    // The time limit stops while the player watches.
    _fillTweener.Pause();
    WatchVideoClickedEvent.Invoke();
}

void SecondChancePopup::NotifyWatchVideoSkipped() {
    // After a tap the fill must not run on, or its completion would report a second skip.
    _fillTweener.Pause();
    WatchVideoSkippedEvent.Invoke();
}

}  // namespace game
