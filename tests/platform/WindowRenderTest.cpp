// SPDX-License-Identifier: MIT
// The window under a private Xvfb: a small scene drawn, read back and checked by colour.
// Its parts, in order: helpers that read pictures, probe components, the Window fixture;
// the 3D scene (meshes, then sprites, trails and particles); the interface (images, text,
// shrunk pictures and mip levels, lines); kept pictures and partial redraws; fog; keys, still
// frames, focus and the pointer; a window with no display.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>
#include <dlfcn.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/XvfbDisplay.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/MipLevels.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlApp.h"

// The leak checker cannot follow what the system's D-Bus library keeps for the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using platform::RgbaImage;

// SDL unloads X11 and the GL driver whenever its video system stops, after every test's
// window; the leak checker then finds the driver's lasting allocations with no module to
// own them. Keeping those libraries loaded leaves the allocations reachable, as they are
// in a program that opens its window once.
void PinGraphicsLibraries() {
    const char* libraries[] = {"libX11.so.6",    "libXext.so.6",      "libXcursor.so.1", "libXi.so.6",
                               "libXrandr.so.2", "libXss.so.1",       "libXfixes.so.3",  "libXrender.so.1",
                               "libGL.so.1",     "libGLX.so.0",       "libGLX_mesa.so.0", "libdbus-1.so.3",
                               "libEGL.so.1",    "libxkbcommon.so.0"};
    for (const char* name : libraries) dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri"})
        dlopen((std::string(dir) + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

struct Rgb {
    int r, g, b;
};

Rgb PixelOf(const RgbaImage& image, int x, int y) { return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)}; }

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// The largest difference of one colour channel between two pictures of the same size, and
// the first pixel where it is.
struct Difference {
    int most = 0, x = 0, y = 0;
};
Difference WorstDifference(const RgbaImage& a, const RgbaImage& b) {
    Difference worst;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a.At(x, y, c) - b.At(x, y, c));
                if (d > worst.most) worst = {d, x, y};
            }
    return worst;
}

// Remembers what the game side saw of the pointer and the application pause.
class PointerProbe : public engine::Component {
public:
    int downs = 0, ups = 0, pauses = 0, resumes = 0, backgrounds = 0, foregrounds = 0;
    void Tick() override {
        downs += GetScene().GetInput().PointerWentDown() ? 1 : 0;
        ups += GetScene().GetInput().PointerWentUp() ? 1 : 0;
    }
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationBackground(bool inBackground) override { ++(inBackground ? backgrounds : foregrounds); }
};

// Slides its object along +x by a fixed amount every frame.
class Mover : public engine::Component {
public:
    float step = 0.25f;
    void Tick() override { GetTransform().Translate({step, 0.0f, 0.0f}); }
};

// Drives a scene through the same frames again and again: every `period` frames, what it
// moves is back where it started (a hazard sliding to and fro, a glass ball fading in and
// out, a brick coming and going, a button pulsing, a pointing hand sliding over a card).
class Cycle : public engine::Component {
public:
    int period = 12;
    engine::SceneObject* slider = nullptr;
    engine::MeshRenderer* fader = nullptr;
    engine::SceneObject* blinker = nullptr;
    engine::Image* pulse = nullptr;
    engine::RectTransform* hand = nullptr;
    void Tick() override {
        const int phase = static_cast<int>(GetScene().GetTime().FrameCount() % period);
        const float wave = static_cast<float>(std::min(phase, period - phase)) / static_cast<float>(period / 2);
        if (slider) slider->GetTransform().SetPosition({-1.5f + 3.0f * wave, -0.5f, 0.0f});
        if (fader) fader->SetPropertyColor({0.2f, 0.9f, 0.3f, 0.2f + 0.6f * wave});
        if (blinker) blinker->SetActive(phase % 4 < 2);
        if (pulse) pulse->SetColor({1.0f, 0.78f * (0.5f + 0.5f * wave), 0.18f, 1.0f});
        if (hand) hand->SetAnchors({0.02f, 0.82f + 0.1f * wave}, {0.12f, 0.87f + 0.1f * wave});
    }
};

