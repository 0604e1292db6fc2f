// SPDX-License-Identifier: MIT
// The game's window and its OpenGL 3.3 core context.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/Log.h"
#include "platform/sdl/GlApi.h"

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// The page measures what multisampling costs against plain drawing (see pre.js): a
// renderer that draws in software pays for every sample; a GPU hardly notices them.
// Costlier than this (times the plain drawing), the window draws without.
constexpr double CostliestMultisampling = 1.5;

bool MultisamplingCostly() {
    const double cost = EM_ASM_DOUBLE({ return Module['brickrollMultisampleCost'] ? Module['brickrollMultisampleCost']() : 0; });
    if (cost <= 0.0) {
        engine::Log::Info("multisampling: its cost could not be measured; kept on");
        return false;
    }
    engine::Log::Info("multisampling: 4 samples cost " + std::to_string(cost) + " times plain drawing; " +
                      (cost > CostliestMultisampling ? "off" : "on"));
    return cost > CostliestMultisampling;
}
#endif

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::DrawsInSoftware() const {
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

bool SdlWindow::Open(const WindowOptions& options) {
    Close();
    // Ask the desktop not to scale us; pixels are counted through the drawable size.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Without a Wayland desktop, asking for one only makes its library print a line of its
    // own before ours; the other drivers are tried in SDL's order.
    // (A browser has its one driver.)
#ifndef __EMSCRIPTEN__
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    _videoStarted = true;
    // Without a desktop, SDL may fall back to a driver that draws nowhere; that is no window
    // for a player, unless someone asked for it by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    if ((driverName == "offscreen" || driverName == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        _error = "no display available (only SDL's '" + driverName + "' video driver, which shows nothing)";
        Close();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a browser: WebGL2, an OpenGL ES 3.0 context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#ifndef __EMSCRIPTEN__
    // In a browser the game sizes the canvas's pixels itself (SetDrawableSize).
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // (A page cannot open in full screen: only the player's touch may ask for it.)
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    int firstSamples = options.multisamples;
#ifdef __EMSCRIPTEN__
    // A page's context keeps the samples it was made with: the cost is measured before.
    if (firstSamples > 0 && !options.multisampleInSoftware && MultisamplingCostly()) firstSamples = 0;
#endif
    // Multisampled first where asked for; a driver without it gets a plain window.
    for (const int samples : {firstSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (_window) _context = SDL_GL_CreateContext(_window);
        if (_context && samples > 0 && !options.multisampleInSoftware && DrawsInSoftware()) {
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
            _context = nullptr;
            SDL_DestroyWindow(_window);
            _window = nullptr;
            continue;
        }
        if (_context) break;
        _error = std::string(_window ? "no OpenGL 3.3 core context (" : "cannot open a window (") + SDL_GetError() + ")";
        if (_window) SDL_DestroyWindow(_window);
        _window = nullptr;
        if (samples == 0) break;
    }
    if (!_context) {
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    _multisamples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &_multisamples) != 0) _multisamples = 0;
    _error.clear();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    engine::Log::Info(std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?") +
                      ", " + std::to_string(_multisamples) + " samples per pixel");
    _vsyncOn = false;
    if (options.vsync) {
        // Adaptive vsync first (a late frame shows at once), then plain vsync.
        _vsyncOn = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

void SdlWindow::Close() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _videoStarted = false;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size{0, 0};
    if (_window) SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size{0, 0};
    if (!_window) return size;
#ifdef __EMSCRIPTEN__
    emscripten_get_canvas_element_size("#canvas", &size.x, &size.y);
#else
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
#endif
    return size;
}

float SdlWindow::DisplayPixelRatio() const {
#ifdef __EMSCRIPTEN__
    const double ratio = emscripten_get_device_pixel_ratio();
    return ratio > 0.0 ? static_cast<float>(ratio) : 1.0f;
#else
    const glm::ivec2 points = WindowSize();
    const glm::ivec2 pixels = DrawableSize();
    return points.x > 0 && pixels.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points.x) : 1.0f;
#endif
}

bool SdlWindow::SetDrawableSize(glm::ivec2 pixels) {
#ifdef __EMSCRIPTEN__
    if (!_window || pixels.x <= 0 || pixels.y <= 0) return false;
    // Setting the size clears the canvas even when it is the same.
    if (DrawableSize() != pixels) emscripten_set_canvas_element_size("#canvas", pixels.x, pixels.y);
    return true;
#else
    (void)pixels;
    return false;
#endif
}

double SdlWindow::RefreshRate() const {
    if (!_window) return 0.0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0.0;
}

#ifdef __EMSCRIPTEN__
// The page's whole document goes full screen (see pre.js), and the canvas follows the page.
void SdlWindow::ToggleFullscreen() {
    if (!_window) return;
    EM_ASM({
        if (Module['brickrollFullscreen']) Module['brickrollFullscreen']($0);
    }, IsFullscreen() ? 0 : 1);
}

bool SdlWindow::IsFullscreen() const {
    return _window && EM_ASM_INT({ return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0; }) != 0;
}

bool SdlWindow::FullscreenPending() const {
    return EM_ASM_INT({ return Module['brickrollFullscreenPending'] ? 1 : 0; }) != 0;
}
#else
void SdlWindow::ToggleFullscreen() {
    if (!_window) return;
    SDL_SetWindowFullscreen(_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::IsFullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::FullscreenPending() const { return false; }
#endif

void SdlWindow::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace platform
