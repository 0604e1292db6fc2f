// SPDX-License-Identifier: MIT
// The windowed game loop: events in, one scene frame, GL drawing, swap, frame pacing.
#include "platform/sdl/SdlApp.h"

#include <optional>

#include <SDL.h>
#include <glm/common.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"
#include "platform/Device.h"
#include "platform/sdl/FrameLoop.h"

namespace platform {

namespace {

// Seconds on SDL's performance counter. The zero point is arbitrary, so only differences between
// two readings mean anything. Both sides become doubles before the division, as a whole-number
// division would drop the fraction of a second.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// These names go to the log and, unescaped, into the JSON of StatsJson, so they must hold no
// quotes or backslashes. The last return covers a value outside the enum.
const char* PacingName(FramePacer::Mode mode) {
    switch (mode) {
        case FramePacer::Mode::Unlimited:
            return "unlimited";
        case FramePacer::Mode::Probing:
            return "probing vsync";
        case FramePacer::Mode::Vsync:
            return "vsync";
        case FramePacer::Mode::Capped:
            return "own cap";
    }
    return "?";
}

// The game's key for an SDL key, if it reads that key.
std::optional<engine::Key> GameKey(SDL_Keycode sym) {
    // Keypad Enter and Return become one key. With a key handler set, HandleEvent drops every key
    // that gets nullopt here, so a new game key has to be added to this switch.
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Return;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        case SDLK_TAB:
            return engine::Key::Tab;
        case SDLK_UP:
            return engine::Key::Up;
        case SDLK_DOWN:
            return engine::Key::Down;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        default:
            return std::nullopt;
    }
}

// Pad buttons keep key values of their own, so the key handler can tell gamepad A from Return or
// Space.
std::optional<engine::Key> GamePadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return engine::Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return engine::Key::PadB;
        case SDL_CONTROLLER_BUTTON_START:
            return engine::Key::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return engine::Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return engine::Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return engine::Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return engine::Key::PadRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The gamepads are held as bare pointers, which no member's destructor would close.
SdlApp::~SdlApp() { Close(); }

// The order matters: GL calls need the window's context, so the backend starts after the window,
// and the pacer and the scale take values of the window that was really opened.
bool SdlApp::Open(const AppOptions& options) {
    Close();
    _safeArea = options.safeArea;
    WindowOptions window = options.window;
#ifndef __EMSCRIPTEN__
    // A smaller picture stretched over the window is a plain one (the window's samples
    // could not take it).
    if (options.renderScale && *options.renderScale < 1.0f) window.multisamples = 0;
#endif
    if (!_window.Open(window)) {
        _error = _window.Error();
        return false;
    }
    _backend = std::make_unique<GlRenderBackend>();
    if (!_backend->Init(options.fontPath)) {
        // The text is built before Close destroys the backend it comes from; Close leaves _error
        // alone, so Error() still answers after a failed Open.
        _error = "OpenGL backend: " + _backend->Error();
        Close();
        return false;
    }
    // Gamepads are a bonus: without the subsystem the game still plays.
    _padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    _pacer.Configure(_window.VsyncOn(), options.window.vsync, _window.RefreshRate());
    _displayRatio = _window.DisplayPixelRatio();
#ifdef __EMSCRIPTEN__
    // A given share is kept for good. Otherwise a display ratio of 3 starts, with the default
    // settings, at the cap of 2.0, and the steps below are 1.7, 1.445 and so on down to 0.75.
    if (options.renderScale)
        _scale.StartFixed(_displayRatio, *options.renderScale);
    else
        _scale.StartAdaptive(_displayRatio, options.renderScaleSettings);
#else
    // On the desktop the scale is fixed, so AddFrame returns false for every frame and the picture
    // changes size only with the window.
    _scale.StartFixed(_displayRatio, options.renderScale.value_or(1.0f));
#endif
    engine::Log::Info("render scale: " + std::to_string(_scale.PixelRatio()) + " pixels per point of " +
                      std::to_string(_displayRatio) + (_scale.Adaptive() ? ", chosen by the frame times" : ""));
    return true;
}

// Takes things down in the reverse order of Open: pads before their subsystem, the backend's GL
// objects before the window with its context. It may be called again or before any Open. A run
// must have been ended by EndRun first, because the render system holds a plain pointer to the
// backend.
void SdlApp::Close() {
    for (void* pad : _pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    _pads.clear();
    // SDL counts the starts of a subsystem, so a quit may only answer a start that succeeded.
    if (_padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _padsStarted = false;
    _backend.reset();
    _window.Close();
}

// One departure can come through here twice, as minimising a window may also report lost focus, so
// the leave handler has to bear being called again.
void SdlApp::Left(engine::Scene& scene) {
    scene.SetApplicationInBackground(true);
    // The releases would never arrive.
    _mapper.ReleaseAll(scene.GetInput());
    if (_onLeave) _onLeave();
    else scene.SetApplicationPaused(true);
}

glm::ivec2 SdlApp::PictureSize() const {
    const auto scaled = [](glm::ivec2 size, float by) {
        // At least one pixel each way, so that a window of size zero never asks for an empty
        // picture.
        return glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(size) * by)));
    };
#ifdef __EMSCRIPTEN__
    // Counted from window points: 400x800 points at a ratio of 1.7 give 680x1360 pixels.
    return scaled(_window.WindowSize(), _scale.PixelRatio());
#else
    const glm::ivec2 window = _window.DrawableSize();
    // StartFixed multiplied the share by the display's ratio; dividing gives it back. With a
    // display ratio of 2 and a share of 0.5 the pixel ratio is 1.0 and the share here 0.5, so a
    // 1920x1080 window is drawn at 960x540.
    const float share = _displayRatio > 0.0f ? _scale.PixelRatio() / _displayRatio : 1.0f;
    return share >= 1.0f ? window : scaled(window, share);
#endif
}