class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testing_platform::XvfbDisplay::Installed()) return;
        PinGraphicsLibraries();
        xvfb = new testing_platform::XvfbDisplay();
        if (!xvfb->Start(startError)) {
            delete xvfb;
            xvfb = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }

    void SetUp() override {
        if (!testing_platform::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(xvfb, nullptr) << startError;
        // The software renderer the frame budget is set for, on the X server we started.
        setenv("LP_NUM_THREADS", "2", 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
        scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
        ASSERT_TRUE(app.Open(platform::AppOptions{})) << app.Error();
        // BRICKROLL_TEST_SHOTS names a folder that keeps the pictures for a look by eye.
        const char* keep = std::getenv("BRICKROLL_TEST_SHOTS");
        _keepShots = keep && *keep;
        // A case of a table names itself after a slash, which is no part of a file name.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        shot = ((_keepShots ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
                ("brickroll_" + std::to_string(::getpid()) + "_" + name))
                   .string();
    }
    void TearDown() override {
        app.Close();
        if (!_keepShots)
            for (const std::string& path : shots) std::filesystem::remove(path);
    }

    // Runs until the scene has begun `frames` frames (or `drawn` frames were drawn, paused
    // or not), writing the last one to the screenshot file, and reads it back.
    // `tag` names the picture apart from the test's other pictures.
    RgbaImage RunAndCapture(std::int64_t frames, int drawn = 1000, const std::string& tag = "") {
        int count = 0;
        platform::RunOptions run;
        run.stop = [&](const engine::Scene& s) { return ++count >= drawn || s.GetTime().FrameCount() >= frames; };
        run.still = [&] { return still; };
        run.screenshotPath = shot + tag + ".png";
        shots.push_back(run.screenshotPath);
        app.Run(scene, run);
        EXPECT_TRUE(app.ScreenshotWritten());
        RgbaImage image;
        EXPECT_TRUE(platform::PngFile::Read(run.screenshotPath, image)) << run.screenshotPath;
        return image;
    }

    // Whether the runs' frames are still frames (a pause screen is up).
    bool still = false;

    engine::Camera& AddCamera(glm::vec3 position, glm::vec3 euler, glm::vec4 background) {
        engine::SceneObject& o = scene.CreateObject("Main Camera");
        o.SetTag(std::string(engine::Camera::MainCameraTag));
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        auto& camera = o.AddComponent<engine::Camera>();
        camera.SetBackgroundColor(background);
        return camera;
    }

    // A widget of `canvas` that fills the window between its anchors (fractions of the window).
    engine::SceneObject& AddWidget(engine::SceneObject& canvas, const std::string& name, glm::vec2 anchorMin,
                                   glm::vec2 anchorMax) {
        engine::SceneObject& o = scene.CreateObject(name, &canvas);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta({0.0f, 0.0f});
        return o;
    }

    // Window pixel where the camera sees a world point.
    static glm::ivec2 Project(const engine::Camera& camera, const RgbaImage& image, glm::vec3 world) {
        const glm::vec3 v = camera.WorldToViewportPoint(world, static_cast<float>(image.width) / image.height);
        return {static_cast<int>(v.x * image.width), static_cast<int>((1.0f - v.y) * image.height)};
    }

    static testing_platform::XvfbDisplay* xvfb;
    static std::string startError;
    engine::Scene scene;
    platform::SdlApp app;
    std::string shot;
    std::vector<std::string> shots;
    bool _keepShots = false;
};
testing_platform::XvfbDisplay* Window::xvfb = nullptr;
std::string Window::startError;

TEST_F(Window, ShowsTheCubeRowAndTheSphereWhereTheCameraLooks) {
    engine::Material red("Brick", {0.9f, 0.1f, 0.1f, 1.0f});
    engine::Material blue("Ball", {0.1f, 0.2f, 0.95f, 1.0f});
    const glm::vec4 sky{0.1f, 0.1f, 0.12f, 1.0f};
    // Behind and above the track, looking down the +z axis.
    const engine::Camera& camera = AddCamera({0.0f, 5.0f, -7.0f}, {30.0f, 0.0f, 0.0f}, sky);
    for (int c = 0; c < 8; ++c) {
        engine::SceneObject& cube = scene.CreateObject("Brick " + std::to_string(c));
        cube.GetTransform().SetPosition({c - 3.5f, 0.0f, 3.0f});
        auto& r = cube.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &red);
        // The first column gets its own colour: it must show on the left.
        if (c == 0) r.SetPropertyColor({0.1f, 0.85f, 0.1f, 1.0f});
    }
    engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    ball.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere, &blue);

    const RgbaImage image = RunAndCapture(10);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The default light shines straight down: a top face seen from above is lit to full.
    // (Were faces culled the wrong way round, the inside of a bottom face would show, dark.)
    const glm::ivec2 brick = Project(camera, image, {1.5f, 0.5f, 3.0f});
    const Rgb b = PixelOf(image, brick.x, brick.y);
    EXPECT_GT(b.r, 200) << b;
    EXPECT_LT(b.g, 60) << b;
    EXPECT_LT(b.b, 60) << b;

    const glm::ivec2 left = Project(camera, image, {-3.5f, 0.5f, 3.0f});
    EXPECT_LT(left.x, image.width / 4);
    const Rgb g = PixelOf(image, left.x, left.y);
    EXPECT_GT(g.g, 150) << g;
    EXPECT_LT(g.r, 60) << g;

    // On the ball, a point facing both up and towards the camera.
    const glm::ivec2 onBall = Project(camera, image, glm::vec3(0.0f, 0.5f, 0.0f) + 0.5f * glm::vec3(0.0f, 0.8f, -0.6f));
    const Rgb s = PixelOf(image, onBall.x, onBall.y);
    EXPECT_GT(s.b, 180) << s;
    EXPECT_LT(s.r, 80) << s;

    // Above the horizon only the background shows.
    const Rgb top = PixelOf(image, 5, 5);
    EXPECT_NEAR(top.r, 26, 2);
    EXPECT_NEAR(top.g, 26, 2);
    EXPECT_NEAR(top.b, 31, 2);
    EXPECT_GT(app.Stats().Summary().frames, 0);
    const std::string json = app.StatsJson();
    EXPECT_NE(json.find("\"width\":540,\"height\":960}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"p99_ms\":"), std::string::npos) << json;
}

