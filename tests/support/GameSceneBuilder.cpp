// SPDX-License-Identifier: MIT
// A compact, fully wired game scene for scenario tests of levels and sessions.
#include "support/GameSceneBuilder.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/CameraShake.h"
#include "game/ball/GroundController.h"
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
#include "game/level/Recycle.h"
#include "game/level/WallGroupFactory.h"
#include "game/screens/RateUsComponent.h"
#include "game/screens/ScoreManager.h"
#include "game/screens/VibrationManager.h"
#include "game/screens/WinAnimPlayer.h"
#include "game/services/AdsManager.h"
#include "game/session/AnimTutorialController.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "game/session/PopupManager.h"
#include "game/session/TutorialManager.h"

namespace testing_support {

namespace {

// Builds a small playable scene in code and lets tests count what is live in it. Build adds the
// engine systems, creates the pool templates, track, ball, camera and screens, then adds the game
// components and points their fields at one another. Components that need each other are joined
// once both exist, so some fields are filled well after their owner was created. The scene owns
// the objects and components, while the returned GameScene owns the prefs, haptics and ad network
// they point to, so it must stay alive as long as the scene runs.
engine::SceneObject& Template(engine::Scene& scene, const char* tag) {
    engine::SceneObject& t = scene.CreateObject(std::string(tag) + " template");
    t.SetTag(tag);
    t.SetActive(false);
    return t;
}

// The pool keeps the template's address, not a copy, so the template has to live as long as the
// pool does; here the scene owns both.
void AddEntry(game::ObjectPool& pool, engine::SceneObject& reference, int size) {
    pool._descriptions.push_back(game::PoolableItemDescription{size, &reference, true});
}

// Starts inactive, so a test that later finds the screen active knows that something opened it.
engine::SceneObject& Screen(engine::Scene& scene, const char* name) {
    engine::SceneObject& s = scene.CreateObject(name);
    s.SetActive(false);
    return s;
}

}  // namespace

// Looks at direct children only: a tagged object nested under another child is not counted.
// ActiveInHierarchy also takes the parents into account, so the count is 0 while the container
// itself is inactive.
int GameScene::LiveUnderContainer(const char* tag) const {
    int n = 0;
    for (const engine::SceneObject* child : levelContainer->Children())
        if (child->ActiveInHierarchy() && child->CompareTag(tag)) ++n;
    return n;
}

// The exact float comparison works because row numbers of this size convert to float without
// rounding; an object at z 12.5 belongs to no row. Local z equals world z here, since Build shifts
// the container along x only.
int GameScene::LiveAtRow(const char* tag, int worldRow) const {
    int n = 0;
    for (const engine::SceneObject* child : levelContainer->Children())
        if (child->ActiveInHierarchy() && child->CompareTag(tag) &&
            child->GetTransform().LocalPosition().z == static_cast<float>(worldRow))
            ++n;
    return n;
}

// Asks the pool instead of the container, so copies parented to other objects count too. A copy
// that is active itself but sits under an inactive parent does not.
int GameScene::LivePooled(const char* tag) const {
    int n = 0;
    for (const engine::SceneObject* copy : pool->Copies(tag))
        if (copy->ActiveInHierarchy()) ++n;
    return n;
}

GameScene GameSceneBuilder::Build(engine::Scene& scene, const GameSceneOptions& options) {
    GameScene g;
    g.scene = &scene;
    g.prefs = std::make_unique<engine::Prefs>(std::filesystem::path{});
    g.haptics = std::make_unique<RecordingHaptics>();
    g.adNetwork = std::make_unique<FakeAdNetwork>();
    scene.SetPrefs(g.prefs.get());
    g.physics = &scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    g.ui = &scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    scene.AddSystem(std::make_unique<engine::TweenSystem>());

    // Pool templates. Obstacles carry no collider here, so a ball held down rolls through
    // a whole level to its finish line.
    engine::SceneObject& wallGroup = Template(scene, "WallGroup");
    engine::SceneObject& obstacle = Template(scene, "Obstacle");
    engine::SceneObject& brick = Template(scene, "Brick");
    if (options.bricksWithBodies) {
        // Kinematic, so gravity leaves a standing brick where it was placed until something
        // releases the body.
        brick.AddComponent<engine::Rigidbody>().SetKinematic(true);
        brick.AddComponent<engine::BoxCollider>();
        // As in the game: a brick given back is reset to standing, kinematic.
        brick.AddComponent<game::Recycle>();
    }
    engine::SceneObject& finishCube = Template(scene, "FinishLineCube");
    engine::SceneObject& pathCell = Template(scene, "PathCell");
    engine::SceneObject& arrow = Template(scene, "Arrow");
    engine::SceneObject& mover = Template(scene, "MovingObstacle");
    engine::SceneObject& rotator = Template(scene, "RotatingObstacle");
    // Movers and rotators get the same controller class; in this scene only their tags and pool
    // sizes tell them apart.
    mover.AddComponent<game::MovingObstacleController>();
    rotator.AddComponent<game::MovingObstacleController>();
    // One wall shape: two bricks side by side.
    engine::SceneObject& blockGroup = scene.CreateObject("BlockGroup");
    blockGroup.SetActive(false);
    // A piece one unit wide, scaled to 0.5 and centred at -0.25, spans -0.5 to 0, and the other
    // spans 0 to 0.5. They meet without overlapping and together fill one unit.
    for (float x : {-0.25f, 0.25f}) {
        engine::SceneObject& piece = scene.CreateObject("Piece", &blockGroup);
        piece.SetTag("Brick");
        piece.GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
        piece.GetTransform().SetLocalScale(glm::vec3(0.5f, 1.0f, 1.0f));
    }

    // The track
    g.levelContainer = &scene.CreateObject("LevelContainer");
    // Shifts along x only: a child at local x 3.5 stands at world x 0, in line with the ball.
    // Keeping z at 0 makes local and world rows agree, which LiveAtRow relies on.
    g.levelContainer->GetTransform().SetLocalPosition(glm::vec3(-3.5f, 0.0f, 0.0f));
    engine::SceneObject& pathCellReference = scene.CreateObject("PathCellReference");
    pathCellReference.GetTransform().SetPosition(glm::vec3(0.0f, 0.01f, 0.0f));

    g.finishLine = &scene.CreateObject("FinishLine");
    g.finishLine->SetTag("FinishLine");
    engine::SceneObject& finishContent = scene.CreateObject("Content", g.finishLine);
    g.finishLineCollider = &g.finishLine->AddComponent<engine::BoxCollider>(glm::vec3(8.0f, 1.0f, 0.2f));
    // A trigger reports the overlap without blocking, so the ball can pass through the line.
    g.finishLineCollider->SetTrigger(true);

    // The ball
    g.ball = &scene.CreateObject("Ball");
    g.ball->SetTag("Player");
    // The height of 0.5 matches the sphere's radius, so the ball's lowest point is at y 0. It
    // starts five units before row 0.
    g.ball->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f, -5.0f));
    g.ball->AddComponent<engine::Rigidbody>().SetKinematic(true);
    g.ball->AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);

    g.camera = &scene.CreateObject("Camera");
    g.camera->SetTag(std::string(engine::Camera::MainCameraTag));
    // Level with the ball along z, as the game's camera rig stands.
    g.camera->GetTransform().SetLocalPosition(glm::vec3(0.0f, 7.0f, -5.0f));
    g.camera->AddComponent<engine::Camera>();
    g.ground = &scene.CreateObject("Ground");

    // Screens
    g.levelUpPopup = &Screen(scene, "LevelUpPopup");
    g.gameOverPopup = &Screen(scene, "GameOverPopup");
    g.menuPopup = &Screen(scene, "MenuPopup");
    // The button and image sit on the popup object itself, so they become active and inactive
    // together with it.
    g.menuButton = &g.menuPopup->AddComponent<engine::Button>();
    g.menuPopup->AddComponent<engine::Image>();
    g.tutorialPanel = &Screen(scene, "TutorialPanel");
    // As children of the panel, both buttons stay out of the active hierarchy until the panel is
    // shown, with no switching of their own.
    g.tutorialOkButton = &scene.CreateObject("TutorialOk", g.tutorialPanel).AddComponent<engine::Button>();
    g.tutorialSkipButton = &scene.CreateObject("TutorialSkip", g.tutorialPanel).AddComponent<engine::Button>();
    // Created directly and not through Screen, so the main menu is already active when the scene
    // begins.
    engine::SceneObject& startScreen = scene.CreateObject("MainMenu");
    g.startButton = &scene.CreateObject("StartButton", &startScreen).AddComponent<engine::Button>();

    // Components, in the order the scene assembly creates them
    engine::SceneObject& managers = scene.CreateObject("Managers");
    g.pool = &managers.AddComponent<game::ObjectPool>();
    AddEntry(*g.pool, wallGroup, 220);
    AddEntry(*g.pool, obstacle, 220);
    // Twice the 220 wall groups, because the one wall shape has two pieces: 220 x 2 = 440. A shape
    // with more pieces, or more groups, calls for a larger number here.
    AddEntry(*g.pool, brick, 440);
    AddEntry(*g.pool, finishCube, 52);
    AddEntry(*g.pool, pathCell, 120);
    AddEntry(*g.pool, arrow, 60);
    AddEntry(*g.pool, mover, 20);
    AddEntry(*g.pool, rotator, 10);

    g.theme = &managers.AddComponent<game::ThemeManager>();
    // The pieces of this group define the wall shape, so adding a shape means building another
    // group and listing it here.
    g.theme->_groups = {&blockGroup};
    g.theme->_colors = {game::Color32{255, 255, 255, 255}, game::Color32{255, 80, 80, 255}};

    g.levelManager = &managers.AddComponent<game::LevelManager>();
    g.wallGroupFactory = &managers.AddComponent<game::WallGroupFactory>();
    g.wallGroupFactory->_objectPool = g.pool;
    g.wallGroupFactory->_themeManager = g.theme;

    g.hazards = &managers.AddComponent<game::MovingObstacleCreator>();
    g.hazards->_objectPool = g.pool;
    g.hazards->_levelContainer = g.levelContainer;
    g.hazards->_levelManager = g.levelManager;

    // Returning the address is sound because the component belongs to the scene, not to the
    // lambda. Both drawers share one reference cell and one pool.
    auto pathLine = [&](const char* name) {
        auto& drawer = scene.CreateObject(name).AddComponent<game::PathLineDrawer>();
        drawer._pathCell = &pathCellReference;
        drawer._objectPool = g.pool;
        return &drawer;
    };
    g.currentPathLine = pathLine("PathLineA");
    g.nextPathLine = pathLine("PathLineB");
    auto arrows = [&](const char* name) {
        engine::SceneObject& o = scene.CreateObject(name);
        // The same shift as the level container, so an arrow and a container child with equal
        // local x stand at the same world x. Change the two together.
        o.GetTransform().SetLocalPosition(glm::vec3(-3.5f, 0.0f, 0.0f));
        auto& drawer = o.AddComponent<game::ForceArrowsDrawer>();
        drawer._objectPool = g.pool;
        return &drawer;
    };
    // Two drawers of each kind, because the generator is given one for the current level and one
    // for the next, and both levels can be laid out at once.
    g.currentArrows = arrows("ArrowsA");
    g.nextArrows = arrows("ArrowsB");

    g.fever = &managers.AddComponent<game::FeverManager>();
    g.fever->_correctShootReward = 0.01f;
    g.fever->_decreasePerSecond = 0.0f;
    g.fever->_duration = 3.0f;
    g.fever->_endDeltaDuration = 1.0f;

    // On an object of its own, since the ad network addresses its listener by object name and
    // tests deliver events through Scene::PostMessage. The name is therefore part of the wiring.
    engine::SceneObject& adsObject = scene.CreateObject("AdsManager");
    g.ads = &adsObject.AddComponent<game::AdsManager>();
    g.ads->_adNetwork = g.adNetwork.get();
    g.popups = &startScreen.AddComponent<game::PopupManager>();
    g.popups->_mainMenu = &startScreen;
    g.popups->_startButton = g.startButton;

    // The dying manager and the player point at each other. The manager is added first, and its
    // _playerControl is filled in once the player exists.
    g.dying = &g.ball->AddComponent<game::PlayerDyingManager>();
    g.dying->_feverManager = g.fever;
    g.player = &g.ball->AddComponent<game::PlayerControl>();
    g.player->_maxSpeed = options.maxSpeed;
    g.player->_feverManager = g.fever;
    g.player->_popupManager = g.popups;
    g.player->_playerDyingManager = g.dying;
    g.dying->_playerControl = g.player;

    g.generator = &managers.AddComponent<game::LevelGenerator>();
    g.generator->_blackBrickSpawnProbabilty = options.blackBrickSpawnProbabilty;
    g.generator->_levelContainer = g.levelContainer;
    g.generator->_objectPool = g.pool;
    g.generator->_movingObstacleCreator = g.hazards;
    g.generator->_wallGroupFactory = g.wallGroupFactory;
    g.generator->_playerControl = g.player;
    // The object and the collider passed next must belong to the same finish line, as the
    // generator receives them as two separate pointers.
    g.generator->_finishLine = g.finishLine;
    g.generator->_finishLineCollider = g.finishLineCollider;
    g.generator->_currentPathLineDrawer = g.currentPathLine;
    g.generator->_nextPathLineDrawer = g.nextPathLine;
    g.generator->_currentForceArrowsDrawer = g.currentArrows;
    g.generator->_nextForceArrowsDrawer = g.nextArrows;
    g.generator->_levelManager = g.levelManager;
    g.generator->_themeManager = g.theme;
    // Closes the loop between player and generator: the generator needed the player above, and
    // only now is there a generator to give back.
    g.player->_levelGenerator = g.generator;
    // The arrow drawers were made before the player, so their pointer to it has to wait until
    // here.
    for (game::ForceArrowsDrawer* d : {g.currentArrows, g.nextArrows}) d->_playerControl = g.player;

    g.score = &managers.AddComponent<game::ScoreManager>();
    g.score->_feverManager = g.fever;
    g.score->_levelGenerator = g.generator;

    g.cameraFollow = &g.camera->AddComponent<game::CameraFollow>();
    g.cameraFollow->_target = g.ball;
    g.cameraShake = &g.camera->AddComponent<game::CameraShake>();
    g.cameraShake->_cameraFollow = g.cameraFollow;
    // Despite its name the field takes a scene object. It is the same one that carries
    // CameraFollow, so following and shaking both concern one camera.
    g.cameraShake->_cameraTransform = g.camera;
    g.groundController = &g.ground->AddComponent<game::GroundController>();

    g.winAnim = &managers.AddComponent<game::WinAnimPlayer>();
    g.rateUs = &managers.AddComponent<game::RateUsComponent>();
    g.rateUs->_initialSessionFinishedCount = 100;
    g.tutorial = &managers.AddComponent<game::AnimTutorialController>();
    g.tutorial->_panel = g.tutorialPanel;
    g.tutorial->_okButton = g.tutorialOkButton;
    g.tutorial->_skipButton = g.tutorialSkipButton;
    g.vibration = &managers.AddComponent<game::VibrationManager>();
    g.vibration->_haptics = g.haptics.get();
    g.vibrationToggle = &scene.CreateObject("VibrationToggle").AddComponent<engine::Toggle>();
    g.vibration->_vibrationToggleButton = g.vibrationToggle;
    g.vibration->_vibrationToggleButton = &scene.CreateObject("VibrationToggle").AddComponent<engine::Toggle>();

    // Sits on the same object as the finish line's trigger collider. Its _gameManager stays unset
    // until the game manager has been added below.
    g.finishLineWall = &g.finishLine->AddComponent<game::FinishLineWall>();
    g.finishLineWall->_content = &finishContent;
    g.finishLineWall->_objectPool = g.pool;
    g.finishLineWall->_player = g.player;

    {
        // Added after the components it refers to, since it takes pointers to nearly all of them.
        // The finish line wall and the controls tutorial need its address in turn, so they are
        // joined to it afterwards.
        game::GameManager& gm = managers.AddComponent<game::GameManager>();
        gm._player = g.player;
        gm._playerDyingManager = g.dying;
        gm._scoreManager = g.score;
        gm._levelManager = g.levelManager;
        gm._levelGenerator = g.generator;
        gm._themeManager = g.theme;
        gm._feverManager = g.fever;
        gm._vibrationManager = g.vibration;
        gm._cameraFollow = g.cameraFollow;
        gm._cameraShake = g.cameraShake;
        gm._levelUpPopup = g.levelUpPopup;
        gm._gameOverPopup = g.gameOverPopup;
        gm._menuPopup = g.menuPopup;
        gm._ground = g.groundController;
        gm._winAnimPlayer = g.winAnim;
        gm._rateUsComponent = g.rateUs;
        gm._animTutorialController = g.tutorial;
        gm._adsManager = g.ads;
        gm._popupManager = g.popups;
        g.gameManager = &gm;
        g.finishLineWall->_gameManager = &gm;

        g.controlsHint = &scene.CreateObject("ControlsHint").AddComponent<engine::Text>();
        // Disables only the text component and leaves its object active, so enabling the component
        // is enough to show the hint.
        g.controlsHint->SetEnabled(false);
        g.controlsTutorial = &managers.AddComponent<game::TutorialManager>();
        g.controlsTutorial->_controlsTutorialText = g.controlsHint;
        g.controlsTutorial->_popupManager = g.popups;
        g.controlsTutorial->_gameManager = &gm;
    }
    // Returning moves the unique_ptrs but not the objects behind them, so the raw pointers already
    // given to the scene and its components stay valid.
    return g;
}

}  // namespace testing_support
