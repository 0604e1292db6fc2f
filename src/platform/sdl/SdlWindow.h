// SPDX-License-Identifier: MIT
// The game's window and its OpenGL 3.3 core context.
#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace platform {

// How the window opens.
struct WindowOptions {
    // Size in window points; portrait like a phone.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // Wait for the display on swap where the system can (false: neither vsync nor a cap).
    bool vsync = true;
    // Samples per pixel for smooth edges where the driver offers them (0: none).
    int multisamples = 4;
    // Whether to keep them on a renderer that draws in software (Mesa's llvmpipe), where
    // they cost most of the frame rate.
    bool multisampleInSoftware = false;
    std::string title = "Brickroll";
};

// One resizable, high-DPI aware window with a current GL context.
// Note: SDL's video subsystem is started by Open and stopped by Close (or destruction).
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its context current; false (and Error() says why in
    // one line) where there is no display or no OpenGL 3.3.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    const std::string& Error() const { return _error; }

    // Size in window points (mouse coordinates) and in drawable pixels.
    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    // The display's pixels per window point (a phone's 3, a desktop's 1 or 2).
    float DisplayPixelRatio() const;
    // Sets the drawable's size where the platform lets the game choose it (a page's
    // canvas, whose picture the browser stretches over its place); false elsewhere.
    bool SetDrawableSize(glm::ivec2 pixels);
    // Whether the swap interval was accepted (it may still not wait; see FramePacer).
    bool VsyncOn() const { return _vsyncOn; }
    // Samples per pixel the context got (0: no multisampling).
    int Multisamples() const { return _multisamples; }
    // Refresh rate of the window's display, 0 if unknown.
    double RefreshRate() const;

    // Switches between a window and the desktop's full screen. In a browser the page is
    // asked, which grants it only just after the player's touch, click or key.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Whether a switch asked for is still unanswered (a browser answers a moment later).
    bool FullscreenPending() const;
    // Shows the back buffer.
    void Swap();

    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    // Whether the current context's renderer rasterises on the processor.
    bool DrawsInSoftware() const;

    bool _vsyncOn = false;
    int _multisamples = 0;
    bool _videoStarted = false;
    std::string _error;
};

}  // namespace platform
