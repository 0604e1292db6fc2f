// SPDX-License-Identifier: MIT
// Fever smashes on the game's own pool templates: whatever sits on a child of the hazard,
// a smash takes the whole hazard away, and the copy the pool lends out next is whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AssembledGame.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "game/fever/FeverManager.h"
#include "game/hazards/MovingObstacleController.h"
#include "game/level/ObjectPool.h"

namespace {

using testing_support::AssembledGame;

// Every object of a copy, the copy itself first.
void Collect(engine::SceneObject& object, std::vector<engine::SceneObject*>& out) {
    out.push_back(&object);
    for (engine::SceneObject* child : object.Children()) Collect(*child, out);
}

class Smash : public ::testing::TestWithParam<std::string> {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    void SetUp() override {
        prefs.SetInt("DontShowPPPopup", 1);
        game = std::make_unique<AssembledGame>(prefs);
        game->Launch();
        game->world->fever->_correctShootReward = 1.0f;
        game->world->fever->CorrectShoot();
        ASSERT_TRUE(game->world->fever->IsFeverOn());
    }

    // A copy of the tag's template standing (and, for hazards, moving) well ahead of the
    // ball, as the level builders leave one.
    engine::SceneObject& Borrow(const std::string& tag) {
        engine::SceneObject* copy = game->world->pool->Get(tag);
        EXPECT_NE(copy, nullptr);
        copy->GetTransform().SetPosition(glm::vec3(-1.5f, 0.0f, 20.0f));
        if (auto* motion = copy->GetComponent<game::MovingObstacleController>()) {
            if (tag == "RotatingObstacle") motion->Rotate(89.0f, 2.0f, 0.0f, engine::Ease::Linear);
            else motion->Move(3.5f, 2.0f, 0.0f, engine::Ease::Linear);
        }
        game->Step();
        return *copy;
    }

    // The trigger the ball recognises the copy by.
    static engine::Collider& TaggedTrigger(engine::SceneObject& copy, const std::string& tag) {
        std::vector<engine::SceneObject*> objects;
        Collect(copy, objects);
        for (engine::SceneObject* o : objects)
            if (auto* c = o->GetComponent<engine::Collider>(); c && c->IsTrigger() && o->CompareTag(tag)) return *c;
        throw std::runtime_error("no trigger tagged " + tag);
    }
};

TEST_P(Smash, TakesTheWholeCopyAwayAndItComesBackWhole) {
    const std::string tag = GetParam();
    engine::SceneObject& copy = Borrow(tag);
    game->Simulate(0.3f);

    game->world->player->OnTriggerEnter(TaggedTrigger(copy, tag));
    EXPECT_FALSE(copy.ActiveInHierarchy()) << "the smashed " << tag << " is given back to the pool";
    // Nothing of it goes on moving where the ball is.
    const glm::vec3 position = copy.GetTransform().Position();
    const glm::quat rotation = copy.GetTransform().Rotation();
    game->Simulate(0.5f);
    EXPECT_EQ(copy.GetTransform().Position(), position);
    EXPECT_EQ(copy.GetTransform().Rotation(), rotation);

    // Borrowed again, by the next level say: everything on it is there again.
    std::vector<engine::SceneObject*> lent;
    const std::size_t copies = game->world->pool->Copies(tag).size();
    while (lent.size() <= copies && (lent.empty() || lent.back() != &copy)) lent.push_back(game->world->pool->Get(tag));
    ASSERT_EQ(lent.back(), &copy) << "the pool lends the smashed copy out again";
    std::vector<engine::SceneObject*> objects;
    Collect(copy, objects);
    for (engine::SceneObject* o : objects) {
        EXPECT_TRUE(o->ActiveInHierarchy()) << o->Name();
        if (auto* c = o->GetComponent<engine::Collider>()) {
            EXPECT_TRUE(c->IsEnabled()) << o->Name();
        }
        if (auto* r = o->GetComponent<engine::MeshRenderer>()) {
            EXPECT_TRUE(r->IsEnabled()) << o->Name();
        }
    }
    game->Step();
    EXPECT_TRUE(TaggedTrigger(copy, tag).IsInWorld()) << "the ball can touch it again";
}

INSTANTIATE_TEST_SUITE_P(BlackBricksAndHazards, Smash,
                         ::testing::Values("Obstacle", "MovingObstacle", "RotatingObstacle"),
                         [](const auto& info) { return info.param; });

}  // namespace