TEST_F(Window, DrawsSpritesTrailsAndParticles) {
    const engine::Camera& camera = AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    // An arrow picture pointing along +x, which the camera shows to the right.
    engine::SceneObject& arrow = scene.CreateObject("Arrow");
    arrow.GetTransform().SetPosition({-2.0f, 2.0f, 0.0f});
    arrow.AddComponent<engine::SpriteRenderer>("arrow", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)).SetSize({2.0f, 2.0f});
    // One still particle.
    engine::SceneObject& sparks = scene.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({2.0f, 2.0f, 0.0f});
    auto& particles = sparks.AddComponent<engine::ParticleSystem>(8);
    particles.SetShapeRadius(0.0f);
    particles.SetStartSpeed(0.0f);
    particles.SetStartSize(1.5f);
    particles.SetStartLifetime(30.0f);
    particles.SetStartColor({0.0f, 1.0f, 0.0f, 1.0f});
    particles.Emit(1);
    // A ribbon left behind by an object sliding from x = -3 to x = 3.
    engine::SceneObject& runner = scene.CreateObject("Runner");
    runner.GetTransform().SetPosition({-3.0f, -2.0f, 0.0f});
    runner.AddComponent<Mover>();
    auto& trail = runner.AddComponent<engine::TrailRenderer>();
    trail.SetTime(30.0f);
    trail.SetWidth(0.6f);
    trail.SetStartColor({0.0f, 0.3f, 1.0f, 1.0f});
    trail.SetEndColor({0.0f, 0.3f, 1.0f, 1.0f});

    const RgbaImage image = RunAndCapture(24);
    const auto colourAt = [&](glm::vec3 world) {
        const glm::ivec2 p = Project(camera, image, world);
        return PixelOf(image, p.x, p.y);
    };
    const Rgb tip = colourAt({-2.0f + 0.8f, 2.0f, 0.0f}), corner = colourAt({-2.0f - 0.8f, 2.8f, 0.0f});
    EXPECT_GT(tip.r, 200) << tip;
    EXPECT_LT(corner.r, 30) << corner;
    const Rgb spark = colourAt({2.0f, 2.0f, 0.0f});
    EXPECT_GT(spark.g, 200) << spark;
    EXPECT_LT(spark.r, 30) << spark;
    const Rgb ribbon = colourAt({0.0f, -2.0f, 0.0f}), off = colourAt({0.0f, -1.2f, 0.0f});
    EXPECT_GT(ribbon.b, 200) << ribbon;
    EXPECT_LT(off.b, 30) << off;
    EXPECT_EQ(app.Backend().World().Counts().sprites, 1);
    EXPECT_EQ(app.Backend().World().Counts().particles, 1);
    EXPECT_GT(app.Backend().World().Counts().trailSegments, 10);
}

TEST_F(Window, DrawsImagesFillsTextAndGroupFades) {
    AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    const auto addWidget = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) -> engine::SceneObject& {
        return AddWidget(canvasObject, name, anchorMin, anchorMax);
    };
    // Half a radial fill: clockwise from the bottom, so the left half shows.
    auto& fill = addWidget("Gauge", {0.1f, 0.1f}, {0.9f, 0.4f}).AddComponent<engine::Image>();
    fill.SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Radial360);
    fill.SetFillAmount(0.5f);
    auto& label = addWidget("Label", {0.0f, 0.7f}, {1.0f, 0.9f}).AddComponent<engine::Text>("HELLO");
    label.SetFontSize(200.0f);
    // A white panel in a half-transparent group shows as mid grey on black.
    engine::SceneObject& faded = addWidget("Faded", {0.0f, 0.45f}, {0.2f, 0.55f});
    faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    faded.AddComponent<engine::Image>();

    const RgbaImage image = RunAndCapture(5);
    const auto at = [&](float x, float yFromBottom) {
        return PixelOf(image, static_cast<int>(x * image.width), static_cast<int>((1.0f - yFromBottom) * image.height));
    };
    const Rgb shown = at(0.3f, 0.25f), hidden = at(0.7f, 0.25f);
    EXPECT_GT(shown.r, 240) << shown;
    EXPECT_GT(shown.g, 240) << shown;
    EXPECT_LT(shown.b, 20) << shown;
    EXPECT_LT(hidden.r + hidden.g + hidden.b, 20) << hidden;
    const Rgb grey = at(0.1f, 0.5f);
    EXPECT_NEAR(grey.r, 128, 8) << grey;

    // The label: white glyph pixels inside its band, none in the empty band below it.
    const auto whiteIn = [&](float fromY, float toY) {
        int n = 0;
        for (int y = static_cast<int>((1.0f - toY) * image.height); y < static_cast<int>((1.0f - fromY) * image.height); ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = PixelOf(image, x, y);
                n += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        return n;
    };
    if (app.Backend().Font().IsLoaded()) {
        EXPECT_GT(whiteIn(0.7f, 0.9f), 500);
    }
    EXPECT_EQ(whiteIn(0.58f, 0.68f), 0);
}

