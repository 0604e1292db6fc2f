// SPDX-License-Identifier: MIT
// Frame cost of every screen that can cover play, in the real scene with the GL backend:
// the world at level 41, with the HUD alone (play) or with one screen shown, the world
// under it going on as it does under that screen in the game.
// Needs a display: run as `LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1080x1920x24"
// brickroll-bench --benchmark_filter=Screen` to measure the software renderer;
// BRICKROLL_BENCH_WINDOW=720x1280 sets another window size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/DesktopServices.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/SdlApp.h"

namespace {

// Nanoseconds the renderer's own threads (Mesa's llvmpipe-N) have run so far.
double RasterNs() {
    double total = 0.0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::FILE* f = std::fopen((task.path() / "comm").c_str(), "r");
        if (!f) continue;
        char name[64] = {};
        const bool got = std::fgets(name, sizeof name, f) != nullptr;
        std::fclose(f);
        if (!got || std::string(name).rfind("llvmpipe", 0) != 0) continue;
        f = std::fopen((task.path() / "schedstat").c_str(), "r");
        if (!f) continue;
        double ns = 0.0;
        if (std::fscanf(f, "%lf", &ns) == 1) total += ns;
        std::fclose(f);
    }
    return total;
}

const app::SceneData& ScreenData() {
    static const app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    return data;
}

// What the world does under a screen.
enum class Under {
    Running,  // time goes on: hazards move, the camera settles (play, a death's screens, the privacy notice)
    Frozen,   // the time scale is 0, as after a level is won (level complete, the rating prompt)
    Still,    // still frames: only the interface runs (the pause screen)
    Played,   // the bot plays: the ball rolls, walls burst, the camera follows (play as it looks)
};

// Windowed frames (scene frame, draw, swap; no vsync, no cap) of the game started at
// level 41 and standing at its first row, with the named screen shown over it ("" for
// the HUD alone, as in play), timed once the screen has been up `settle` frames.
// BRICKROLL_BENCH_SHOTS=FOLDER keeps the last frame of each row there as NAME.png, to
// compare pictures of two builds pixel by pixel.
void TimeScreen(benchmark::State& state, const std::string& name, const std::string& screen, Under under,
                int settle) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY; run under xvfb-run");
        return;
    }
    engine::Prefs prefs{std::filesystem::path{}};
    prefs.SetInt("CurrenLevelKey", 40);
    prefs.SetInt("DontShowPPPopup", 1);
    engine::Random::Seed(26);
    engine::Scene scene;
    scene.SetPrefs(&prefs);
    app::DesktopServices services(scene, ScreenData(), std::filesystem::path{}, app::AdsSetting{});
    std::unique_ptr<app::GameWorld> world = app::AssembleScene(scene, ScreenData(), services.Services());
    platform::AppOptions options;
    options.window.vsync = false;
    // BRICKROLL_BENCH_WINDOW=WIDTHxHEIGHT measures another window size (default 540x960).
    if (const char* size = std::getenv("BRICKROLL_BENCH_WINDOW")) {
        int width = 0, height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            options.window.width = width;
            options.window.height = height;
        }
    }
    options.fontPath = ScreenData().Text("look.font");
    platform::SdlApp sdl;
    if (!sdl.Open(options)) {
        state.SkipWithError(sdl.Error().c_str());
        return;
    }
    scene.Begin();
    platform::RunOptions one;
    one.stop = [](const engine::Scene&) { return true; };
    one.fixedStep = 1.0f / 60.0f;
    // BRICKROLL_BENCH_FULL=1 draws every frame in full, as before the backend kept pictures.
    if (const char* full = std::getenv("BRICKROLL_BENCH_FULL"); full && *full == '1')
        sdl.Backend().SetShortcuts(false);
    for (int i = 0; i < 3; ++i) sdl.Run(scene, one);
    // Into play: the start screen goes, the ball stands still (nothing is held).
    if (!world->ui->Tap("StartButton")) {
        state.SkipWithError("no start button to tap");
        return;
    }
    for (int i = 0; i < 30; ++i) sdl.Run(scene, one);
    if (!screen.empty()) {
        engine::SceneObject* root = scene.Find(screen);
        if (!root) {
            state.SkipWithError(("no screen named " + screen).c_str());
            return;
        }
        root->SetActive(true);
    }
    switch (under) {
        case Under::Running:
            break;
        case Under::Frozen:
            scene.GetTime().SetTimeScale(0.0f);
            break;
        case Under::Still:
            one.still = [] { return true; };
            break;
        case Under::Played:
            break;
    }
    std::unique_ptr<app::Autoplay> bot;
    if (under == Under::Played) {
        bot = std::make_unique<app::Autoplay>(*world);
        one.beforeFrame = [&bot](float) { bot->BeforeFrame(); };
    }
    for (int i = 0; i < settle; ++i) sdl.Run(scene, one);
    int stillWorld = 0, reused = 0;
    double redrawn = 0.0;
    const double rasterStart = RasterNs();
    for (auto _ : state) {
        sdl.Run(scene, one);
        stillWorld += sdl.Backend().World().SameAsLastFrame() ? 1 : 0;
        reused += sdl.Backend().LastFrameReused() ? 1 : 0;
        const glm::ivec2 window = sdl.Backend().Viewport();
        redrawn += static_cast<double>(sdl.Backend().LastRedrawn().Area()) / (static_cast<double>(window.x) * window.y);
    }
    state.counters["rasterMs"] = (RasterNs() - rasterStart) / 1e6 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Shares of frames whose 3D scene stood still, and that started from the kept picture;
    // the share of the window a frame drew, on average.
    state.counters["still"] = benchmark::Counter(stillWorld, benchmark::Counter::kAvgIterations);
    state.counters["reused"] = benchmark::Counter(reused, benchmark::Counter::kAvgIterations);
    state.counters["redrawn"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
    state.counters["quads"] = sdl.Backend().Ui().LastQuadCount();
    if (const char* shots = std::getenv("BRICKROLL_BENCH_SHOTS"); shots && *shots) {
        one.screenshotPath = std::string(shots) + "/" + name + ".png";
        sdl.Run(scene, one);
    }
}