// Every change of size goes through here, so that the backend, the pointer mapping and the scene's
// input agree on one picture size. Setting only one of them would put the pointer beside what is
// drawn.
void SdlApp::RefreshSizes(engine::Scene& scene) {
    const glm::ivec2 picture = PictureSize();
    // A page's canvas takes the picture's size; a desktop window keeps its own and the
    // backend stretches the picture over it.
    const glm::ivec2 output = _window.SetDrawableSize(picture) ? picture : _window.DrawableSize();
    // The window's size in points, the other half of the pixels per point below; a width of 0
    // counts as one pixel per point, which avoids a division by zero.
    const glm::ivec2 window = _window.WindowSize();
    _backend->SetViewport(picture);
    _backend->SetOutput(output);
    _mapper.SetWindowSize(window, picture);
    scene.GetInput().SetScreenSize(glm::vec2(picture));
    // The screen's pixels are the picture's: a point is as many of them as the render scale leaves.
    scene.GetInput().SetPixelsPerPoint(window.x > 0 ? static_cast<float>(picture.x) / static_cast<float>(window.x)
                                                    : 1.0f);
    // Comes last because it multiplies by the pixels per point just set: at 2 pixels per point an
    // inset of 24 points becomes 48 pixels.
    RefreshInsets(scene);
}

void SdlApp::RefreshInsets(engine::Scene& scene) {
    engine::Input& input = scene.GetInput();
    input.SetSafeInsets((_safeArea ? *_safeArea : SafeAreaInsets()) * input.PixelsPerPoint());
}

void SdlApp::HoldPointerByKeys(engine::Scene& scene, bool held) { _mapper.SetHeldByKeys(held, scene.GetInput()); }

void SdlApp::SetFullscreen(bool on) {
    // The window is only toggled here, so the state is compared first. The full-screen handler is
    // not called on this path, only for the keys.
    if (on != _window.IsFullscreen()) _window.ToggleFullscreen();
}