// Round badges drawn smaller than their picture and off the pixel grid, as the level badges
// are on a small phone: nothing of the neighbouring pictures may show around them. A bar
// placed half a pixel off the grid keeps the same soft edge above and below.
TEST_F(Window, ShrunkPicturesShowNothingOfTheirNeighboursAndKeepEvenEdges) {
    AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    struct Badge {
        float x, y, size;  // top-left corner and side, in window pixels
    };
    // Sides from just under the picture's to a quarter of it; corners between pixels.
    const Badge badges[] = {{29.17f, 40.3f, 54.17f}, {20.6f, 140.5f, 40.6f}, {300.33f, 40.5f, 90.25f},
                            {150.5f, 150.5f, 32.5f}, {400.8f, 200.2f, 120.4f}, {60.25f, 300.75f, 64.5f}};
    const glm::vec2 window{540.0f, 960.0f};
    int index = 0;
    for (const Badge& b : badges) {
        AddWidget(canvasObject, "Badge " + std::to_string(index++), {b.x / window.x, 1.0f - (b.y + b.size) / window.y},
                  {(b.x + b.size) / window.x, 1.0f - b.y / window.y})
            .AddComponent<engine::Image>("circle");
    }
    const float barTop = 600.5f, barBottom = 620.5f;
    engine::SceneObject& bar = scene.CreateObject("Bar", &canvasObject);
    auto& barRect = bar.AddComponent<engine::RectTransform>();
    barRect.SetAnchors({100.0f / window.x, 1.0f - barBottom / window.y}, {400.0f / window.x, 1.0f - barTop / window.y});
    barRect.SetSizeDelta({0.0f, 0.0f});
    bar.AddComponent<engine::Image>("rounded");

    const RgbaImage image = RunAndCapture(5);
    ASSERT_EQ(image.width, 540);
    for (const Badge& b : badges) {
        // The disc's radius is 0.47 of the picture; a pixel well clear of it shows the black behind.
        const glm::vec2 centre{b.x + b.size * 0.5f, b.y + b.size * 0.5f};
        const float clear = b.size * 0.47f + 2.5f;
        int stray = 0;
        Rgb worst{0, 0, 0};
        for (int y = static_cast<int>(b.y) - 2; y <= static_cast<int>(b.y + b.size) + 2; ++y)
            for (int x = static_cast<int>(b.x) - 2; x <= static_cast<int>(b.x + b.size) + 2; ++x) {
                if (glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) < clear) continue;
                const Rgb p = PixelOf(image, x, y);
                if (p.r + p.g + p.b > 6) {
                    ++stray;
                    if (p.r + p.g + p.b > worst.r + worst.g + worst.b) worst = p;
                }
            }
        EXPECT_EQ(stray, 0) << "badge at " << b.x << "," << b.y << " side " << b.size << ", brightest " << worst;
    }
    // Down the bar's middle: as bright on the first lit row as on the last, 20 rows apart.
    std::vector<int> lit;
    for (int y = static_cast<int>(barTop) - 3; y <= static_cast<int>(barBottom) + 3; ++y)
        if (PixelOf(image, 250, y).r > 6) lit.push_back(y);
    ASSERT_GE(lit.size(), 2u);
    EXPECT_LE(lit.back() - lit.front() + 1, 20);
    EXPECT_NEAR(PixelOf(image, 250, lit.front()).r, PixelOf(image, 250, lit.back()).r, 8)
        << "rows " << lit.front() << ".." << lit.back();
}

// The backend makes its textures' smaller levels itself: at every level they read as the
// driver's own would, in both formats it uses (the software renderer gives the same to
// the step; a step is left for another rounding of a mean).
TEST_F(Window, MipLevelsMadeOnTheCpuMatchTheDriversOwn) {
    const int width = 64, height = 16;
    for (const int channels : {4, 1}) {
        const GLenum format = channels == 4 ? GL_RGBA : GL_RED;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 97 + i / 7 * 31) % 256);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, channels == 4 ? GL_RGBA8 : GL_R8, width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        std::vector<std::uint8_t> ours = pixels;
        int w = width, h = height;
        for (int level = 1; w > 1 || h > 1; ++level) {
            ours = platform::HalveImage(ours, w, h, channels);
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            std::vector<std::uint8_t> theirs(ours.size());
            glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, theirs.data());
            int worst = 0;
            for (std::size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(ours[i] - theirs[i]));
            EXPECT_LE(worst, 1) << channels << " channels, level " << level;
        }
        glDeleteTextures(1, &texture);
    }
}

