// SPDX-License-Identifier: MIT
// The windowed game loop: events in, one scene frame, GL drawing, swap, frame pacing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/PauseOverlay.h"
#include "platform/sdl/SdlInputMapper.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
class Scene;
}

namespace platform {

// How the app opens.
struct AppOptions {
    WindowOptions window;
    // The font file; empty: DejaVu Sans Bold found at run time (BRICKROLL_FONT overrides).
    std::string fontPath;
    FogRange fog;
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
};

// The desktop platform: a window, the GL backend and the frame loop.
// Each frame: SDL events become the scene's pointer (left button, first finger, space,
// gamepad A), focus and minimise become application pause; one Scene::RunFrame with the
// real time since the last frame; the render system draws through the GL backend; swap;
// sleep to the scene's target frame rate where vsync does not hold it.
// Esc (or gamepad Start) opens the pause screen: no scene frames run while it shows (the
// game's own time and time-scale sequences stand still), the application pause is sent,
// and the last scene state is drawn under it. Losing focus or being minimised opens it
// too; only the player closes it (getting the focus back does not).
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

    // Runs frames until the window closes, the scene quits or options.stop says so.
    // The scene's render system (if any) draws through this app's backend meanwhile.
    void Run(engine::Scene& scene, const RunOptions& options = {});

    // Called when the pause screen's buttons are used; quitting also ends the run.
    void SetRestartCallback(std::function<void()> callback) { _onRestart = std::move(callback); }
    void SetQuitCallback(std::function<void()> callback) { _onQuit = std::move(callback); }
    // Opens or closes the pause screen (as Esc does).
    void SetPaused(engine::Scene& scene, bool paused);
    bool IsPaused() const { return _paused; }

    // Frame times of the runs so far (fps, p50, p99), for the --stats report.
    const FrameStats& Stats() const { return _stats; }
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
    void HandleOverlayPointer(const SDL_Event& event, engine::Scene& scene);
    void DrawPaused(engine::Scene& scene);
    void Act(PauseOverlay::Action action, engine::Scene& scene);
    void RefreshSizes(engine::Scene& scene);

    std::string _error;
    SdlWindow _window;
    std::unique_ptr<GlRenderBackend> _backend;
    SdlInputMapper _mapper;
    FramePacer _pacer;
    FrameStats _stats;
    PauseOverlay _overlay;
    std::vector<void*> _pads;
    std::function<void()> _onRestart, _onQuit;
    bool _paused = false;
    bool _minimised = false;
    bool _screenshotWritten = false;
    bool _padsStarted = false;
};

}  // namespace platform
