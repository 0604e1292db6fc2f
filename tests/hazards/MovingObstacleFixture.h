// SPDX-License-Identifier: MIT
// A small scene for hazard placement: pool, level index, container and the creator.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/hazards/MovingObstacleController.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/level/ObjectPool.h"
#include "game/session/LevelManager.h"
#include "support/SceneFixture.h"

namespace hazards_test {

// What a placed hazard looks like right after placement.
struct Placed {
    std::string tag;
    int row = 0;  // level row: world z minus the level's start index
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    engine::SceneObject* object = nullptr;
};

// A safe path of stretches, each given as {rows, lane}.
inline std::vector<int> Path(std::initializer_list<std::pair<int, int>> stretches) {
    std::vector<int> lanes;
    for (const auto& [rows, lane] : stretches) lanes.insert(lanes.end(), static_cast<std::size_t>(rows), lane);
    return lanes;
}

// Swinging bars keep the template's scale, so theirs is not a plain 1.
inline const glm::vec3 RotatingTemplateScale{0.2f, 1.0f, 3.0f};

class MovingObstacleFixture : public testing_support::SceneFixture {
protected:
    engine::Prefs prefs{""};
    engine::TweenSystem& tweens = scene.AddSystem(std::make_unique<engine::TweenSystem>());
    game::ObjectPool* pool = nullptr;
    game::LevelManager* levels = nullptr;
    game::MovingObstacleCreator* creator = nullptr;
    engine::SceneObject* container = nullptr;
    float containerY = 0.25f;

    MovingObstacleFixture() {
        scene.SetPrefs(&prefs);
        engine::Random::Seed(11);
    }

    // Builds and starts the scene at a level index. Every hazard kind and random easing
    // is off unless the test turns it on before calling this.
    void Build(int levelIndex) {
        prefs.SetInt("CurrenLevelKey", levelIndex);
        engine::SceneObject& mover = Template("MovingObstacle", glm::vec3(1.0f));
        engine::SceneObject& rotator = Template("RotatingObstacle", RotatingTemplateScale);

        engine::SceneObject& managers = scene.CreateObject("Managers");
        pool = &managers.AddComponent<game::ObjectPool>();
        pool->_descriptions = {{4, &mover, true}, {4, &rotator, true}};
        levels = &managers.AddComponent<game::LevelManager>();
        container = &scene.CreateObject("LevelContainer");
        container->GetTransform().SetLocalPosition(glm::vec3(-3.5f, containerY, 0.0f));
        creator = &managers.AddComponent<game::MovingObstacleCreator>();
        creator->_objectPool = pool;
        creator->_levelContainer = container;
        creator->_levelManager = levels;
        configure(*creator);
        Begin();
        Step();
    }

    // Settings applied to the creator before the scene starts.
    std::function<void(game::MovingObstacleCreator&)> configure = [](game::MovingObstacleCreator& c) {
        c._minLevelToChangeRandomPatternsEase = 1000;
        c._minLevelToShowAcrossObstacles = 1000;
        c._minLevelToShowRotatingObstacles = 1000;
        c._maxLevelToIncreassAcrossMovingCount = 1000;
        c._acrossTypeProbability = 0.0f;
        c._rotatingTypeProbability = 0.0f;
    };

    // The hazards in the creator's list, as placed, for a level starting at startIndex.
    std::vector<Placed> Hazards(int startIndex) const {
        std::vector<Placed> out;
        for (engine::SceneObject* o : creator->MovingObstacles()) {
            const glm::vec3 p = o->GetTransform().Position();
            out.push_back(Placed{o->Tag(), static_cast<int>(std::lround(p.z)) - startIndex, p,
                                 o->GetTransform().LocalScale(), o});
        }
        return out;
    }

    static std::vector<int> Rows(const std::vector<Placed>& placed) {
        std::vector<int> rows;
        for (const Placed& p : placed) rows.push_back(p.row);
        return rows;
    }

    game::MovingObstacleController& Controller(engine::SceneObject& o) const {
        return *o.GetComponent<game::MovingObstacleController>();
    }

private:
    engine::SceneObject& Template(const std::string& tag, const glm::vec3& scale) {
        engine::SceneObject& t = scene.CreateObject(tag + " template");
        t.SetTag(tag);
        t.GetTransform().SetLocalScale(scale);
        t.AddComponent<game::MovingObstacleController>();
        t.SetActive(false);
        return t;
    }
};

}  // namespace hazards_test