TEST_F(Window, ALineWiderThanItsRectangleIsDrawnSmallerToFitIt) {
    AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& o = AddWidget(canvasObject, "Hint", {0.25f, 0.4f}, {0.75f, 0.6f});
    o.AddComponent<engine::Text>("HOLD YOUR FINGER DOWN TO ROLL").SetFontSize(120.0f);

    const RgbaImage image = RunAndCapture(5);
    if (!app.Backend().Font().IsLoaded()) GTEST_SKIP() << "no font to draw with";
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = PixelOf(image, x, y);
            if (p.r + p.g + p.b < 300) continue;
            const bool within = x >= image.width / 4 - 1 && x <= image.width * 3 / 4 + 1;
            ++(within ? inside : outside);
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// A screen over a still 3D scene: a lit cube, a see-through ball and an arrow under a HUD,
// a backdrop over the whole window, and a card with buttons of several sizes and text.
TEST_F(Window, KeptPicturesAndFoldedBackdropsLookLikeEveryLayerDrawnInTurn) {
    engine::Material red("Brick", {0.9f, 0.1f, 0.1f, 1.0f});
    engine::Material glass("Glass", {0.2f, 0.9f, 0.3f, 0.5f});
    AddCamera({0.0f, 3.0f, -7.0f}, {20.0f, 0.0f, 0.0f}, {0.3f, 0.5f, 0.8f, 1.0f});
    scene.CreateObject("Brick").AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &red);
    engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({1.0f, 0.5f, -1.0f});
    ball.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere, &glass);
    engine::SceneObject& arrow = scene.CreateObject("Arrow");
    arrow.GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
    arrow.AddComponent<engine::SpriteRenderer>("arrow", glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    const auto add = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) -> engine::SceneObject& {
        return AddWidget(canvasObject, name, anchorMin, anchorMax);
    };
    add("Badge", {0.05f, 0.93f}, {0.12f, 0.97f}).AddComponent<engine::Image>("rounded");
    add("Score", {0.3f, 0.9f}, {0.7f, 0.98f}).AddComponent<engine::Text>("123").SetFontSize(60.0f);
    add("Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}).AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    add("Card", {0.08f, 0.2f}, {0.92f, 0.8f}).AddComponent<engine::Image>("rounded").SetColor({0.09f, 0.1f, 0.15f, 0.94f});
    add("Button", {0.2f, 0.3f}, {0.8f, 0.4f}).AddComponent<engine::Image>("rounded").SetColor({1.0f, 0.78f, 0.18f, 1.0f});
    add("Small", {0.4f, 0.45f}, {0.6f, 0.48f}).AddComponent<engine::Image>("rounded").SetColor({0.3f, 0.4f, 0.5f, 1.0f});
    add("Title", {0.1f, 0.6f}, {0.9f, 0.75f}).AddComponent<engine::Text>("PAUSED").SetFontSize(90.0f);

    const RgbaImage kept = RunAndCapture(8);
    EXPECT_TRUE(app.Backend().LastFrameReused()) << "nothing moved, so the picture was kept";
    app.Backend().SetShortcuts(false);
    const RgbaImage layered = RunAndCapture(12, 1000, "_layered");
    EXPECT_FALSE(app.Backend().LastFrameReused());
    ASSERT_EQ(kept.width, layered.width);
    ASSERT_EQ(kept.height, layered.height);
    // One blend less rounds once less: a step of the last bit at most.
    const Difference worst = WorstDifference(kept, layered);
    EXPECT_LE(worst.most, 2) << "at " << worst.x << "," << worst.y << ": " << PixelOf(kept, worst.x, worst.y)
                             << " against " << PixelOf(layered, worst.x, worst.y);
    // The backdrop did dim the sky: 45 % of (77, 128, 204) is left.
    const Rgb sky = PixelOf(kept, 5, kept.height / 2);
    EXPECT_NEAR(sky.b, 92, 3) << sky;
}

