// SPDX-License-Identifier: MIT
// Frame cost of the GL backend at the busiest moment of a run: ~1,500 lit cubes, HUD on top.
// Needs a display: run as `LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x1024x24"
// brickroll-bench --benchmark_filter=Gl` to measure the software renderer.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/SdlApp.h"

namespace {

// A track seen from behind the ball: floor rows, standing walls and a burst of debris.
void BuildBusyTrack(engine::Scene& scene, engine::Material& floor, engine::Material& wall,
                    engine::Material& debris, engine::Material& ball, int cubes) {
    // The camera stands 7 up and 9 behind the ball, pitched down 35 degrees. Its line of sight
    // drops 7 over about 10 units, so it meets the ground near z = 1, the middle of the debris
    // cloud.
    engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::MainCameraTag));
    camera.GetTransform().SetPosition({0.0f, 7.0f, -9.0f});
    camera.GetTransform().SetEulerAngles({35.0f, 0.0f, 0.0f});
    camera.AddComponent<engine::Camera>().SetBackgroundColor({0.35f, 0.55f, 0.8f, 1.0f});
    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();

    // Counts cubes alone, not the ball; the walls and the debris read it to know when to stop. For
    // 1500, the floor makes 8 x 40 = 320, the walls add 14 rows of 24 = 336 without reaching their
    // limit of 1100, and debris fills the remaining 844.
    int made = 0;
    const auto cube = [&](glm::vec3 p, glm::vec3 s, glm::vec3 euler, engine::Material& m) {
        engine::SceneObject& o = scene.CreateObject("Cube");
        o.GetTransform().SetPosition(p);
        o.GetTransform().SetLocalScale(s);
        o.GetTransform().SetEulerAngles(euler);
        o.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, &m);
        ++made;
    };
    // Floor: 8 lanes, 40 rows around the ball.
    for (int z = -10; z < 30; ++z)
        for (int c = 0; c < 8; ++c) cube({c - 3.5f, -0.5f, static_cast<float>(z)}, glm::vec3(0.96f), {}, floor);
    // Walls of three layers every other row ahead.
    for (int z = 2; z < 30 && made < cubes - 400; z += 2)
        for (int y = 0; y < 3; ++y)
            for (int c = 0; c < 8; ++c) cube({c - 3.5f, y + 0.5f, static_cast<float>(z)}, glm::vec3(0.9f), {}, wall);
    // Debris flying about the ball.
    for (int i = 0; made < cubes; ++i) {
        // Each piece turns about 2.4 radians on from the last, so consecutive pieces land on
        // different sides of the centre. No random numbers are drawn, so the cloud is the same in
        // every run.
        const float a = static_cast<float>(i) * 2.39996f;
        // The radius grows from 0.5 to 4.42 over 50 pieces, then starts again.
        const float r = 0.5f + 0.08f * static_cast<float>(i % 50);
        // Heights cycle through seven steps from 0.5 to 3.5. 37 and 53 share no factor with 360,
        // so a pair of angles comes back only after 360 pieces.
        cube({std::cos(a) * r, 0.5f + static_cast<float>(i % 7) * 0.5f, 1.0f + std::sin(a) * r}, glm::vec3(0.4f),
             {static_cast<float>(i * 37 % 360), static_cast<float>(i * 53 % 360), 0.0f}, debris);
    }
    engine::SceneObject& ballObject = scene.CreateObject("Ball");
    ballObject.GetTransform().SetPosition({0.5f, 0.5f, 0.0f});
    ballObject.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere, &ball);
    ballObject.AddComponent<engine::TrailRenderer>();
    // 100 sparks a second, each living 2 seconds, level off at about 200 alive, the number passed
    // here. Changing the rate or the lifetime shifts that balance.
    auto& sparks = ballObject.AddComponent<engine::ParticleSystem>(200);
    sparks.SetRateOverTime(100.0f);
    sparks.SetStartLifetime(2.0f);
    sparks.SetStartSize(0.15f);
    sparks.Play();

    // The HUD: score, level bar and the fever gauge.
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    // Hangs a rectangle under the canvas, placed by anchors given as fractions of it. The zero
    // size delta adds nothing to the anchored span.
    const auto widget = [&](glm::vec2 min, glm::vec2 max) -> engine::SceneObject& {
        engine::SceneObject& o = scene.CreateObject("Widget", &canvasObject);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchors(min, max);
        rect.SetSizeDelta({0.0f, 0.0f});
        return o;
    };
    widget({0.2f, 0.9f}, {0.8f, 0.95f}).AddComponent<engine::Text>("1250");
    widget({0.1f, 0.85f}, {0.9f, 0.87f}).AddComponent<engine::Image>("rounded");
    auto& gauge = widget({0.4f, 0.05f}, {0.6f, 0.15f}).AddComponent<engine::Image>("ring");
    gauge.SetType(engine::ImageType::Filled);
    gauge.SetFillAmount(0.6f);
}

// One windowed frame (scene frame, draw, swap) with `cubes` lit cubes; no vsync, no cap.
void GlFrame(benchmark::State& state) {
    // Checked before anything is built. SkipWithError only marks the run as failed, so the return
    // is needed to leave.
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY; run under xvfb-run");
        return;
    }
    engine::Scene scene;
    scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
    scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    // The mesh renderers are given the addresses of these materials, so they have to stay in place
    // for as long as frames are drawn.
    engine::Material floor("Floor", {0.85f, 0.85f, 0.9f, 1.0f}), wall("Wall", {1.0f, 1.0f, 1.0f, 1.0f}),
        debris("Debris", {0.95f, 0.95f, 0.95f, 1.0f}), ball("Ball", {1.0f, 0.4f, 0.1f, 1.0f});
    BuildBusyTrack(scene, floor, wall, debris, ball, static_cast<int>(state.range(0)));
    platform::AppOptions options;
    options.window.vsync = false;
    platform::SdlApp app;
    if (!app.Open(options)) {
        state.SkipWithError(app.Error().c_str());
        return;
    }
    int frames = 0;
    platform::RunOptions one;
    // Any count modulo 1 is 0, so this answers true whenever it is asked, and one call to Run is
    // one frame.
    one.stop = [&](const engine::Scene&) { return ++frames % 1 == 0; };
    one.fixedStep = 1.0f / 60.0f;
    // Ten frames go by untimed, so first-frame setup stays out of the result.
    for (int i = 0; i < 10; ++i) app.Run(scene, one);
    for (auto _ : state) app.Run(scene, one);
    state.counters["cubes"] = static_cast<double>(app.Backend().World().Counts().meshInstances);
    state.counters["draws"] = static_cast<double>(app.Backend().World().Counts().drawCalls);
    // A rate counter is divided by the elapsed time: 120 iterations in 2 seconds show as 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is used because a software renderer works on threads of its own, which the main
// thread's CPU time would miss.
BENCHMARK(GlFrame)->Arg(1500)->Arg(300)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
