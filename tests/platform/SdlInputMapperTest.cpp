// SPDX-License-Identifier: MIT
// Mouse, touch, space bar and gamepad events folded into the game's one pointer.
#include <string>
#include <vector>

#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "platform/sdl/SdlInputMapper.h"

namespace {

using platform::SdlInputMapper;

// Checks how SDL events from mouse, keyboard, touch and gamepad become one pointer with down and
// up edges. Small builders make zeroed events with just the fields a case needs. Frames plays a
// list of them through a new mapper and input, one frame per event, and spells the edges as a
// string that the table compares with the expected one. The last two tests drive the mapper
// directly, for position scaling and for letting go of all sources at once.
SDL_Event Mouse(bool down, int x = 10, int y = 20, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A non-zero repeat marks a key-down that the system sends while the key stays held, which must
// not count as a new press.
SDL_Event Key(bool down, SDL_Keycode key = SDLK_SPACE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// Unlike mouse coordinates, SDL gives finger positions as fractions of the window, 0 to 1, so the
// defaults mean half across and a quarter down.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.25f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Pad(bool down, Uint8 button = SDL_CONTROLLER_BUTTON_A) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// What the game sees in the frame after each event: "D" went down, "U" went up, "-" neither.
std::string Frames(const std::vector<SDL_Event>& events) {
    // Both are new on each call, so a source left held by one case cannot swallow the press of
    // another.
    engine::Input input;
    SdlInputMapper mapper;
    std::string seen;
    for (const SDL_Event& e : events) {
        // The event goes in before BeginFrame, so its edge shows in the frame that begins right
        // after it.
        mapper.Handle(e, input);
        input.BeginFrame();
        // "B" would mean both edges in one frame. No case expects it, as each event gets its own
        // frame.
        seen += input.PointerWentDown() ? (input.PointerWentUp() ? "B" : "D") : (input.PointerWentUp() ? "U" : "-");
        input.EndFrame();
    }
    return seen;
}

// The expected string holds one character per event, so four events need four characters, as in
// "D--U". The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct SequenceCase {
    std::string name;
    std::vector<SDL_Event> events;
    std::string expected;
};

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, GiveThePointerEdgesTheGameExpects) { EXPECT_EQ(Frames(GetParam().events), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Sources, Sequences,
    ::testing::Values(
        SequenceCase{"MouseClick", {Mouse(true), Mouse(false)}, "DU"},
        SequenceCase{"RightButtonIgnored", {Mouse(true, 0, 0, SDL_BUTTON_RIGHT), Mouse(false, 0, 0, SDL_BUTTON_RIGHT)}, "--"},
        SequenceCase{"SpaceBar", {Key(true), Key(false)}, "DU"},
        SequenceCase{"KeyRepeatIsNotANewPress", {Key(true), Key(true, SDLK_SPACE, 1), Key(false)}, "D-U"},
        SequenceCase{"OtherKeysIgnored", {Key(true, SDLK_a), Key(false, SDLK_a)}, "--"},
        SequenceCase{"GamepadA", {Pad(true), Pad(false)}, "DU"},
        SequenceCase{"GamepadB", {Pad(true, SDL_CONTROLLER_BUTTON_B), Pad(false, SDL_CONTROLLER_BUTTON_B)}, "--"},
        SequenceCase{"Finger", {Finger(SDL_FINGERDOWN, 7), Finger(SDL_FINGERUP, 7)}, "DU"},
        // A second finger neither presses again nor lifts the first one's hold.
        SequenceCase{"SecondFingerIgnored",
                     {Finger(SDL_FINGERDOWN, 7), Finger(SDL_FINGERDOWN, 8), Finger(SDL_FINGERUP, 8),
                      Finger(SDL_FINGERUP, 7)},
                     "D--U"},
        // Touches come again as mouse events; counting both would double every press.
        SequenceCase{"TouchMouseCopiesIgnored",
                     {Finger(SDL_FINGERDOWN, 1), Mouse(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                      Mouse(false, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 1)},
                     "D--U"},
        // Held by two sources: up only when the last lets go.
        SequenceCase{"MouseAndSpaceOverlap", {Mouse(true), Key(true), Mouse(false), Key(false)}, "D--U"},
        SequenceCase{"PadAndFingerOverlap",
                     {Pad(true), Finger(SDL_FINGERDOWN, 3), Pad(false), Finger(SDL_FINGERUP, 3)}, "D--U"},
        SequenceCase{"ReleaseWithoutPress", {Mouse(false), Key(false)}, "--"}),
    [](const auto& info) { return info.param.name; });

TEST(SdlInputMapper, PositionsAreInDrawablePixels) {
    engine::Input input;
    SdlInputMapper mapper;
    // A high-DPI window: 540 x 960 points, 1080 x 1920 pixels.
    mapper.SetWindowSize({540, 960}, {1080, 1920});
    // Mouse positions come in points and are scaled by pixels over points: 1080 / 540 = 2, so
    // (100, 200) becomes (200, 400).
    mapper.Handle(Mouse(true, 100, 200), input);
    input.BeginFrame();
    EXPECT_EQ(input.PointerPosition(), glm::vec2(200.0f, 400.0f));
    // Fractions scale by the pixel size directly: 0.25 * 1080 = 270 and 0.5 * 1920 = 960. The
    // mouse is still held here, so a second source moves the pointer even though it makes no new
    // press.
    mapper.Handle(Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f), input);
    input.BeginFrame();
    EXPECT_EQ(input.PointerPosition(), glm::vec2(270.0f, 960.0f));
}

TEST(SdlInputMapper, ReleaseAllLetsGoOfEverySource) {
    engine::Input input;
    SdlInputMapper mapper;
    mapper.Handle(Mouse(true), input);
    mapper.Handle(Key(true), input);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerHeld());
    // Two sources are held and neither gets its own release event, so dropping just one of them
    // would leave the pointer down.
    mapper.ReleaseAll(input);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    // The mapper keeps its own record of what is held, apart from the input's state, and both must
    // be cleared.
    EXPECT_FALSE(mapper.Held());
    // The sources really are free: a new press counts again.
    mapper.Handle(Key(true), input);
    // Had the mapper still counted the space bar or the mouse as held, this press would join that
    // hold and give no down edge.
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
}

}  // namespace
