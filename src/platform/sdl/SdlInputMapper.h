// SPDX-License-Identifier: MIT
// Turns SDL's mouse, touch, keyboard and gamepad events into the game's one pointer.
#pragma once

#include <SDL_events.h>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace platform {

// The left mouse button, the first finger, the space bar and gamepad button A all hold
// the one pointer the game reads (the keys only when nothing else handles them, see
// SetHeldByKeys). It goes down when the first of them goes down and up
// only when the last of them is let go, so two held at once never give a stray release.
// Positions are in drawable pixels (on a high-DPI screen, more than the window's points).
class SdlInputMapper {
public:
    // Window size in SDL's coordinates and in drawable pixels; call on every resize.
    void SetWindowSize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    // Applies one event to the input; returns true if it was a pointer event.
    bool Handle(const SDL_Event& event, engine::Input& input);
    // The keys (Space, gamepad A) hold or let go, as decided by the game's key handling.
    void SetHeldByKeys(bool held, engine::Input& input);
    // Lets go of every source (focus lost: the release would never arrive).
    void ReleaseAll(engine::Input& input);
    // Whether any source holds the pointer.
    bool Held() const { return _mouse || _finger || _space || _pad || _keys; }

private:
    void Update(bool wasHeld, engine::Input& input);
    glm::vec2 FromWindow(float x, float y) const;

    glm::vec2 _scale{1.0f, 1.0f};
    glm::vec2 _drawable{540.0f, 960.0f};
    SDL_FingerID _fingerId = 0;
    bool _mouse = false;
    bool _finger = false;
    bool _space = false;
    bool _pad = false;
    bool _keys = false;
};

}  // namespace platform