// A `return` means the event is used up; a `break` out of the outer switch lets it go on to the
// input mapper at the end. Keys and pad buttons reach the mapper only while no key handler is set,
// mouse and finger events in both cases.
void SdlApp::HandleEvent(const SDL_Event& event, engine::Scene& scene) {
    switch (event.type) {
        case SDL_QUIT:
            // This only asks for the end; Frame looks at the request once the event queue is
            // empty.
            scene.Quit();
            return;
        case SDL_WINDOWEVENT:
            // A window made and dropped while opening (one without multisampling took its
            // place) still reports that it lost focus and closed; that is not ours.
            if (_window.Handle() && event.window.windowID != 0 &&
                event.window.windowID != SDL_GetWindowID(_window.Handle()))
                return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    scene.Quit();
                    return;
                // A game left behind another window must not run on unseen (a dying
                // ball, the second chance's countdown, fever draining): the game pauses
                // as Esc does, and coming back leaves it paused until the player resumes.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Left(scene);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Focus can come back while the window is still minimised; the scene then
                    // stays in the background until the window is restored or shown.
                    if (!_minimised) scene.SetApplicationInBackground(false);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    _minimised = true;
                    Left(scene);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    _minimised = false;
                    scene.SetApplicationInBackground(false);
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshSizes(scene);
                    return;
                default:
                    return;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat their down event; dropping the repeats leaves one press for each
            // time the key goes down.
            if (event.key.repeat) return;
            const bool down = event.type == SDL_KEYDOWN;
            // Tested before the game's keys, so that Alt+Enter does not also confirm something in
            // a menu.
            if (event.key.keysym.sym == SDLK_F11 ||
                (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)) {
                if (!down) return;
                _window.ToggleFullscreen();
                if (_onFullscreen) _onFullscreen(_window.IsFullscreen());
                return;
            }
            if (!_onKey) break;
            if (const std::optional<engine::Key> key = GameKey(event.key.keysym.sym)) {
                // The device is told before the key, so the game already knows what is being
                // played with when the key arrives. Releases do not change the device.
                if (down && _onDevice) _onDevice(engine::InputDevice::Keyboard);
                _onKey(*key, down);
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, in the removal event below an instance id; the two
            // must not be mixed. SDL also sends this event for pads connected before the start, so
            // Open need not look for them.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) _pads.push_back(pad);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = _pads.begin(); it != _pads.end(); ++it) {
                auto* pad = static_cast<SDL_GameController*>(*it);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which) {
                    SDL_GameControllerClose(pad);
                    // Erasing makes the iterator invalid, so the loop has to be left at once.
                    _pads.erase(it);
                    break;
                }
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!_onKey) break;
            if (const std::optional<engine::Key> key = GamePadKey(event.cbutton.button)) {
                const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                if (down && _onDevice) _onDevice(engine::InputDevice::Gamepad);
                _onKey(*key, down);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also turns touches into mouse events, marked with SDL_TOUCH_MOUSEID. Without
            // this check a finger would switch the game to the mouse.
            if (_onDevice && event.button.button == SDL_BUTTON_LEFT)
                _onDevice(event.button.which == SDL_TOUCH_MOUSEID ? engine::InputDevice::Touch
                                                                  : engine::InputDevice::Mouse);
            break;
        case SDL_FINGERDOWN:
            if (_onDevice) _onDevice(engine::InputDevice::Touch);
            break;
        default:
            break;
    }
    _mapper.Handle(event, scene.GetInput());
}

void SdlApp::Run(engine::Scene& scene, const RunOptions& options) {
    if (!IsOpen()) {
        // The callback is called even when nothing can run, so a caller that continues from it is
        // not left waiting.
        if (options.finished) options.finished();
        return;
    }
    _screenshotWritten = false;
    _scene = &scene;
    _run = options;
    _system = engine::RenderSystem::Of(scene);
    if (_system)
        _system->SetBackend(_backend.get());
    else
        engine::Log::Warn("the scene has no render system; only the background is drawn");
    RefreshSizes(scene);
    // A negative start means there is no frame before this one, so the first frame has no measured
    // interval.
    _lastStart = -1.0;
    _announced = false;
    // Comes last: the loop may call Frame at once, and Frame reads all that is set above.
    FrameLoop::Start(*this);
}

void SdlApp::TakeScreenshot() {
    if (_run.screenshotPath.empty()) return;
    RgbaImage image;
    // The file is written only if the pixels could be read, and the flag is true only if both
    // worked.
    _screenshotWritten = _backend->ReadPixels(image) && PngFile::Write(_run.screenshotPath, image);
    if (!_screenshotWritten) engine::Log::Error("cannot write the screenshot " + _run.screenshotPath);
}

SdlApp::FrameResult SdlApp::StopBeforeFrame() {
    if (!_run.screenshotPath.empty() && !_screenshotWritten && _system) {
        _system->Draw();
        TakeScreenshot();
    }
    return {false, 0.0};
}

// Quit is looked for before the events, after them and after beforeFrame, and each of these ends
// the run without a step. A quit during the scene's own frame still lets that frame be drawn and
// shown.
SdlApp::FrameResult SdlApp::Frame() {
    engine::Scene& scene = *_scene;
    if (scene.QuitRequested()) return StopBeforeFrame();
    const double start = Now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, scene);
    if (scene.QuitRequested()) return StopBeforeFrame();
    RefreshInsets(scene);
    if (_minimised) {
        // Nothing to show: idle until the window comes back.
        _lastStart = -1.0;
        // With no last start, the time spent hidden is not taken for one very long frame on
        // return.
        return {true, -1.0};
    }
    // From start to start, so the swap and the sleep count too; 0 means not measured.
    const double interval = _lastStart < 0.0 ? 0.0 : start - _lastStart;
    _lastStart = start;
