// SPDX-License-Identifier: MIT
// Steady play: the bot's game allocates nothing frame after frame, and the engine's
// shortcuts (physics and tick passes) leave the game exactly as it plays without them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/DesktopServices.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Allocations.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ball/PlayerControl.h"
#include "game/screens/ScoreManager.h"
#include "game/session/GameManager.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

namespace fs = std::filesystem;

// A level far enough up the difficulty curve for walls, black bricks and moving hazards.
constexpr int kFirstLevel = 30;

const app::SceneData& Data() {
    static const app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    return data;
}

// A temporary folder for one run's analytics, removed with it.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name) {
        path = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

// The bot playing the assembled game headless from kFirstLevel, as the program does.
class BotGame {
public:
    BotGame(bool shortcuts, const fs::path& analyticsFolder, std::uint32_t seed = 7) {
        _prefs.SetInt("CurrenLevelKey", kFirstLevel);
        engine::Random::Seed(seed);
        scene.SetPrefs(&_prefs);
        scene.SetSkipEmptyTicks(shortcuts);
        _services = std::make_unique<app::DesktopServices>(scene, Data(), analyticsFolder, app::AdsSetting{});
        world = app::AssembleScene(scene, Data(), _services->Services());
        world->physics->SetShortcuts(shortcuts);
        world->gameManager->LevelUpEvent.Subscribe([this] { ++levelsWon; });
        world->player->PlayerHitObstacleEvent.Subscribe([this] { ++deaths; });
        _bot = std::make_unique<app::Autoplay>(*world);
        scene.Begin();
    }

    // One frame as the program runs it: the bot's input, then the frame. Returns the
    // allocations of the frame itself (the bot is the player, not the game).
    std::uint64_t Frame() {
        _bot->BeforeFrame();
        const std::uint64_t before = engine::Allocations::Count();
        _runner.Step();
        ++frames;
        return engine::Allocations::Count() - before;
    }
    // Plays until `levels` more levels are won; false if that took too long.
    bool PlayLevels(int levels) {
        const int target = levelsWon + levels;
        for (int i = 0; i < 20000 && levelsWon < target; ++i) Frame();
        return levelsWon >= target;
    }

    engine::Prefs _prefs{fs::path{}};
    engine::Scene scene;
    std::unique_ptr<app::DesktopServices> _services;
    std::unique_ptr<app::GameWorld> world;
    std::unique_ptr<app::Autoplay> _bot;
    platform::HeadlessRunner _runner{scene};
    std::int64_t frames = 0;
    int levelsWon = 0;
    int deaths = 0;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a run leaves for the player and for analytics.
struct Outcome {
    std::int64_t frames = 0;
    int levelsWon = 0;
    int deaths = 0;
    int score = 0;
    std::string analytics;
};

Outcome PlayTwoLevels(bool shortcuts) {
    TempFolder folder(shortcuts ? "brickroll-shortcuts-on" : "brickroll-shortcuts-off");
    Outcome outcome;
    {
        BotGame game(shortcuts, folder.path);
        EXPECT_TRUE(game.PlayLevels(2)) << "shortcuts " << shortcuts;
        outcome.frames = game.frames;
        outcome.levelsWon = game.levelsWon;
        outcome.deaths = game.deaths;
        outcome.score = game.world->score->GetScore();
    }
    outcome.analytics = ReadAll(folder.path / "analytics.jsonl");
    return outcome;
}

TEST(SteadyPlay, ShortcutsChangeNothingThePlayerOrAnalyticsSee) {
    const Outcome with = PlayTwoLevels(true);
    const Outcome without = PlayTwoLevels(false);
    EXPECT_EQ(with.levelsWon, 2);
    EXPECT_EQ(with.frames, without.frames);
    EXPECT_EQ(with.levelsWon, without.levelsWon);
    EXPECT_EQ(with.deaths, without.deaths);
    EXPECT_EQ(with.score, without.score);
    EXPECT_GT(with.score, 0);
    EXPECT_FALSE(with.analytics.empty());
    EXPECT_EQ(with.analytics, without.analytics);
}

// Each seed's second level once met something the first had not: a wall container filled
// for the first time, more contact pairs or islands than ever, a burst of effects and
// delayed calls, a loose compound of bricks against another.
class SteadyPlaySeed : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SteadyPlaySeed, APlayFrameAllocatesNothing) {
    BotGame game(true, fs::path{}, GetParam());
    // The first level fills the pools, the broadphase and every list to their working size.
    ASSERT_TRUE(game.PlayLevels(1));
    // Then every frame of the next level in which the ball is under control and no level
    // begins or ends (those write the saves and analytics) must not touch the heap.
    int finishes = 0;
    game.world->player->PlayerHitFinishLineEvent.Subscribe([&](float) { ++finishes; });
    std::int64_t steadyFrames = 0;
    std::vector<std::string> allocating;
    for (int i = 0; i < 20000 && game.levelsWon < 2; ++i) {
        const bool inPlay = game.world->player->IsEnabled();
        const int finishesBefore = finishes;
        const std::uint64_t made = game.Frame();
        if (!inPlay || finishes != finishesBefore || !game.world->player->IsEnabled()) continue;
        ++steadyFrames;
        if (made > 0)
            allocating.push_back("frame " + std::to_string(game.frames) + ": " + std::to_string(made));
    }
    EXPECT_EQ(game.levelsWon, 2);
    EXPECT_GT(steadyFrames, 300);
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " of " << steadyFrames
                                    << " steady frames allocated, first: " << allocating.front()
                                    << " last: " << allocating.back();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SteadyPlaySeed, ::testing::Values(1u, 7u, 11u, 13u, 14u, 17u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(SteadyPlay, TheCounterSeesAnAllocation) {
    const std::uint64_t before = engine::Allocations::Count();
    auto block = std::make_unique<std::int64_t[]>(64);
    block[0] = 1;
    EXPECT_EQ(engine::Allocations::Count() - before, 1u);
}

}  // namespace
