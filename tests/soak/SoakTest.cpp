// SPDX-License-Identifier: MIT
// Soak: the real game played level after level by the bot, watching for growth.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/DesktopServices.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/ball/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "game/level/PoolableItemDescription.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Levels to play: enough for the difficulty to bring every kind of hazard, few enough
// for a sanitizer build to finish in two minutes or so (it runs beside the other tests).
constexpr int kLevels = 30;
// Levels after which the pool has made every copy it needs.
constexpr int kWarmUp = 8;

using PoolCounts = std::map<std::string, std::size_t>;

PoolCounts CopiesPerTag(const game::ObjectPool& pool) {
    PoolCounts counts;
    for (const game::PoolableItemDescription& d : pool._descriptions) {
        const std::string& tag = d.ReferenceObject->Tag();
        counts[tag] = pool.Copies(tag).size();
    }
    return counts;
}

TEST(Soak, TheBotPlaysLevelAfterLevelWithoutGrowth) {
    const app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    // The saves are written as a desktop game writes them: to a file, on their own thread
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("brickroll-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    engine::Prefs prefs{saves / "prefs.toml"};
    prefs.WriteInBackground();
    engine::Scene scene;
    scene.SetPrefs(&prefs);
    engine::Random::Seed(11);
    app::AdsSetting ads;
    ads.mode = app::AdsSetting::Mode::Always;
    app::DesktopServices services(scene, data, std::filesystem::path{}, ads);
    std::unique_ptr<app::GameWorld> world = app::AssembleScene(scene, data, services.Services());

    // What every won level leaves behind
    std::vector<PoolCounts> pools;
    std::vector<std::size_t> objects;
    int finalDeaths = 0;
    // Copies still out for a level already left behind: the level being won starts at
    // its first row, and the one before it was cleared when this one began
    int leftBehind = 0;
    world->gameManager->LevelUpEvent.Subscribe([&] {
        pools.push_back(CopiesPerTag(*world->pool));
        objects.push_back(scene.Objects().size());
        const float start = static_cast<float>(world->generator->LevelStartIndex()) - 1.5f;
        for (const char* tag : {"Arrow", "PathCell", "MovingObstacle", "RotatingObstacle"})
            for (const engine::SceneObject* copy : world->pool->Copies(tag))
                if (copy->ActiveSelf() && copy->GetTransform().Position().z < start) ++leftBehind;
    });
    world->player->PlayerHitObstacleEvent.Subscribe([&] { ++finalDeaths; });

    app::Autoplay bot(*world);
    platform::HeadlessRunner runner(scene);
    scene.Begin();
    const double budget = 45.0 * kLevels;  // game seconds; the levels here last 10 to 20
    while (static_cast<int>(pools.size()) < kLevels && scene.GetTime().UnscaledTime() < budget) {
        bot.BeforeFrame();
        runner.Step();
        prefs.Poll();
    }

    ASSERT_EQ(static_cast<int>(pools.size()), kLevels)
        << "won " << pools.size() << " levels in " << budget << " s of game, " << finalDeaths
        << " runs lost";
    EXPECT_EQ(world->levelManager->CurrentLevelIndex(), kLevels);
    prefs.Flush();
    EXPECT_TRUE(prefs.LastWriteSucceeded());
    EXPECT_EQ(engine::Prefs(saves / "prefs.toml").GetInt("CurrenLevelKey"), kLevels) << "the saves fell behind";
    std::filesystem::remove_all(saves);
    EXPECT_LE(finalDeaths, kLevels / 5) << "the bot should win most levels";

    // Pool copies stay as they were once the first levels have been played. Turn arrows
    // are the exception: later levels have more turns, so the arrows of two levels laid
    // out at once need more copies; that they all come back shows in the check after.
    const PoolCounts& warm = pools[kWarmUp - 1];
    for (const auto& [tag, count] : pools.back()) {
        if (tag == "Arrow") continue;
        EXPECT_EQ(count, warm.at(tag)) << tag << " copies grew after level " << kWarmUp;
    }
    EXPECT_EQ(leftBehind, 0) << "copies left out on levels already played";
    // The scene grows by those arrows alone (a copy and its view); explosion pieces come and go
    const std::size_t arrowObjects = 2 * (pools.back().at("Arrow") - warm.at("Arrow"));
    EXPECT_LE(objects.back(), objects[kWarmUp - 1] + arrowObjects)
        << "objects in the scene grew after level " << kWarmUp;

    for (std::size_t i = 0; i < pools.size(); i += 5) {
        std::string line =
            "after level " + std::to_string(i + 1) + ": objects " + std::to_string(objects[i]);
        for (const auto& [tag, count] : pools[i]) line += ", " + tag + " " + std::to_string(count);
        std::printf("%s\n", line.c_str());
    }
    std::printf("bot: %d presses, %d escapes, %d forced rolls; %d runs lost\n",
                bot.Counts().presses, bot.Counts().escapes, bot.Counts().forcedRolls, finalDeaths);
}

}  // namespace
