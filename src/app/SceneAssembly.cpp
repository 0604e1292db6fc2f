// SPDX-License-Identifier: MIT
// Scene assembly: every object of the game, its components and their references.
#include "app/SceneAssembly.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/CameraShake.h"
#include "game/ball/GroundController.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDestruction.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/ball/PlayerScale.h"
#include "game/ball/PlayerViewController.h"
#include "game/fever/FeverManager.h"
#include "game/hazards/ForceArrowsDrawer.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/FinishLineWall.h"
#include "game/level/LevelGenerator.h"
#include "game/level/ObjectPool.h"
#include "game/level/PathLineDrawer.h"
#include "game/level/Recycle.h"
#include "game/level/WallGroupFactory.h"
#include "game/level/WallScattering.h"
#include "game/screens/RateUsComponent.h"
#include "game/screens/ScoreManager.h"
#include "game/screens/VibrationManager.h"
#include "game/screens/WinAnimPlayer.h"
#include "game/services/AdsManager.h"
#include "game/session/AnimTutorialController.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "game/session/PopupManager.h"

namespace app {

namespace {

using engine::SceneObject;

// Where the ball starts a level, and where the camera looks from relative to it.
constexpr float kStartZ = -5.0f;

game::Color32 ToColor32(const glm::vec4& c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return game::Color32{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

class Assembly {
public:
    Assembly(engine::Scene& scene, const SceneData& data, const SceneServices& services)
        : _scene(scene), _data(data), _services(services), _world(std::make_unique<GameWorld>()) {}

    std::unique_ptr<GameWorld> Build() {
        _world->scene = &_scene;
        Systems();
        Materials();
        Templates();
        Track();
        Ball();
        CameraRig();
        Managers();
        return std::move(_world);
    }

private:
    engine::Material* NewMaterial(const std::string& name, const glm::vec4& color,
                                  engine::Shading shading = engine::Shading::Lit) {
        _world->materials.push_back(std::make_unique<engine::Material>(name, color, shading));
        return _world->materials.back().get();
    }

    // An inactive template tree, the pool's source of copies.
    SceneObject& Template(const std::string& tag) {
        SceneObject& t = _scene.CreateObject(tag + " template");
        t.SetTag(tag);
        t.SetActive(false);
        return t;
    }

    SceneObject& Child(SceneObject& parent, const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                       const glm::vec3& scale = glm::vec3(1.0f)) {
        SceneObject& c = _scene.CreateObject(name, &parent);
        c.GetTransform().SetLocalPosition(position);
        c.GetTransform().SetLocalScale(scale);
        return c;
    }

    void Systems() {
        _world->physics = &_scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
        _world->ui = &_scene.AddSystem(std::make_unique<engine::UiSystem>(_scene));
        _world->render = &_scene.AddSystem(std::make_unique<engine::RenderSystem>(_scene));
        _scene.AddSystem(std::make_unique<engine::TweenSystem>());
    }

    void Materials() {
        _wallMaterial = NewMaterial("Wall", glm::vec4(1.0f));
        _obstacleMaterial = NewMaterial("Obstacle", _data.Color("look.obstacle"));
        _groundMaterial = NewMaterial("Ground", _data.Color("look.ground"));
        _pathMaterial = NewMaterial("PathCell", _data.Color("look.pathCell"), engine::Shading::Unlit);
        _ballMaterial = NewMaterial("Ball", _data.Color("look.ball"));
        _finishMaterial = NewMaterial("FinishLine", glm::vec4(1.0f));
        _hazardMaterial = NewMaterial("Hazard", _data.Color("look.obstacle"));
    }

    // A brick that stands until knocked away: kinematic body, solid box, back to the
    // pool when it falls off or passes the camera.
    void MakeBrick(SceneObject& brick, const std::string& colliderTag, engine::Material* material) {
        brick.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, material);
        brick.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& box = brick.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
        (void)box;
        (void)colliderTag;
        brick.AddComponent<game::Recycle>();
    }

    void Templates() {
        auto& pool = _templates;
        pool["WallGroup"] = &Template("WallGroup");

        // Wall pieces: every piece tag used by a wall shape gets a brick template.
        for (const BlockGroupData& group : _data.blockGroups)
            for (const PieceData& piece : group.pieces) {
                if (pool.count(piece.tag)) continue;
                SceneObject& brick = Template(piece.tag);
                MakeBrick(brick, "Wall", _wallMaterial);
                pool[piece.tag] = &brick;
            }

        // The obstacle brick: the body on the brick, the trigger on a child, both tagged.
        {
            SceneObject& obstacle = Template("Obstacle");
            obstacle.AddComponent<engine::Rigidbody>().SetKinematic(true);
            obstacle.AddComponent<game::Recycle>();
            SceneObject& view = Child(obstacle, "View", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.96f));
            view.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _obstacleMaterial);
            SceneObject& trigger = Child(obstacle, "Trigger", glm::vec3(0.0f, 0.5f, 0.0f));
            trigger.SetTag("Obstacle");
            trigger.AddComponent<engine::BoxCollider>(glm::vec3(0.96f)).SetTrigger(true);
            pool["Obstacle"] = &obstacle;
        }

        // Finish-line cubes: light dynamic cubes that burst when the ball arrives.
        {
            SceneObject& cube = Template("FinishLineCube");
            cube.GetTransform().SetLocalScale(glm::vec3(0.55f));
            cube.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _finishMaterial);
            cube.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
            auto& body = cube.AddComponent<engine::Rigidbody>();
            body.SetMass(0.03f);
            pool["FinishLineCube"] = &cube;
        }

