// SPDX-License-Identifier: MIT
// Cost of play in the real scene: one frame of a hard level in full swing, its physics step, and
// the pool.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Autoplay.h"
#include "app/DesktopServices.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/level/ObjectPool.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Past the top of the difficulty range: the longest levels with the most hazard rows.
constexpr int HardLevel = 150;
// Frames from the start button to full swing: rows bursting, debris in the air.
constexpr int WarmUpFrames = 300;

const app::SceneData& GameData() {
    static const app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    return data;
}

// The whole game scene at the hard level, started and rolling. The bot decides every
// frame whether the pointer is held, through the scene's input, as a player would: a
// pointer held all along runs the ball into the black brick that closes the first stretch.
class Play {
public:
    explicit Play(std::uint32_t seed) {
        _prefs.SetInt("CurrenLevelKey", HardLevel);
        engine::Random::Seed(seed);
        _scene.SetPrefs(&_prefs);
        _services = std::make_unique<app::DesktopServices>(
            _scene, GameData(), std::filesystem::path{}, app::AdsSetting{});
        _world = app::AssembleScene(_scene, GameData(), _services->Services());
        _world->dying->PlayerDeadEvent.Subscribe([this] { _over = true; });
        _world->player->PlayerHitObstacleEvent.Subscribe([this] { _over = true; });
        _world->player->PlayerHitFinishLineEvent.Subscribe([this](float) { _over = true; });
        _bot = std::make_unique<app::Autoplay>(*_world);
        _scene.Begin();
        _runner.Step(2);
        if (!_world->ui->Tap("StartButton")) throw std::runtime_error("no start button to tap");
        _scene.GetInput().Press();
        for (int i = 0; i < WarmUpFrames && !_over; ++i) Frame();
    }

    // One frame of play: the bot's input, then the frame.
    void Frame() {
        _bot->BeforeFrame();
        _runner.Step();
    }
    // The bot's input alone, and the frame alone.
    void Input() { _bot->BeforeFrame(); }
    void Step() { _runner.Step(); }
    // The ball died (a second chance waits, or the game is over) or reached the finish
    // line: no longer a play frame.
    bool Over() const { return _over; }

    engine::Scene& Scene() { return _scene; }
    app::GameWorld& World() { return *_world; }

private:
    engine::Prefs _prefs{std::filesystem::path{}};
    engine::Scene _scene;
    std::unique_ptr<app::DesktopServices> _services;  // without analytics files
    std::unique_ptr<app::GameWorld> _world;           // goes before the scene it points into
    std::unique_ptr<app::Autoplay> _bot;
    platform::HeadlessRunner _runner{_scene};
    bool _over = false;
};

// A fresh game in full swing whenever the last one has ended; never during timing.
void Renew(std::unique_ptr<Play>& play, std::uint32_t& seed) {
    while (!play || play->Over()) {
        play.reset();
        play = std::make_unique<Play>(seed++);
    }
}

void PlayFrame(benchmark::State& state) {
    std::uint32_t seed = 1;
    std::unique_ptr<Play> play;
    Renew(play, seed);
    int renewed = 0;
    double rolled = 0.0;  // rows the ball covered during the timed frames
    float lastZ = play->World().ball->GetTransform().Position().z;
    for (auto _ : state) {
        state.PauseTiming();
        const float z = play->World().ball->GetTransform().Position().z;
        if (play->Over()) {
            Renew(play, seed);
            ++renewed;
        } else {
            rolled += z - lastZ;
        }
        play->Input();
        lastZ = play->World().ball->GetTransform().Position().z;
        state.ResumeTiming();
        play->Step();
    }
    state.counters["rows/frame"] = rolled / static_cast<double>(state.iterations());
    state.counters["bodies"] = static_cast<double>(play->World().physics->BodyCount());
    state.counters["awake"] = static_cast<double>(play->World().physics->AwakeBodyCount());
    state.counters["renewed"] = renewed;
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

// The physics step alone, of the same world at the same moment of play. Each iteration
// first plays a frame untimed (which runs the game's own steps), then times one extra step.
void PlayFramePhysicsOnly(benchmark::State& state) {
    std::uint32_t seed = 1;
    std::unique_ptr<Play> play;
    Renew(play, seed);
    for (auto _ : state) {
        state.PauseTiming();
        if (play->Over()) Renew(play, seed);
        play->Frame();
        engine::PhysicsWorld& physics = *play->World().physics;
        const float step = play->Scene().GetTime().FixedDeltaTime();
        state.ResumeTiming();
        physics.FixedStep(step);
    }
    state.counters["awake"] = static_cast<double>(play->World().physics->AwakeBodyCount());
}
BENCHMARK(PlayFramePhysicsOnly)->Unit(benchmark::kMicrosecond);

// Borrowing a copy and giving it back, with the pool as full as a level in play leaves
// it. An empty tag stands for the brick of the first wall shape's first piece.
void PoolGet(benchmark::State& state, std::string tag) {
    if (tag.empty()) tag = GameData().blockGroups.at(0).pieces.at(0).tag;
    Play play(1);
    game::ObjectPool& pool = *play.World().pool;
    if (pool.Copies(tag).empty()) {
        state.SkipWithError(("no pool entry for " + tag).c_str());
        return;
    }
    for (auto _ : state) {
        engine::SceneObject* copy = pool.Get(tag);
        copy->SetActive(false);
        benchmark::DoNotOptimize(copy);
    }
    state.counters["copies"] = static_cast<double>(pool.Copies(tag).size());
}
BENCHMARK_CAPTURE(PoolGet, WallPiece, std::string());
BENCHMARK_CAPTURE(PoolGet, Obstacle, std::string("Obstacle"));
BENCHMARK_CAPTURE(PoolGet, MovingObstacle, std::string("MovingObstacle"));

}  // namespace
