// SPDX-License-Identifier: MIT
// Builds the whole game scene: templates, track, ball, camera, managers and screens.
#pragma once

#include <memory>
#include <vector>

#include "app/SceneData.h"
#include "engine/Scene.h"

namespace engine {
class BoxCollider;
class Material;
class PhysicsWorld;
class RenderSystem;
class UiSystem;
}  // namespace engine

namespace platform {
class SimulatedAdNetwork;
}

namespace game {
class AdsManager;
class AnalyticsManager;
class IAdNetwork;
class IAnalyticsA;
class IAnalyticsB;
class IAudio;
class IStoreRating;
class IUrlOpener;
class RateUsController;
class SecondChanceManager;
class SecondChancePopup;
class TutorialManager;
class AnimTutorialController;
class CameraFollow;
class CameraShake;
class FeverManager;
class FinishLineWall;
class ForceArrowsDrawer;
class GameManager;
class GroundController;
class IHaptics;
class LevelGenerator;
class LevelManager;
class MovingObstacleCreator;
class ObjectPool;
class PathLineDrawer;
class PlayerControl;
class PlayerDyingManager;
class PopupManager;
class RateUsComponent;
class ScoreManager;
class SoundManager;
class ThemeManager;
class VibrationManager;
class WallGroupFactory;
class WinAnimPlayer;
}  // namespace game

namespace app {

class KeyNavigation;
class CameraFit;
class ScreenLayout;
class PauseMenu;
class SettingsPanel;

// The outside world the scene talks to; owned by the program, outliving the scene.
// The ad network and both analytics services must be set (DesktopServices makes them all).
// The rest may be null: without links or a store nothing opens, without haptics nothing
// vibrates, without audio nothing sounds.
struct SceneServices {
    game::IHaptics* haptics = nullptr;
    game::IAdNetwork* adNetwork = nullptr;
    // The same network when it is the desktop's simulated one, which shows its videos on
    // an overlay of the canvas.
    platform::SimulatedAdNetwork* simulatedAds = nullptr;
    game::IAnalyticsA* analyticsA = nullptr;
    game::IAnalyticsB* analyticsB = nullptr;
    game::IStoreRating* storeRating = nullptr;
    game::IUrlOpener* urlOpener = nullptr;
    // Developer tools on screen (the frame-rate switch).
    bool debug = false;
    game::IAudio* audio = nullptr;
};

// Pointers into the assembled scene, for the program, the bot, tools and tests.
struct GameWorld {
    GameWorld();
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::Scene* scene = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::RenderSystem* render = nullptr;

    engine::SceneObject* levelContainer = nullptr;
    engine::SceneObject* ball = nullptr;
    // The rig the camera follow moves, level with the ball along z; the camera on it.
    engine::SceneObject* cameraRig = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* ground = nullptr;
    engine::SceneObject* finishLine = nullptr;
    engine::SceneObject* canvas = nullptr;
    // Hidden until the saves cannot be written.
    engine::SceneObject* saveNotice = nullptr;

    game::ObjectPool* pool = nullptr;
    game::ThemeManager* theme = nullptr;
    game::LevelManager* levelManager = nullptr;
    game::LevelGenerator* generator = nullptr;
    game::MovingObstacleCreator* hazards = nullptr;
    // The two drawers of turn arrows (this level's and the next one's).
    std::vector<game::ForceArrowsDrawer*> arrowDrawers;
    game::PlayerControl* player = nullptr;
    game::PlayerDyingManager* dying = nullptr;
    game::FeverManager* fever = nullptr;
    game::ScoreManager* score = nullptr;
    game::PopupManager* popups = nullptr;
    game::AdsManager* ads = nullptr;
    game::GameManager* gameManager = nullptr;
    game::SecondChanceManager* secondChance = nullptr;
    game::RateUsComponent* rateUs = nullptr;
    game::AnimTutorialController* tutorial = nullptr;
    game::TutorialManager* controlsTutorial = nullptr;
    game::VibrationManager* vibration = nullptr;
    game::SoundManager* sound = nullptr;
    game::AnalyticsManager* analytics = nullptr;
    game::CameraFollow* cameraFollow = nullptr;
    game::FinishLineWall* finishLineWall = nullptr;
    game::CameraShake* cameraShake = nullptr;
    // Keeps the camera's field of view fitted to the screen's shape.
    CameraFit* cameraFit = nullptr;
    // Lays the screens out for the screen's shape and safe area.
    ScreenLayout* layout = nullptr;
    // The pause screen, the settings panel and the keys that drive every screen.
    PauseMenu* pause = nullptr;
    SettingsPanel* settings = nullptr;
    KeyNavigation* navigation = nullptr;

    // Materials the scene owns (the ones components share).
    std::vector<std::unique_ptr<engine::Material>> materials;
};

// Assembles every object and component and wires their references; nothing runs
// until the scene begins. The prefs store must be set on the scene first.
std::unique_ptr<GameWorld> AssembleScene(engine::Scene& scene, const SceneData& data, const SceneServices& services);

}  // namespace app