// A card over a world that goes on: only where something moved is drawn again over the
// kept picture, and the picture is what drawing every layer in turn gives.
TEST_F(Window, RedrawingOnlyWhatMovedUnderACardLooksLikeEveryLayerDrawnInTurn) {
    engine::Material red("Brick", {0.9f, 0.1f, 0.1f, 1.0f});
    engine::Material black("Hazard", {0.05f, 0.05f, 0.08f, 1.0f});
    engine::Material glass("Glass", {0.2f, 0.9f, 0.3f, 0.5f});
    AddCamera({0.0f, 3.0f, -7.0f}, {20.0f, 0.0f, 0.0f}, {0.3f, 0.5f, 0.8f, 1.0f});
    // A row of bricks side by side (the same depth), one of which comes and goes.
    std::vector<engine::SceneObject*> row;
    for (int c = 0; c < 6; ++c) {
        engine::SceneObject& brick = scene.CreateObject("Brick " + std::to_string(c));
        brick.GetTransform().SetPosition({c - 2.5f, 0.0f, 2.0f});
        brick.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &red).SetPropertyColor(
            {0.9f, 0.1f + 0.15f * static_cast<float>(c), 0.1f, 1.0f});
        row.push_back(&brick);
    }
    engine::SceneObject& hazard = scene.CreateObject("Hazard");
    hazard.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &black);
    engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({1.0f, 0.5f, -1.0f});
    auto& glassBall = ball.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere, &glass);
    engine::SceneObject& arrow = scene.CreateObject("Arrow");
    arrow.GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
    arrow.AddComponent<engine::SpriteRenderer>("arrow", glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    const auto add = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) -> engine::SceneObject& {
        return AddWidget(canvasObject, name, anchorMin, anchorMax);
    };
    add("Score", {0.3f, 0.9f}, {0.7f, 0.98f}).AddComponent<engine::Text>("123").SetFontSize(60.0f);
    add("Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}).AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    add("Card", {0.08f, 0.2f}, {0.92f, 0.8f}).AddComponent<engine::Image>("rounded").SetColor({0.09f, 0.1f, 0.15f, 0.94f});
    engine::SceneObject& button = add("Button", {0.2f, 0.3f}, {0.8f, 0.4f});
    auto& pulse = button.AddComponent<engine::Image>("rounded");
    add("Title", {0.1f, 0.6f}, {0.9f, 0.75f}).AddComponent<engine::Text>("GAME OVER").SetFontSize(80.0f);
    engine::SceneObject& handObject = add("Hand", {0.02f, 0.82f}, {0.12f, 0.87f});
    handObject.AddComponent<engine::Image>("circle");
    auto& cycle = scene.CreateObject("Cycle").AddComponent<Cycle>();
    cycle.slider = &hazard;
    cycle.fader = &glassBall;
    cycle.blinker = row[2];
    cycle.pulse = &pulse;
    cycle.hand = handObject.GetComponent<engine::RectTransform>();

    // Taken as the hand slides down, where it was last frame shows above it.
    const std::int64_t frames = 5 * cycle.period + 9;
    const RgbaImage partial = RunAndCapture(frames);
    EXPECT_TRUE(app.Backend().LastFrameReused()) << "the camera held still, so the last picture was kept";
    const platform::ChangedRegion& redrawn = app.Backend().LastRedrawn();
    EXPECT_GT(redrawn.Area(), 0) << "something moved";
    EXPECT_LT(redrawn.Area(), partial.width * partial.height) << "only around what moved";
    app.Backend().SetShortcuts(false);
    const RgbaImage layered = RunAndCapture(frames + cycle.period, 1000, "_layered");
    EXPECT_FALSE(app.Backend().LastFrameReused());
    ASSERT_EQ(partial.width, layered.width);
    ASSERT_EQ(partial.height, layered.height);
    const Difference worst = WorstDifference(partial, layered);
    EXPECT_LE(worst.most, 2) << "at " << worst.x << "," << worst.y << ": " << PixelOf(partial, worst.x, worst.y)
                             << " against " << PixelOf(layered, worst.x, worst.y);
}

