// SPDX-License-Identifier: MIT
// The bot: plays the game through the real input path, from what it sees of the scene.
#pragma once

namespace app {

struct GameWorld;

// Decides, before every frame, whether the pointer is down (rolling) or up (stopped),
// and taps the controls of the screens that wait for the player.
// Note: it never calls into the game's classes to change them; it only presses,
// releases and taps, as a player would.
class Autoplay {
public:
    explicit Autoplay(GameWorld& world) : _world(world) {}

    // Looks at the scene and injects this frame's input.
    void BeforeFrame();

private:
    GameWorld& _world;
};

}  // namespace app
