// SPDX-License-Identifier: MIT
// A compact, fully wired game scene for scenario tests of levels and sessions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/common/IHaptics.h"
#include "support/FakeAdNetwork.h"

namespace engine {
class BoxCollider;
class Button;
class Text;
class Toggle;
class PhysicsWorld;
class UiSystem;
}  // namespace engine

namespace game {
class AdsManager;
class AnimTutorialController;
class CameraFollow;
class CameraShake;
class FeverManager;
class FinishLineWall;
class ForceArrowsDrawer;
class GameManager;
class GroundController;
class LevelGenerator;
class LevelManager;
class MovingObstacleCreator;
class ObjectPool;
class PathLineDrawer;
class PlayerControl;
class PlayerDyingManager;
class PopupManager;
class TutorialManager;
class RateUsComponent;
class ScoreManager;
class ThemeManager;
class VibrationManager;
class WallGroupFactory;
class WinAnimPlayer;
}  // namespace game

namespace testing_support {

// Haptics that remember every vibration asked for, in milliseconds.
class RecordingHaptics : public game::IHaptics {
public:
    void Vibrate(std::int64_t milliseconds) override { calls.push_back(milliseconds); }
    std::vector<std::int64_t> calls;
};

// What the scene is made of; change settings after Build and before the scene begins.
struct GameSceneOptions {
    // The ball's top speed, which is also the level's rows per second.
    int maxSpeed = 10;
    // Chance that a random cell is black.
    float blackBrickSpawnProbabilty = 0.3f;
    // Wall bricks carry kinematic bodies (and box colliders), so that knocking a row
    // away shows.
    bool bricksWithBodies = false;
};

// Pointers into a built scene. The scene owns every object; the prefs and haptics live here.
struct GameScene {
    engine::Scene* scene = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::UiSystem* ui = nullptr;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<RecordingHaptics> haptics;
    // The ad network behind `ads`: no video is ready until a test says so.
    std::unique_ptr<FakeAdNetwork> adNetwork;

    engine::SceneObject* levelContainer = nullptr;
    engine::SceneObject* ball = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* ground = nullptr;
    engine::SceneObject* finishLine = nullptr;
    engine::BoxCollider* finishLineCollider = nullptr;
    engine::SceneObject* levelUpPopup = nullptr;
    engine::SceneObject* gameOverPopup = nullptr;
    engine::SceneObject* menuPopup = nullptr;
    engine::SceneObject* tutorialPanel = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* tutorialOkButton = nullptr;
    engine::Button* tutorialSkipButton = nullptr;
    engine::Button* menuButton = nullptr;
    // The haptics switch (VibrationManager sets it from the stored setting).
    engine::Toggle* vibrationToggle = nullptr;
    engine::Text* controlsHint = nullptr;

    game::ObjectPool* pool = nullptr;
    game::ThemeManager* theme = nullptr;
    game::WallGroupFactory* wallGroupFactory = nullptr;
    game::LevelManager* levelManager = nullptr;
    game::LevelGenerator* generator = nullptr;
    game::MovingObstacleCreator* hazards = nullptr;
    game::PathLineDrawer* currentPathLine = nullptr;
    game::PathLineDrawer* nextPathLine = nullptr;
    game::ForceArrowsDrawer* currentArrows = nullptr;
    game::ForceArrowsDrawer* nextArrows = nullptr;
    game::FinishLineWall* finishLineWall = nullptr;
    game::PlayerControl* player = nullptr;
    game::PlayerDyingManager* dying = nullptr;
    game::FeverManager* fever = nullptr;
    game::ScoreManager* score = nullptr;
    game::CameraFollow* cameraFollow = nullptr;
    game::CameraShake* cameraShake = nullptr;
    game::GroundController* groundController = nullptr;
    game::WinAnimPlayer* winAnim = nullptr;
    game::RateUsComponent* rateUs = nullptr;
    game::AnimTutorialController* tutorial = nullptr;
    game::AdsManager* ads = nullptr;
    game::PopupManager* popups = nullptr;
    game::VibrationManager* vibration = nullptr;
    game::TutorialManager* controlsTutorial = nullptr;
    game::GameManager* gameManager = nullptr;

    // Active objects under the level container with that tag.
    int LiveUnderContainer(const char* tag) const;
    // Active objects under the level container with that tag whose local z is that row.
    int LiveAtRow(const char* tag, int worldRow) const;
    // Active pooled copies of a tag, wherever they are.
    int LivePooled(const char* tag) const;
};

// Builds the scene: a pool with small templates (one two-brick block group), a theme with
// two colours, the level generator with its drawers and finish line, the ball with a
// trigger sphere, the camera, the ground, the screens and the managers, all wired the
// way the scene assembly wires them, with physics, UI and tween systems.
// Note: the session controller builds a level on the first frame, as in the game.
class GameSceneBuilder {
public:
    static GameScene Build(engine::Scene& scene, const GameSceneOptions& options = {});
};

}  // namespace testing_support