// Whatever lies wholly in the fog is left out before it is drawn, and what reaches into it
// is cut where the fog is whole: the picture is the one the fog gives, the fog's colour
// being the clear colour. The faint trace of a see-through-marked shape inside the fog
// over what hides it is still drawn.
TEST_F(Window, WhatTheFogHidesIsLeftOutAndThePictureStaysTheFogs) {
    const glm::vec4 sky{0.1f, 0.2f, 0.3f, 1.0f};
    // Looking level down +z: the fog's distance (from the camera's own plane) is z.
    engine::Camera& camera = AddCamera({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, sky);
    camera.SetFog(8.0f, 10.0f);
    engine::Material ground("Ground", {0.2f, 0.8f, 0.2f, 1.0f}, engine::Shading::Unlit);
    engine::Material red("Wall", {0.9f, 0.1f, 0.1f, 1.0f}, engine::Shading::Unlit);
    engine::Material white("Ball", {1.0f, 1.0f, 1.0f, 1.0f});
    // A long slab from under the camera far into the fog.
    engine::SceneObject& slab = scene.CreateObject("Slab");
    slab.GetTransform().SetPosition({0.0f, -0.5f, 50.0f});
    slab.GetTransform().SetLocalScale({6.0f, 0.2f, 100.0f});
    slab.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &ground);
    // Cubes and a sprite wholly in the fog, in the picture.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& far = scene.CreateObject("Far " + std::to_string(i));
        far.GetTransform().SetPosition({-2.0f + 2.0f * static_cast<float>(i), 1.5f, 20.0f + 5.0f * static_cast<float>(i)});
        far.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &red);
    }
    engine::SceneObject& arrow = scene.CreateObject("Far arrow");
    arrow.GetTransform().SetPosition({0.0f, 3.0f, 18.0f});
    arrow.AddComponent<engine::SpriteRenderer>("arrow", glm::vec4(1.0f)).SetSize({2.0f, 2.0f});
    // A wall in clear air, and a lit ball deep in the fog right behind it that shows
    // through what hides it (on the line from the camera through the wall's centre).
    engine::SceneObject& wall = scene.CreateObject("Wall");
    wall.GetTransform().SetPosition({1.0f, 1.0f, 5.0f});
    wall.GetTransform().SetLocalScale({1.5f, 1.5f, 0.2f});
    wall.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &red);
    engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({4.0f, -2.0f, 20.0f});
    ball.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere, &white).SetShowThrough(0.5f);

    const RgbaImage image = RunAndCapture(6);
    const platform::WorldPassCounts& counts = app.Backend().World().Counts();
    EXPECT_EQ(counts.meshInstances, 2) << "the slab and the wall; the far cubes and the ball are in the fog";
    EXPECT_EQ(counts.sprites, 0);
    EXPECT_EQ(counts.culled, 5);

    const auto expectAt = [&](glm::vec3 world, glm::vec3 want, int tolerance, const char* what) {
        const glm::ivec2 p = Project(camera, image, world);
        const Rgb got = PixelOf(image, p.x, p.y);
        EXPECT_NEAR(got.r, want.r * 255.0f, tolerance) << what << " " << got;
        EXPECT_NEAR(got.g, want.g * 255.0f, tolerance) << what << " " << got;
        EXPECT_NEAR(got.b, want.b * 255.0f, tolerance) << what << " " << got;
    };
    expectAt({-1.5f, -0.4f, 6.0f}, {0.2f, 0.8f, 0.2f}, 2, "slab in clear air");
    // Halfway into the fog the smoothstep is a half (the fog changes ~5 steps a pixel there).
    expectAt({-1.5f, -0.4f, 9.0f}, {0.15f, 0.5f, 0.25f}, 6, "slab halfway into the fog");
    expectAt({-1.5f, -0.4f, 30.0f}, glm::vec3(sky), 1, "slab in the fog");
    expectAt({0.0f, 1.5f, 25.0f}, glm::vec3(sky), 1, "a cube in the fog");
    expectAt({0.0f, 3.0f, 18.0f}, glm::vec3(sky), 1, "the sprite in the fog");
    // The ball's trace is the fog's colour at half strength over the wall.
    expectAt({4.0f, -2.0f, 20.0f}, 0.5f * glm::vec3(0.9f, 0.1f, 0.1f) + 0.5f * glm::vec3(sky), 2,
             "the trace of the ball over the wall");
}

// What moves or changes shows at once, over a picture kept while all else stood still.
TEST_F(Window, AKeptPictureGivesWayToWhatChanges) {
    const engine::Camera& camera = AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    engine::Material white("Cube", {1.0f, 1.0f, 1.0f, 1.0f}, engine::Shading::Unlit);
    engine::SceneObject& cube = scene.CreateObject("Cube");
    cube.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    cube.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &white);
    cube.AddComponent<Mover>().step = 0.5f;
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    const auto add = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) -> engine::Image& {
        return AddWidget(canvasObject, name, anchorMin, anchorMax).AddComponent<engine::Image>();
    };
    add("Panel", {0.0f, 0.8f}, {1.0f, 1.0f}).SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    engine::Image& lamp = add("Lamp", {0.4f, 0.85f}, {0.6f, 0.95f});
    lamp.SetColor({1.0f, 0.0f, 0.0f, 1.0f});

    RunAndCapture(2);
    still = true;
    RunAndCapture(1000, 4, "_still");
    ASSERT_TRUE(app.Backend().LastFrameReused());
    // A change over the kept picture: the lamp turns green, the panel under it stays.
    lamp.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    const RgbaImage lit = RunAndCapture(1000, 2, "_lit");
    EXPECT_TRUE(app.Backend().LastFrameReused());
    const Rgb lampPixel = PixelOf(lit, lit.width / 2, lit.height / 10);
    EXPECT_GT(lampPixel.g, 240) << lampPixel;
    EXPECT_LT(lampPixel.r, 20) << lampPixel;
    EXPECT_GT(PixelOf(lit, 5, lit.height / 10).b, 240);
    // The world goes on: the cube is drawn where it is now, and no longer where it was.
    const glm::vec3 before = cube.GetTransform().Position();
    still = false;
    const RgbaImage moved = RunAndCapture(scene.GetTime().FrameCount() + 2, 1000, "_moved");
    const glm::vec3 after = cube.GetTransform().Position();
    ASSERT_GT(after.x - before.x, 0.9f);
    const glm::ivec2 now = Project(camera, moved, after), then = Project(camera, moved, before + glm::vec3(-0.45f, 0, 0));
    EXPECT_GT(PixelOf(moved, now.x, now.y).r, 240);
    EXPECT_LT(PixelOf(moved, then.x, then.y).r, 20);
}

