// SPDX-License-Identifier: MIT
// The second-chance offer: watch a video to go on, or skip once the countdown allows it.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// Sits on the popup's own object. While shown, a fill runs out over `_duration` seconds
// and the skip button unlocks after a third of that time, counting down on its caption.
// A tap on watch or skip, or the fill running out, stops the fill and raises an event;
// the popup does not hide itself.
// Note: the fill runs on unscaled time, so the time to decide is the same at any time
// scale; the skip countdown waits in scaled seconds.
class SecondChancePopup : public engine::Component {
public:
    // The player tapped the watch-video button.
    engine::Event<> WatchVideoClickedEvent;
    // The player tapped skip, or the fill ran out.
    engine::Event<> WatchVideoSkippedEvent;

    // The fill that shows the time left (set by the scene).
    engine::Image* _buttonImage = nullptr;
    // The watch-video and skip buttons (set by the scene).
    engine::Button* _watchVideo = nullptr;
    engine::Button* _skipVideo = nullptr;
    // The skip button's caption (set by the scene).
    engine::Text* _skipAfter = nullptr;
    // Seconds the player has to decide (more than 0).
    float _duration = 9.0f;

    // Binds the buttons and makes the fill, paused. Called once by the second-chance
    // manager on its first frame.
    void Init();
    // Shows the popup with a full fill and a locked skip button.
    void Show();
    // Hides the popup (which also ends the skip countdown).
    void Hide();

    // The fill tween (inactive before Init).
    const engine::Tween& FillTweener() const { return _fillTweener; }

private:
    static constexpr std::string_view SkipText = "SKIP";
    static constexpr std::string_view SkipAfterText = "SKIP AFTER ";

    void NotifyWatchVideoClicked();
    void NotifyWatchVideoSkipped();
    engine::Routine EnableSkipButton();
    void UnlockSkip();

    engine::Tween _fillTweener;
};

}  // namespace game
