// SPDX-License-Identifier: MIT
// Cost of laying out levels: a whole 40-second level pair, and the swap to the next level.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/hazards/ForceArrowsDrawer.h"
#include "game/hazards/MovingObstacleController.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/FinishLineWall.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "game/level/PathLineDrawer.h"
#include "game/level/WallGroupFactory.h"
#include "game/session/LevelData.h"
#include "game/session/LevelManager.h"
#include "game/session/PopupManager.h"

namespace {

// The parts of the game scene that laying out a level touches, wired as in the game.
struct LevelScene {
    engine::Scene scene;
    // Points at a component on the Managers object, so it is valid only while the scene lives;
    // nothing here deletes it.
    game::LevelGenerator* generator = nullptr;

    LevelScene() {
        // Gives the inactive template object for a tag, making it on first use. The name and the
        // tag are the same text, so a later call finds the first object: the obstacle templates
        // that get a controller below are the very ones the pool entries then point to.
        auto templ = [&](const char* tag) -> engine::SceneObject& {
            if (engine::SceneObject* existing = scene.Find(tag)) return *existing;
            engine::SceneObject& t = scene.CreateObject(tag);
            t.SetTag(tag);
            t.SetActive(false);
            return t;
        };
        // The one wall shape of this scene: an inactive group of two pieces. They carry the Brick
        // tag, which is also the tag of a pool entry.
        engine::SceneObject& blockGroup = scene.CreateObject("BlockGroup");
        blockGroup.SetActive(false);
        for (int i = 0; i < 2; ++i) scene.CreateObject("Piece", &blockGroup).SetTag("Brick");

        engine::SceneObject& managers = scene.CreateObject("Managers");
        auto& pool = managers.AddComponent<game::ObjectPool>();
        for (const char* tag : {"MovingObstacle", "RotatingObstacle"})
            templ(tag).AddComponent<game::MovingObstacleController>();
        // Tag and size of each pool entry, 2,822 copies in all. The 440 bricks are two for each of
        // the 220 wall groups, matching the two pieces of the group above; a shape with more
        // pieces would call for more bricks.
        const std::pair<const char*, int> entries[] = {{"WallGroup", 220}, {"Obstacle", 220}, {"Brick", 440},
                                                       {"FinishLineCube", 52}, {"PathCell", 900}, {"Arrow", 900},
                                                       {"MovingObstacle", 60}, {"RotatingObstacle", 30}};
        for (const auto& [tag, size] : entries)
            pool._descriptions.push_back(game::PoolableItemDescription{size, &templ(tag), true});

        auto& theme = managers.AddComponent<game::ThemeManager>();
        theme._groups = {&blockGroup};
        theme._colors = {game::Color32{255, 255, 255, 255}, game::Color32{255, 0, 0, 255}};
        auto& levelManager = managers.AddComponent<game::LevelManager>();
        auto& walls = managers.AddComponent<game::WallGroupFactory>();
        walls._objectPool = &pool;
        walls._themeManager = &theme;

        engine::SceneObject& container = scene.CreateObject("LevelContainer");
        // Shifts local positions so that a row of eight lanes, local x 0 to 7, lies evenly about
        // the centre, from -3.5 to 3.5.
        container.GetTransform().SetLocalPosition(glm::vec3(-3.5f, 0.0f, 0.0f));
        auto& hazards = managers.AddComponent<game::MovingObstacleCreator>();
        hazards._objectPool = &pool;
        hazards._levelContainer = &container;
        hazards._levelManager = &levelManager;

        engine::SceneObject& finishLine = scene.CreateObject("FinishLine");
        auto& collider = finishLine.AddComponent<engine::BoxCollider>();
        auto& finishWall = finishLine.AddComponent<game::FinishLineWall>();
        // The content is a child of the finish line, so it moves along when the finish line is
        // placed.
        finishWall._content = &scene.CreateObject("Content", &finishLine);
        finishWall._objectPool = &pool;

        engine::SceneObject& ball = scene.CreateObject("Ball");
        auto& fever = managers.AddComponent<game::FeverManager>();
        auto& popups = managers.AddComponent<game::PopupManager>();
        auto& dying = ball.AddComponent<game::PlayerDyingManager>();
        auto& player = ball.AddComponent<game::PlayerControl>();
        player._feverManager = &fever;
        player._popupManager = &popups;
        player._playerDyingManager = &dying;

        // The generator is added last of the managers because its fields take the addresses of the
        // parts made above. Those parts belong to the scene; the generator only refers to them.
        generator = &managers.AddComponent<game::LevelGenerator>();
        generator->_blackBrickSpawnProbabilty = 0.3f;
        generator->_levelContainer = &container;
        generator->_objectPool = &pool;
        generator->_movingObstacleCreator = &hazards;
        generator->_wallGroupFactory = &walls;
        generator->_playerControl = &player;
        generator->_finishLine = &finishLine;
        generator->_finishLineCollider = &collider;
        generator->_levelManager = &levelManager;
        generator->_themeManager = &theme;
        // Four drawers on four objects: a path line and an arrow drawer for the current level, and
        // the same pair for the next. The objects share one name, so they are told apart by these
        // pointers, not by a search.
        engine::SceneObject* drawers[4];
        for (engine::SceneObject*& d : drawers) d = &scene.CreateObject("Drawer");
        generator->_currentPathLineDrawer = &drawers[0]->AddComponent<game::PathLineDrawer>();
        generator->_nextPathLineDrawer = &drawers[1]->AddComponent<game::PathLineDrawer>();
        generator->_currentForceArrowsDrawer = &drawers[2]->AddComponent<game::ForceArrowsDrawer>();
        generator->_nextForceArrowsDrawer = &drawers[3]->AddComponent<game::ForceArrowsDrawer>();
        for (auto* d : {generator->_currentPathLineDrawer, generator->_nextPathLineDrawer}) d->_objectPool = &pool;
        for (auto* d : {generator->_currentForceArrowsDrawer, generator->_nextForceArrowsDrawer}) d->_objectPool = &pool;
        // The player and the generator refer to each other, so this half of the link has to wait
        // until the generator exists.
        player._levelGenerator = generator;

        scene.AddSystem(std::make_unique<engine::TweenSystem>());
        // Begin comes after all the wiring and after the tween system is added, so a component
        // that starts here finds its fields already set. The theme is initialized after that, and
        // before any level is laid out.
        scene.Begin();
        theme.Initialize(0);
    }
};

// A 40-second level (the longest the default progression gives) of mixed stretches.
game::LevelData FortySecondLevel() {
    game::LevelData data(40, game::IntervalData(0.2f, 0.8f, 0.2f, 0.2f), 100);
    // The callers keep the result const, so the intervals have to be generated before it is
    // returned.
    data.GenerateIntervals();
    return data;
}

// Both levels of a fresh start: types, safe paths, path lines, arrows, hazards, finish line.
void GenerateLevel(benchmark::State& state) {
    // Seeded before the scene and the level data are made, so whatever they draw from the shared
    // generator repeats from run to run. The seed is not set again inside the loop, so iterations
    // need not lay out identical levels.
    engine::Random::Seed(5);
    LevelScene s;
    const game::LevelData current = FortySecondLevel();
    const game::LevelData next = FortySecondLevel();
    for (auto _ : state) {
        // Clearing is part of the measured time. It also keeps one iteration's level from piling
        // up on the one before.
        s.generator->ClearLevel();
        s.generator->GenerateLevel(current, next);
        benchmark::DoNotOptimize(s.generator->SafePath().data());
    }
    // Read after the loop, so it describes the last level laid out; set against the time, it gives
    // a rough cost per row.
    state.counters["rows"] = static_cast<double>(s.generator->LevelEndIndex());
}
BENCHMARK(GenerateLevel)->Unit(benchmark::kMicrosecond);

// The work done in the one frame in which the next level starts.
void SwapLevels(benchmark::State& state) {
    engine::Random::Seed(6);
    LevelScene s;
    const game::LevelData level = FortySecondLevel();
    // Lays out a current and a next level untimed, since a swap needs a next level to move up.
    s.generator->GenerateLevel(level, level);
    for (auto _ : state) {
        // Each swap takes the same data for the level that comes next and leaves the generator
        // ready for another swap. The loop therefore needs no reset, and each iteration builds on
        // the state the last one left.
        s.generator->SwapLevels(level);
        benchmark::DoNotOptimize(s.generator->NextSafePath().data());
    }
}
BENCHMARK(SwapLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