TEST_F(Window, KeysGoToTheirHandlerAndStillFramesHoldTheWorld) {
    AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.9f, 1.0f});
    auto& probe = scene.CreateObject("Probe").AddComponent<PointerProbe>();
    std::vector<std::pair<engine::Key, bool>> keys;
    std::vector<engine::InputDevice> devices;
    app.SetKeyHandler([&](engine::Key key, bool down) {
        keys.emplace_back(key, down);
        if (key == engine::Key::Escape && down) still = !still;
    });
    app.SetDeviceHandler([&](engine::InputDevice device) { devices.push_back(device); });
    RunAndCapture(3);
    ASSERT_EQ(scene.GetTime().FrameCount(), 3);

    // Escape down and up, and a pad-less key the game does not read (F1): only the first.
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&esc);
    SDL_Event escUp = esc;
    escUp.type = SDL_KEYUP;
    SDL_PushEvent(&escUp);
    SDL_Event other = esc;
    other.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&other);
    RunAndCapture(1000, 5, "_still");
    // Frames were drawn, but the world's frames stood still.
    EXPECT_EQ(scene.GetTime().FrameCount(), 3);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(engine::Key::Escape, true));
    EXPECT_EQ(keys[1], std::make_pair(engine::Key::Escape, false));

    // A click during still frames is the interface's: the world never sees it.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 5;
    click.button.y = 5;
    SDL_PushEvent(&click);
    SDL_Event up = click;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    RunAndCapture(1000, 3, "_click");
    SDL_PushEvent(&esc);
    RunAndCapture(5);
    EXPECT_EQ(scene.GetTime().FrameCount(), 5);
    EXPECT_EQ(probe.downs, 0);
    EXPECT_EQ(probe.ups, 0);
    EXPECT_EQ(devices, (std::vector<engine::InputDevice>{engine::InputDevice::Keyboard, engine::InputDevice::Mouse,
                                                         engine::InputDevice::Keyboard}));
}

// Leaving the window, and coming back to it.
struct FocusCase {
    const char* name;
    Uint8 leave;
    Uint8 comeBack;
};

class WindowFocus : public Window, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(WindowFocus, LeavingLetsGoAndPausesAndComingBackWaitsForThePlayer) {
    AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.9f, 1.0f});
    auto& probe = scene.CreateObject("Probe").AddComponent<PointerProbe>();
    // As the game does: leaving opens the pause screen (still frames, application paused),
    // Escape closes it.
    int left = 0;
    app.SetLeaveHandler([&] {
        ++left;
        still = true;
        scene.SetApplicationPaused(true);
    });
    app.SetKeyHandler([&](engine::Key key, bool down) {
        if (key == engine::Key::Space) app.HoldPointerByKeys(scene, down);
        if (key == engine::Key::Escape && down) {
            still = false;
            scene.SetApplicationPaused(false);
        }
    });
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&press);
    RunAndCapture(3);
    ASSERT_EQ(scene.GetTime().FrameCount(), 3);
    ASSERT_EQ(probe.downs, 1);

    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = GetParam().leave;
    SDL_Event comeBack = leave;
    comeBack.window.event = GetParam().comeBack;
    SDL_PushEvent(&leave);
    SDL_PushEvent(&comeBack);
    RunAndCapture(1000, 5, "_back");
    EXPECT_EQ(left, 1);
    EXPECT_EQ(scene.GetTime().FrameCount(), 3) << "no game frame runs meanwhile";
    EXPECT_TRUE(scene.IsApplicationPaused()) << "coming back does not resume";
    EXPECT_EQ(probe.pauses, 1);
    EXPECT_EQ(probe.resumes, 0);
    // Leaving the window is going to the background, coming back its end.
    EXPECT_EQ(probe.backgrounds, 1);
    EXPECT_EQ(probe.foregrounds, 1);
    EXPECT_FALSE(scene.IsApplicationInBackground());

    // The player resumes; the key held when the window was left is up for the game.
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&esc);
    RunAndCapture(5);
    EXPECT_EQ(scene.GetTime().FrameCount(), 5);
    EXPECT_FALSE(scene.IsApplicationPaused());
    EXPECT_EQ(probe.resumes, 1);
    EXPECT_EQ(probe.ups, 1);
    EXPECT_EQ(probe.backgrounds, 1) << "closing the pause screen is no app session";
}

INSTANTIATE_TEST_SUITE_P(
    LeaveAndComeBack, WindowFocus,
    ::testing::Values(FocusCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                      FocusCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      FocusCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Window, PointerEventsReachTheGameAndClosingQuits) {
    AddCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    auto& probe = scene.CreateObject("Probe").AddComponent<PointerProbe>();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&press);
    RunAndCapture(2);
    SDL_Event release = press;
    release.type = SDL_KEYUP;
    SDL_PushEvent(&release);
    RunAndCapture(4);
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.ups, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    platform::RunOptions forever;
    app.Run(scene, forever);
    EXPECT_TRUE(scene.QuitRequested());
}

TEST(WindowWithoutDisplay, OpenFailsWithOneClearLine) {
    const char* previous = std::getenv("DISPLAY");
    const std::string saved = previous ? previous : "";
    // A display number nobody serves.
    setenv("DISPLAY", ":9999", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    platform::SdlApp app;
    EXPECT_FALSE(app.Open(platform::AppOptions{}));
    EXPECT_FALSE(app.Error().empty());
    EXPECT_EQ(app.Error().find('\n'), std::string::npos) << app.Error();
    if (previous)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace
