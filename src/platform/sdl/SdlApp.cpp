// SPDX-License-Identifier: MIT
// The windowed game loop: events in, one scene frame, GL drawing, swap, frame pacing.
#include "platform/sdl/SdlApp.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"

namespace platform {

namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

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

}  // namespace

SdlApp::~SdlApp() { Close(); }

bool SdlApp::Open(const AppOptions& options) {
    Close();
    if (!_window.Open(options.window)) {
        _error = _window.Error();
        return false;
    }
    _backend = std::make_unique<GlRenderBackend>();
    if (!_backend->Init(options.fontPath)) {
        _error = "OpenGL backend: " + _backend->Error();
        Close();
        return false;
    }
    _backend->SetFog(options.fog);
    // Gamepads are a bonus: without the subsystem the game still plays.
    _padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    _pacer.Configure(_window.VsyncOn(), options.window.vsync, _window.RefreshRate());
    return true;
}

void SdlApp::Close() {
    for (void* pad : _pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    _pads.clear();
    if (_padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _padsStarted = false;
    _backend.reset();
    _window.Close();
}

void SdlApp::RefreshSizes(engine::Scene& scene) {
    const glm::ivec2 drawable = _window.DrawableSize();
    _backend->SetViewport(drawable);
    _mapper.SetWindowSize(_window.WindowSize(), drawable);
    scene.GetInput().SetScreenSize(glm::vec2(drawable));
    _overlay.Layout(drawable);
}

void SdlApp::SetPaused(engine::Scene& scene, bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        // The game must not wake to a finger it never saw lifted.
        _mapper.ReleaseAll(scene.GetInput());
        scene.SetApplicationPaused(true);
    } else {
        scene.SetApplicationPaused(false);
    }
}

void SdlApp::Act(PauseOverlay::Action action, engine::Scene& scene) {
    switch (action) {
        case PauseOverlay::Action::None:
            return;
        case PauseOverlay::Action::Resume:
            SetPaused(scene, false);
            return;
        case PauseOverlay::Action::Restart:
            SetPaused(scene, false);
            if (_onRestart) _onRestart();
            return;
        case PauseOverlay::Action::Quit:
            if (_onQuit) _onQuit();
            scene.Quit();
            return;
    }
}

void SdlApp::HandleOverlayPointer(const SDL_Event& event, engine::Scene& scene) {
    const glm::vec2 scale = glm::vec2(_window.DrawableSize()) / glm::max(glm::vec2(_window.WindowSize()), glm::vec2(1.0f));
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
        _overlay.PointerDown(glm::vec2(event.button.x, event.button.y) * scale);
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
        Act(_overlay.PointerUp(glm::vec2(event.button.x, event.button.y) * scale), scene);
}

void SdlApp::HandleEvent(const SDL_Event& event, engine::Scene& scene) {
    switch (event.type) {
        case SDL_QUIT:
            scene.Quit();
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    scene.Quit();
                    return;
                // A game left behind another window must not run on unseen (a dying
                // ball, the second chance's countdown, fever draining): it pauses as
                // Esc does, and coming back shows the pause screen until the player
                // resumes.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetPaused(scene, true);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    _minimised = true;
                    SetPaused(scene, true);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    _minimised = false;
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshSizes(scene);
                    return;
                default:
                    return;
            }
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11 ||
                (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)) {
                _window.ToggleFullscreen();
                return;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                SetPaused(scene, !_paused);
                return;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) _pads.push_back(pad);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = _pads.begin(); it != _pads.end(); ++it) {
                auto* pad = static_cast<SDL_GameController*>(*it);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which) {
                    SDL_GameControllerClose(pad);
                    _pads.erase(it);
                    break;
                }
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                SetPaused(scene, !_paused);
                return;
            }
            break;
        default:
            break;
    }
    if (_paused) {
        HandleOverlayPointer(event, scene);
        return;
    }
    _mapper.Handle(event, scene.GetInput());
}

void SdlApp::DrawPaused(engine::Scene& scene) {
    // No scene frame runs; the last state is drawn again under the overlay.
    if (const engine::RenderSystem* system = engine::RenderSystem::Of(scene))
        _backend->Render(engine::RenderFrame{scene, *system, system->MainCamera()});
    _overlay.Draw(_backend->Ui());
    _backend->Ui().Flush(_backend->Viewport());
}

void SdlApp::Run(engine::Scene& scene, const RunOptions& options) {
    if (!IsOpen()) return;
    _screenshotWritten = false;
    engine::RenderSystem* system = engine::RenderSystem::Of(scene);
    if (system)
        system->SetBackend(_backend.get());
    else
        engine::Log::Warn("the scene has no render system; only the background is drawn");
    RefreshSizes(scene);

    double lastStart = -1.0;
    bool announced = false;
    SDL_Event event;
    while (!scene.QuitRequested()) {
        const double start = Now();
        while (SDL_PollEvent(&event)) HandleEvent(event, scene);
        if (scene.QuitRequested()) break;
        if (_minimised) {
            // Nothing to show; wait for the window to come back without spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            lastStart = -1.0;
            continue;
        }
        const double interval = lastStart < 0.0 ? 0.0 : start - lastStart;
        lastStart = start;
        const int target = scene.GetTime().TargetFrameRate();
        float step = options.fixedStep;
        if (step <= 0.0f) step = interval > 0.0 ? static_cast<float>(interval) : 1.0f / (target > 0 ? target : 60);

        if (_paused) {
            DrawPaused(scene);
        } else {
            scene.RunFrame(step);
            if (!system) {
                glViewport(0, 0, _backend->Viewport().x, _backend->Viewport().y);
                glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
        }

        const bool last = scene.QuitRequested() || (options.stop && options.stop(scene));
        if (last && !options.screenshotPath.empty()) {
            RgbaImage image;
            _screenshotWritten = _backend->ReadPixels(image) && PngFile::Write(options.screenshotPath, image);
            if (!_screenshotWritten) engine::Log::Error("cannot write the screenshot " + options.screenshotPath);
        }
        _window.Swap();
        const double end = Now();
        if (interval > 0.0) _stats.Add(interval * 1000.0, (end - start) * 1000.0);
        if (last) break;

        const FramePacer::Mode before = _pacer.GetMode();
        const double sleep = _pacer.AfterFrame(end, interval, target);
        if (!announced || before != _pacer.GetMode()) {
            engine::Log::Info(std::string("frame pacing: ") + PacingName(_pacer.GetMode()));
            announced = true;
        }
        if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    if (system) system->SetBackend(nullptr);
    _mapper.ReleaseAll(scene.GetInput());
}

std::string SdlApp::StatsJson() const {
    std::string json = _stats.Json();
    json.pop_back();
    const glm::ivec2 size = _backend ? _backend->Viewport() : glm::ivec2(0);
    json += std::string(",\"pacing\":\"") + PacingName(_pacer.GetMode()) + "\",\"width\":" + std::to_string(size.x) +
            ",\"height\":" + std::to_string(size.y) + "}";
    return json;
}

bool SdlApp::Rumble(int milliseconds) {
    for (void* pad : _pads)
        if (SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), 0x6000, 0xC000,
                                     static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0)) == 0)
            return true;
    return false;
}

}  // namespace platform