        // One segment of the path line: a unit strip from its pivot along +z.
        {
            SceneObject& cell = Template("PathCell");
            SceneObject& view = Child(cell, "View", glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.18f, 0.02f, 1.0f));
            view.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _pathMaterial);
            pool["PathCell"] = &cell;
        }

        // A turn arrow lying on the track, pointing along +x.
        {
            SceneObject& arrow = Template("Arrow");
            SceneObject& view = Child(arrow, "View", glm::vec3(0.0f, 0.03f, 0.0f), glm::vec3(0.5f));
            view.GetTransform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
            view.AddComponent<engine::SpriteRenderer>("arrow", glm::vec4(1.0f));
            pool["Arrow"] = &arrow;
        }

        // Hazards and the smash effect.
        {
            SceneObject& mover = Template("MovingObstacle");
            mover.AddComponent<engine::Rigidbody>().SetKinematic(true);
            SceneObject& view = Child(mover, "View", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.9f, 0.9f, 0.9f));
            view.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder, _hazardMaterial);
            SceneObject& trigger = Child(mover, "Trigger", glm::vec3(0.0f, 0.5f, 0.0f));
            trigger.SetTag("MovingObstacle");
            trigger.AddComponent<engine::BoxCollider>(glm::vec3(0.9f)).SetTrigger(true);
            pool["MovingObstacle"] = &mover;

            SceneObject& rotator = Template("RotatingObstacle");
            rotator.AddComponent<engine::Rigidbody>().SetKinematic(true);
            SceneObject& bar = Child(rotator, "Bar", glm::vec3(1.5f, 0.5f, 0.0f), glm::vec3(3.0f, 0.3f, 0.3f));
            bar.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _hazardMaterial);
            bar.SetTag("RotatingObstacle");
            bar.AddComponent<engine::BoxCollider>(glm::vec3(1.0f)).SetTrigger(true);
            pool["RotatingObstacle"] = &rotator;

            SceneObject& smash = Template("ObstacleDestroyParticle");
            auto& particles = smash.AddComponent<engine::ParticleSystem>();
            particles.SetLooping(false);
            particles.SetDuration(0.6f);
            particles.SetStartLifetime(0.6f);
            particles.SetStartSpeed(4.0f);
            particles.SetStartSize(0.18f);
            particles.SetStartColor(_data.Color("look.obstacle"));
            particles.SetGravityModifier(1.0f);
            particles.AddBurst(0.0f, 24);
            pool["ObstacleDestroyParticle"] = &smash;
        }

        // Wall shapes: inactive trees the wall factory reads (it never copies them).
        for (const BlockGroupData& group : _data.blockGroups) {
            SceneObject& g = _scene.CreateObject("BlockGroup " + group.name);
            g.SetActive(false);
            for (const PieceData& piece : group.pieces) {
                SceneObject& p = Child(g, "Piece", piece.position, piece.scale);
                p.SetTag(piece.tag);
                p.GetTransform().SetLocalEulerAngles(piece.rotation);
                p.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _wallMaterial);
            }
            _blockGroups.push_back(&g);
            if (group.rotates) _rotatingGroups.push_back(&g);
        }
    }

    void Track() {
        _world->levelContainer = &_scene.CreateObject("LevelContainer");
        _world->levelContainer->GetTransform().SetLocalPosition(glm::vec3(-3.5f, 0.0f, 0.0f));
        _pathCellReference = &_scene.CreateObject("PathCellReference");
        _pathCellReference->GetTransform().SetPosition(glm::vec3(0.0f, 0.01f, 0.0f));

        // The finish line: a trigger across the track carrying the checkered wall.
        _world->finishLine = &_scene.CreateObject("FinishLine");
        _world->finishLine->SetTag("FinishLine");
        _finishContent = &Child(*_world->finishLine, "Content");
        _finishCollider = &_world->finishLine->AddComponent<engine::BoxCollider>(glm::vec3(8.0f, 1.0f, 0.2f));
        _finishCollider->SetTrigger(true);
        _finishCollider->SetCenter(glm::vec3(0.0f, 0.5f, 0.0f));

        // The ground under the track; it follows the levels.
        _world->ground = &_scene.CreateObject("Ground");
        SceneObject& slab = Child(*_world->ground, "Slab", glm::vec3(0.0f, -0.25f, 150.0f), glm::vec3(8.4f, 0.5f, 400.0f));
        slab.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _groundMaterial);
        slab.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));

        SceneObject& sun = _scene.CreateObject("Sun");
        sun.GetTransform().SetLocalEulerAngles(glm::vec3(50.0f, -30.0f, 0.0f));
        sun.AddComponent<engine::Light>();
    }

    void Ball() {
        SceneObject& ball = _scene.CreateObject("Ball");
        _world->ball = &ball;
        ball.SetTag("Player");
        ball.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f, kStartZ));
        ball.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere, _ballMaterial);
        ball.AddComponent<engine::Rigidbody>().SetKinematic(true);
        ball.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
        _trail = &ball.AddComponent<engine::TrailRenderer>();
    }

    void CameraRig() {
        SceneObject& camera = _scene.CreateObject("Camera");
        _world->camera = &camera;
        camera.SetTag(std::string(engine::Camera::MainCameraTag));
        camera.GetTransform().SetLocalPosition(glm::vec3(0.0f, 7.5f, kStartZ - 6.5f));
        camera.GetTransform().SetLocalEulerAngles(glm::vec3(38.0f, 0.0f, 0.0f));
        auto& cam = camera.AddComponent<engine::Camera>();
        cam.SetBackgroundColor(_data.Color("look.background"));
        cam.SetFieldOfView(60.0f);
        cam.SetFarClip(120.0f);

        _world->canvas = &_scene.CreateObject("Canvas");
        _world->canvas->AddComponent<engine::Canvas>();
    }

    void Managers() {
        GameWorld& w = *_world;
        SceneObject& managers = _scene.CreateObject("Managers");

        w.pool = &managers.AddComponent<game::ObjectPool>();
        for (const auto& [tag, entry] : _data.pool) {
            auto it = _templates.find(tag);
            if (it == _templates.end()) continue;
            w.pool->_descriptions.push_back(game::PoolableItemDescription{entry.size, it->second, entry.expand});
        }

        w.theme = &managers.AddComponent<game::ThemeManager>();
        w.theme->_groups = _blockGroups;
        w.theme->_groupToRotate = _rotatingGroups;
        for (const glm::ivec4& c : _data.themeColors)
            w.theme->_colors.push_back(game::Color32{static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                                     static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
        w.theme->_fixedBlockIndex = _data.Int("theme._fixedBlockIndex");
        w.theme->_maxLevelToStartRotation = _data.Int("theme._maxLevelToStartRotation");
        w.theme->_minAngle = _data.Int("theme._minAngle");
        w.theme->_maxAngle = _data.Int("theme._maxAngle");
        w.theme->_minRowCountForRotation = _data.Int("theme._minRowCountForRotation");
        w.theme->_maxRowCountForRotation = _data.Int("theme._maxRowCountForRotation");
        w.theme->_rotationProbability = _data.Number("theme._rotationProbability");

        auto& scatter = managers.AddComponent<game::WallScattering>();
        scatter.scatterPowerX = _data.Number("scatter.scatterPowerX");
        scatter.scatterPowerY = _data.Number("scatter.scatterPowerY");
        scatter.scatterPowerZ = _data.Number("scatter.scatterPowerZ");

        w.levelManager = &managers.AddComponent<game::LevelManager>();
        game::LevelManager& lm = *w.levelManager;
        lm._maxLevelCount = _data.Int("level._maxLevelCount");
        lm._minLevelDuration = _data.Int("level._minLevelDuration");
        lm._maxLevelDuration = _data.Int("level._maxLevelDuration");
        lm._smallestIntervalDurationStart = _data.Number("level._smallestIntervalDurationStart");
        lm._smallestIntervalDurationEnd = _data.Number("level._smallestIntervalDurationEnd");
        lm._largestIntervalDurationStart = _data.Number("level._largestIntervalDurationStart");
        lm._largestIntervalDurationEnd = _data.Number("level._largestIntervalDurationEnd");
        lm._percentageOfSmallestIntervals = _data.Number("level._percentageOfSmallestIntervals");
        lm._percentageOfLargestIntervals = _data.Number("level._percentageOfLargestIntervals");
        lm._minPercentageOfMovingHazardRows = _data.Number("level._minPercentageOfMovingHazardRows");
        lm._maxPercentageOfMovingHazardRows = _data.Number("level._maxPercentageOfMovingHazardRows");
        lm._durationCurve = _data.CurveOf("level._durationCurve");
        lm._smallestIntervalDurationCurve = _data.CurveOf("level._smallestIntervalDurationCurve");
        lm._largestIntervalDurationCurve = _data.CurveOf("level._largestIntervalDurationCurve");
        lm._movingHazardPercentageCurve = _data.CurveOf("level._movingHazardPercentageCurve");

        auto& wallFactory = managers.AddComponent<game::WallGroupFactory>();
        wallFactory._objectPool = w.pool;
        wallFactory._themeManager = w.theme;

        w.hazards = &managers.AddComponent<game::MovingObstacleCreator>();
        w.hazards->_objectPool = w.pool;
        w.hazards->_levelContainer = w.levelContainer;
        w.hazards->_levelManager = w.levelManager;

        auto pathLine = [&](const char* name) {
            auto& drawer = _scene.CreateObject(name).AddComponent<game::PathLineDrawer>();
            drawer._pathCell = _pathCellReference;
            drawer._objectPool = w.pool;
            return &drawer;
        };
        game::PathLineDrawer* currentPath = pathLine("PathLineA");
        game::PathLineDrawer* nextPath = pathLine("PathLineB");
        auto arrows = [&](const char* name) {
            SceneObject& o = _scene.CreateObject(name);
            o.GetTransform().SetLocalPosition(glm::vec3(-3.5f, 0.0f, 0.0f));
            auto& drawer = o.AddComponent<game::ForceArrowsDrawer>();
            drawer._objectPool = w.pool;
            return &drawer;
        };
        game::ForceArrowsDrawer* currentArrows = arrows("ArrowsA");
        game::ForceArrowsDrawer* nextArrows = arrows("ArrowsB");

        w.fever = &managers.AddComponent<game::FeverManager>();

        SceneObject& adsObject = _scene.CreateObject("AdsManager");
        w.ads = &adsObject.AddComponent<game::AdsManager>();

        SceneObject& startScreen = Child(*w.canvas, "MainMenu");
        w.popups = &startScreen.AddComponent<game::PopupManager>();
        w.popups->_mainMenu = &startScreen;
        SceneObject& startButton = Child(startScreen, "StartButton");
        startButton.AddComponent<engine::Image>();
        w.popups->_startButton = &startButton.AddComponent<engine::Button>();

        SceneObject& ball = *w.ball;
        auto& view = ball.AddComponent<game::PlayerViewController>();
        view._renderer = ball.GetComponent<engine::MeshRenderer>();
        view._trailRenderer = _trail;
        view._baseColor = ToColor32(_data.Color("look.ball"));
        w.dying = &ball.AddComponent<game::PlayerDyingManager>();
        w.dying->_feverManager = w.fever;
        w.dying->_playerRenderer = ball.GetComponent<engine::MeshRenderer>();
        w.dying->_playerViewController = &view;
        ball.AddComponent<game::PlayerScale>();
        auto& destruction = ball.AddComponent<game::PlayerDestruction>();
        destruction.pieceMaterial = _ballMaterial;

        w.player = &ball.AddComponent<game::PlayerControl>();
        w.player->_feverManager = w.fever;
        w.player->_popupManager = w.popups;
        w.player->_playerDyingManager = w.dying;

        w.generator = &managers.AddComponent<game::LevelGenerator>();
        game::LevelGenerator& gen = *w.generator;
        gen._blackBrickSpawnProbabilty = _data.Number("generator._blackBrickSpawnProbabilty");
        gen._maxCreatedRowCount = _data.Int("generator._maxCreatedRowCount");
        gen._rowCountAfterPlayerToClear = _data.Int("generator._rowCountAfterPlayerToClear");
        gen._levelContainer = w.levelContainer;
        gen._objectPool = w.pool;
        gen._movingObstacleCreator = w.hazards;
        gen._wallGroupFactory = &wallFactory;
        gen._playerControl = w.player;
        gen._finishLine = w.finishLine;
        gen._finishLineCollider = _finishCollider;
        gen._currentPathLineDrawer = currentPath;
        gen._nextPathLineDrawer = nextPath;
        gen._currentForceArrowsDrawer = currentArrows;
        gen._nextForceArrowsDrawer = nextArrows;
        gen._levelManager = w.levelManager;
        gen._themeManager = w.theme;
        w.player->_levelGenerator = w.generator;
        for (game::ForceArrowsDrawer* d : {currentArrows, nextArrows}) d->_playerControl = w.player;

        w.score = &managers.AddComponent<game::ScoreManager>();
        w.score->_feverManager = w.fever;
        w.score->_levelGenerator = w.generator;

        auto& cameraFollow = w.camera->AddComponent<game::CameraFollow>();
        cameraFollow._target = w.ball;
        auto& cameraShake = w.camera->AddComponent<game::CameraShake>();
        cameraShake._cameraFollow = &cameraFollow;
        cameraShake._cameraTransform = w.camera;
        auto& ground = w.ground->AddComponent<game::GroundController>();

        auto& winAnim = managers.AddComponent<game::WinAnimPlayer>();
        auto& rateUs = managers.AddComponent<game::RateUsComponent>();
        auto& tutorial = managers.AddComponent<game::AnimTutorialController>();
        SceneObject& tutorialPanel = Child(*w.canvas, "TutorialPanel");
        tutorialPanel.SetActive(false);
        tutorial._panel = &tutorialPanel;
        SceneObject& ok = Child(tutorialPanel, "TutorialOkButton");
        ok.AddComponent<engine::Image>();
        tutorial._okButton = &ok.AddComponent<engine::Button>();
        SceneObject& skip = Child(tutorialPanel, "TutorialSkipButton");
        skip.AddComponent<engine::Image>();
        tutorial._skipButton = &skip.AddComponent<engine::Button>();
        auto& vibration = managers.AddComponent<game::VibrationManager>();
        vibration._haptics = _services.haptics;

        auto& finishWall = w.finishLine->AddComponent<game::FinishLineWall>();
        finishWall._content = _finishContent;
        finishWall._objectPool = w.pool;
        finishWall._player = w.player;

        SceneObject& levelUpPopup = Child(*w.canvas, "LevelUpPopup");
        levelUpPopup.SetActive(false);
        SceneObject& gameOverPopup = Child(*w.canvas, "GameOverPopup");
        gameOverPopup.SetActive(false);
        SceneObject& menuPopup = Child(*w.canvas, "MenuPopup");
        menuPopup.SetActive(false);
        menuPopup.AddComponent<engine::Image>();
        menuPopup.AddComponent<engine::Button>();

        game::GameManager& gm = managers.AddComponent<game::GameManager>();
        gm._player = w.player;
        gm._playerDyingManager = w.dying;
        gm._scoreManager = w.score;
        gm._levelManager = w.levelManager;
        gm._levelGenerator = w.generator;
        gm._themeManager = w.theme;
        gm._feverManager = w.fever;
        gm._vibrationManager = &vibration;
        gm._cameraFollow = &cameraFollow;
        gm._cameraShake = &cameraShake;
        gm._levelUpPopup = &levelUpPopup;
        gm._gameOverPopup = &gameOverPopup;
        gm._menuPopup = &menuPopup;
        gm._ground = &ground;
        gm._winAnimPlayer = &winAnim;
        gm._rateUsComponent = &rateUs;
        gm._animTutorialController = &tutorial;
        gm._adsManager = w.ads;
        gm._popupManager = w.popups;
        w.gameManager = &gm;
        finishWall._gameManager = &gm;
    }

    engine::Scene& _scene;
    const SceneData& _data;
    const SceneServices& _services;
    std::unique_ptr<GameWorld> _world;

    engine::Material* _wallMaterial = nullptr;
    engine::Material* _obstacleMaterial = nullptr;
    engine::Material* _groundMaterial = nullptr;
    engine::Material* _pathMaterial = nullptr;
    engine::Material* _ballMaterial = nullptr;
    engine::Material* _finishMaterial = nullptr;
    engine::Material* _hazardMaterial = nullptr;
    std::map<std::string, SceneObject*> _templates;
    std::vector<SceneObject*> _blockGroups;
    std::vector<SceneObject*> _rotatingGroups;
    SceneObject* _pathCellReference = nullptr;
    SceneObject* _finishContent = nullptr;
    engine::BoxCollider* _finishCollider = nullptr;
    engine::TrailRenderer* _trail = nullptr;
};

}  // namespace

GameWorld::GameWorld() = default;
GameWorld::~GameWorld() = default;

std::unique_ptr<GameWorld> AssembleScene(engine::Scene& scene, const SceneData& data, const SceneServices& services) {
    return Assembly(scene, data, services).Build();
}

}  // namespace app