// Start-up: from nothing to the first frame in the window (the scene assembled, the window
// and its programs made, one frame drawn and swapped), the privacy notice's way in. Mesa
// keeps compiled shaders on disk; MESA_SHADER_CACHE_DISABLE=true times a first start.
void FirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY; run under xvfb-run");
        return;
    }
    double assembleMs = 0.0, openMs = 0.0, frameMs = 0.0;
    const auto now = [] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    for (auto _ : state) {
        const double start = now();
        engine::Prefs prefs{std::filesystem::path{}};
        engine::Scene scene;
        scene.SetPrefs(&prefs);
        app::DesktopServices services(scene, ScreenData(), std::filesystem::path{}, app::AdsSetting{});
        std::unique_ptr<app::GameWorld> world = app::AssembleScene(scene, ScreenData(), services.Services());
        platform::AppOptions options;
        options.window.vsync = false;
        if (const char* size = std::getenv("BRICKROLL_BENCH_WINDOW")) {
            int width = 0, height = 0;
            if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
                options.window.width = width;
                options.window.height = height;
            }
        }
        options.fontPath = ScreenData().Text("look.font");
        platform::SdlApp sdl;
        const double assembled = now();
        if (!sdl.Open(options)) {
            state.SkipWithError(sdl.Error().c_str());
            return;
        }
        const double opened = now();
        scene.Begin();
        platform::RunOptions one;
        one.stop = [](const engine::Scene&) { return true; };
        one.fixedStep = 1.0f / 60.0f;
        sdl.Run(scene, one);
        glFinish();
        assembleMs += assembled - start;
        openMs += opened - assembled;
        frameMs += now() - opened;
    }
    // Where the time went: the scene assembled, the window and backend opened (programs
    // built), the first frame drawn.
    const auto n = static_cast<double>(state.iterations());
    state.counters["assembleMs"] = assembleMs / n;
    state.counters["openMs"] = openMs / n;
    state.counters["frameMs"] = frameMs / n;
}

// The floor under every row: a window of the same size cleared and swapped, nothing drawn.
void ClearAndSwap(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY; run under xvfb-run");
        return;
    }
    platform::AppOptions options;
    options.window.vsync = false;
    if (const char* size = std::getenv("BRICKROLL_BENCH_WINDOW")) {
        int width = 0, height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            options.window.width = width;
            options.window.height = height;
        }
    }
    options.fontPath = ScreenData().Text("look.font");
    platform::SdlApp sdl;
    if (!sdl.Open(options)) {
        state.SkipWithError(sdl.Error().c_str());
        return;
    }
    const glm::ivec2 size = sdl.Window().DrawableSize();
    const double rasterStart = RasterNs();
    for (auto _ : state) {
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        sdl.Window().Swap();
    }
    state.counters["rasterMs"] = (RasterNs() - rasterStart) / 1e6 / static_cast<double>(state.iterations());
}
// What each row of the table shows: the screen's root ("" for play's HUD alone) and what
// the world under it does.
struct Row {
    const char* name;
    const char* screen;
    Under under;
};
constexpr Row Rows[] = {
    {"Play", "", Under::Running},
    {"Rolling", "", Under::Played},
    {"PrivacyNotice", "PrivacyNotice", Under::Running},
    {"SecondChance", "SecondChancePopup", Under::Running},
    {"GameOver", "GameOverPopup", Under::Running},
    {"LevelComplete", "LevelUpPopup", Under::Frozen},
    {"Tutorial", "TutorialPanel", Under::Running},
    {"RatingPrompt", "RateUsPrompt", Under::Frozen},
    {"Pause", "PauseScreen", Under::Still},
};

// Each row is set up once and timed over a fixed number of frames:
// - ScreenFrame/NAME: a screen is looked at for a while, so its 120 frames are timed once
//   it has been up five seconds, when the camera has settled behind the stopped ball (its
//   smooth follow takes a second and a half). Play is timed at once, over 60 frames in
//   which the camera still moves, as it does all along while the ball rolls (`reused` 0).
//   Rolling is play as the bot plays it from there, over 300 frames: rows burst, debris
//   flies, turns come into sight.
// - ScreenOpening/NAME, for the screens over a moving world: their first five seconds,
//   300 frames from the moment they show, while the camera settles.
const bool registered = [] {
    for (const Row& row : Rows) {
        const std::string screen = row.screen;
        const Under under = row.under;
        benchmark::RegisterBenchmark(("ScreenFrame/" + std::string(row.name)).c_str(),
                                     [name = std::string(row.name), screen, under](benchmark::State& state) {
                                         TimeScreen(state, name, screen, under, screen.empty() ? 10 : 300);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(under == Under::Played ? 300 : screen.empty() ? 60 : 120);
    }
    for (const Row& row : Rows) {
        if (row.under != Under::Running || *row.screen == 0) continue;
        const std::string screen = row.screen;
        benchmark::RegisterBenchmark(("ScreenOpening/" + std::string(row.name)).c_str(),
                                     [name = "Opening" + std::string(row.name), screen](benchmark::State& state) {
                                         TimeScreen(state, name, screen, Under::Running, 0);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(300);
    }
    benchmark::RegisterBenchmark("ScreenStart/FirstFrame", FirstFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("ScreenFrame/ClearAndSwap", ClearAndSwap)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(300);
    return true;
}();

}  // namespace