#ifdef __EMSCRIPTEN__
    // The browser puts the canvas back to its own size when the page is resized.
    if (_window.DrawableSize() != _backend->Viewport()) RefreshSizes(scene);
#endif
    const int target = scene.GetTime().TargetFrameRate();
    float step = _run.fixedStep;
    // Without a fixed step or a measured interval the step is one frame at the target rate, or
    // 1/60 s where the target is not positive.
    if (step <= 0.0f) step = interval > 0.0 ? static_cast<float>(interval) : 1.0f / (target > 0 ? target : 60);

    if (_run.beforeFrame) _run.beforeFrame(step);
    if (scene.QuitRequested()) return StopBeforeFrame();
    if (_run.still && _run.still()) {
        scene.RunStillFrame();
    } else {
        scene.RunFrame(step);
        if (!_system) {
            // With no render system nothing else clears the buffer, and the swap would show
            // undefined contents.
            glViewport(0, 0, _backend->Viewport().x, _backend->Viewport().y);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }

    // The stop function is asked after the scene's frame, and not at all once the scene has quit.
    const bool last = scene.QuitRequested() || (_run.stop && _run.stop(scene));
    // Must come before the swap, after which the contents of the back buffer are undefined.
    if (last) TakeScreenshot();
    _window.Swap();
    const double end = Now();
    // In milliseconds: the whole interval, then the part from the frame's start to the end of the
    // swap, without the sleep.
    if (interval > 0.0) _stats.Add(interval * 1000.0, (end - start) * 1000.0);
    if (last) return {false, 0.0};
    // A frame drawn whole measures what drawing costs; one drawn over the kept picture
    // (a screen standing still) costs a part of it.
    if (interval > 0.0 && !_backend->LastFrameReused() && _scale.AddFrame(interval * 1000.0)) {
        // The frame just shown had the old size; the new one holds from the next frame on.
        RefreshSizes(scene);
        const glm::ivec2 size = _backend->Viewport();
        engine::Log::Info("render scale: " + std::to_string(_scale.PixelRatio()) + " pixels per point, " +
                          std::to_string(size.x) + "x" + std::to_string(size.y));
    }

    const FramePacer::Mode before = _pacer.GetMode();
    const double sleep = _pacer.AfterFrame(end, interval, target);
    // Logged for the first frame of a run and then only when the pacer changes its mode.
    if (!_announced || before != _pacer.GetMode()) {
        engine::Log::Info(std::string("frame pacing: ") + PacingName(_pacer.GetMode()));
        _announced = true;
    }
    return {true, sleep};
}

// The scene is let go before the callback is handed back, so the callback may destroy the scene or
// start another run. The held inputs are released while the scene is still known. Without a run
// this changes nothing and returns an empty function.
std::function<void()> SdlApp::EndRun() {
    if (_system) _system->SetBackend(nullptr);
    _system = nullptr;
    if (_scene) _mapper.ReleaseAll(_scene->GetInput());
    _scene = nullptr;
    std::function<void()> finished = std::move(_run.finished);
    _run = RunOptions{};
    return finished;
}

std::string SdlApp::StatsJson() const {
    std::string json = _stats.Json();
    // Takes off the closing brace to append more members; this relies on Json() ending in that
    // brace and holding at least one member before the comma.
    json.pop_back();
    // After Close there is no backend, and the size is given as 0 by 0.
    const glm::ivec2 size = _backend ? _backend->Viewport() : glm::ivec2(0);
    json += std::string(",\"pacing\":\"") + PacingName(_pacer.GetMode()) + "\",\"width\":" + std::to_string(size.x) +
            ",\"height\":" + std::to_string(size.y) + "}";
    return json;
}

// SDL returns 0 for success, so the first pad that accepts ends the search. The strengths are for
// the low and the high frequency motor, out of 0xFFFF. A negative time becomes 0, since -1 as an
// unsigned number would be about 49 days.
bool SdlApp::Rumble(int milliseconds) {
    for (void* pad : _pads)
        if (SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), 0x6000, 0xC000,
                                     static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0)) == 0)
            return true;
    return false;
}

}  // namespace platform
