// SPDX-License-Identifier: MIT
// The windowed game loop: events in, one scene frame, GL drawing, swap, frame pacing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Keys.h"

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/RenderScale.h"
#include "platform/sdl/SdlInputMapper.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
class RenderSystem;
class Scene;
}  // namespace engine

namespace platform {

// How the app opens.
struct AppOptions {
    WindowOptions window;
    // The font file; empty: DejaVu Sans Bold found at run time (BRICKROLL_FONT overrides).
    std::string fontPath;
    // Pixels drawn per pixel of the display (0.25 to 1). Empty: in a browser the frame
    // times choose (see RenderScale), on the desktop the window's full size. Below 1 on the
    // desktop, the frame is drawn smaller and stretched over the window, without multisampling.
    std::optional<float> renderScale;
    RenderScaleSettings renderScaleSettings;
    // What the system covers along the window's edges, in points (left, top, right,
    // bottom), in place of what the platform says (none on a desktop): to lay the game out
    // as a phone with a notch would.
    std::optional<glm::vec4> safeArea;
};

// How long Run goes on and what it leaves behind.
struct RunOptions {
    // Asked after every drawn frame; true ends the run after that frame. Empty: run until
    // the window closes or the scene quits.
    std::function<bool(const engine::Scene&)> stop;
    // If set, the last frame drawn is written there as a PNG.
    std::string screenshotPath;
    // Real step handed to every frame instead of the measured one (0: measured), for runs
    // that must repeat exactly.
    float fixedStep = 0.0f;
    // Asked before every frame; true runs a still frame (the pause screen is up: only the
    // interface answers, the world stands still). Empty: never.
    std::function<bool()> still;
    // Called before every frame with the real step it gets, once the events are in.
    std::function<void(float step)> beforeFrame;
    // Called once after the last frame, when the window has let go of the scene.
    std::function<void()> finished;
};

// The desktop platform: a window, the GL backend and the frame loop.
// Each frame: SDL events become the scene's pointer (left button, first finger) and the
// game's keys (Return, Space, Escape, Tab, arrows; gamepad A, B, Start, d-pad), focus and
// minimise become application pause; one Scene::RunFrame with the real time since the
// last frame (or a still frame, when the run asks for one); the render system draws
// through the GL backend; swap; sleep to the scene's target frame rate where vsync does
// not hold it. F11 and Alt+Enter switch full screen. Leaving the window pauses (see
// SetLeaveHandler).
// Without a key handler, Space and gamepad A hold the pointer.
// Note: one SdlApp at a time; SDL and the GL context live from Open to Close.
class SdlApp {
public:
    SdlApp() = default;
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window and the backend. False where no display can be opened or GL 3.3
    // is missing; Error() then says why in one line (fall back to headless).
    bool Open(const AppOptions& options);
    void Close();
    bool IsOpen() const { return _window.IsOpen(); }
    const std::string& Error() const { return _error; }

    // Runs frames until the window closes, the scene quits or options.stop says so, then
    // calls options.finished. The scene's render system (if any) draws through this app's
    // backend meanwhile.
    // Note: on the desktop this returns after the last frame; in a browser it returns at
    // once and the page calls the frames, so everything the run uses must outlive it.
    void Run(engine::Scene& scene, const RunOptions& options = {});

    // What one frame asks of the loop that calls it.
    struct FrameResult {
        bool more;     // false: that was the last frame
        double sleep;  // seconds to wait before the next frame; below 0: the window is hidden
    };
    // One frame of the run: events, the scene frame, drawing, swap, pacing.
    FrameResult Frame();
    // Ends the run (the scene is let go) and hands back its finished callback.
    std::function<void()> EndRun();

    // Where the game's keys and gamepad buttons go (down true, up false), between frames.
    void SetKeyHandler(std::function<void(engine::Key, bool down)> handler) { _onKey = std::move(handler); }
    // Told the device of every press (mouse button, finger, key, gamepad button).
    void SetDeviceHandler(std::function<void(engine::InputDevice)> handler) { _onDevice = std::move(handler); }
    // Called when the player leaves the window (it loses the focus, is minimised or hidden),
    // after every held source is let go; the game opens its pause screen. Without one the
    // application pause is sent. Coming back calls nothing: the player resumes.
    void SetLeaveHandler(std::function<void()> handler) { _onLeave = std::move(handler); }
    // Holds the pointer for the keys (Space, gamepad A) as one more source of it.
    void HoldPointerByKeys(engine::Scene& scene, bool held);
    // Full screen on or off, and whether it is on.
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return _window.IsFullscreen(); }
    bool FullscreenPending() const { return _window.FullscreenPending(); }
    // Called whenever full screen is switched by its keys (F11, Alt+Enter).
    void SetFullscreenHandler(std::function<void(bool)> handler) { _onFullscreen = std::move(handler); }

    // Frame times of the runs so far (fps, p50, p99), for the --stats report.
    const FrameStats& Stats() const { return _stats; }
    // The pixels drawn per window point, and how often the frame times changed them.
    const RenderScale& Scale() const { return _scale; }
    // Whether vsync, our own cap or nothing holds the frame rate.
    FramePacer::Mode Pacing() const { return _pacer.GetMode(); }
    // The statistics as one JSON object, with the pacing and the drawable size:
    // {"frames":..,"fps":..,"p50_ms":..,"p99_ms":..,...,"pacing":"own cap","width":540,"height":960}
    std::string StatsJson() const;
    // Whether the last run wrote its screenshot.
    bool ScreenshotWritten() const { return _screenshotWritten; }

    // Short vibration on the first gamepad that can rumble; false if there is none.
    bool Rumble(int milliseconds);

    GlRenderBackend& Backend() { return *_backend; }
    SdlWindow& Window() { return _window; }

private:
    void HandleEvent(const SDL_Event& event, engine::Scene& scene);
    void RefreshSizes(engine::Scene& scene);
    // The size the picture is drawn at, for the window's size and the render scale.
    glm::ivec2 PictureSize() const;
    // The safe area's insets, which a browser may change at any frame (a phone turned).
    void RefreshInsets(engine::Scene& scene);
    void Left(engine::Scene& scene);
    // Writes the screenshot of the picture being drawn, if the run asks for one.
    void TakeScreenshot();
    // The run ends before its frame (the window closed, a script's quit): the picture as
    // the scene stands is drawn once more for the screenshot, and nothing steps.
    FrameResult StopBeforeFrame();

    std::string _error;
    SdlWindow _window;
    std::unique_ptr<GlRenderBackend> _backend;
    SdlInputMapper _mapper;
    FramePacer _pacer;
    FrameStats _stats;
    RenderScale _scale;
    float _displayRatio = 1.0f;
    std::vector<void*> _pads;
    std::function<void(engine::Key, bool)> _onKey;
    std::function<void(engine::InputDevice)> _onDevice;
    std::function<void(bool)> _onFullscreen;
    std::function<void()> _onLeave;
    engine::Scene* _scene = nullptr;
    engine::RenderSystem* _system = nullptr;
    RunOptions _run;
    double _lastStart = -1.0;
    bool _announced = false;
    bool _minimised = false;
    bool _screenshotWritten = false;
    bool _padsStarted = false;
    std::optional<glm::vec4> _safeArea;
};

}  // namespace platform
