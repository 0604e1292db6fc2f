// SPDX-License-Identifier: MIT
// Scene assembly: every object of the game, its components and their references.
#include "app/SceneAssembly.h"

#include <algorithm>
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
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "app/CameraFit.h"
#include "app/KeyNavigation.h"
#include "app/PauseActions.h"
#include "app/screens/AdOverlay.h"
#include "app/screens/ControlHints.h"
#include "app/screens/PauseMenu.h"
#include "app/screens/ScoreReadout.h"
#include "app/screens/PauseScreens.h"
#include "app/screens/SettingsPanel.h"
#include "game/screens/AnimatingToggle.h"
#include "app/screens/FeverGauge.h"
#include "app/screens/FpsPanel.h"
#include "app/screens/SaveNotice.h"
#include "app/screens/Hud.h"
#include "app/screens/PrivacyNotice.h"
#include "app/screens/RateUsPrompt.h"
#include "app/screens/ResultScreens.h"
#include "app/screens/ScreenLayout.h"
#include "app/screens/ScreenWidgets.h"
#include "platform/Device.h"
#include "app/screens/SecondChanceScreen.h"
#include "app/screens/StartScreen.h"
#include "app/screens/Tutorial.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/CameraShake.h"
#include "game/ball/GroundController.h"
#include "game/ball/PlayDestroyParticle.h"
#include "game/screens/AnimatingButton.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDestruction.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/ball/PlayerScale.h"
#include "game/ball/PlayerViewController.h"
#include "game/fever/BallFeverModeController.h"
#include "game/fever/FeverManager.h"
#include "game/fever/FeverViewManager.h"
#include "game/fever/WarningIconController.h"
#include "game/fever/WarpParticlePlayer.h"
#include "game/hazards/ForceArrowsDrawer.h"
#include "game/hazards/MovingObstacleController.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/hazards/SwingingBar.h"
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
#include "game/screens/SoundManager.h"
#include "game/screens/VibrationManager.h"
#include "game/screens/WinAnimPlayer.h"
#include "game/screens/SecondChanceManager.h"
#include "game/screens/SecondChancePopup.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/AnimTutorialController.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "game/session/PopupManager.h"
#include "game/session/TutorialManager.h"
#include "platform/services/AdNetworkKey.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace app {

namespace {

using engine::SceneObject;

// Where the ball starts a level, and where the camera looks from relative to it.
constexpr float kStartZ = -5.0f;
// Heights of the looks of the track's marks and hazards. The walls stand 0.72 high and
// black bricks 0.96; a sweeping group's movers are half size.
constexpr float kArrowHeight = 0.76f;
// A turn arrow's picture: along the way it points, and across it (along the row).
constexpr glm::vec2 kArrowSize{0.6f, 1.0f};
// Units behind the ball where a passed turn's arrows begin to fade, and where they are gone.
constexpr glm::vec2 kArrowFade{1.0f, 2.0f};
constexpr float kMoverHeight = 2.2f;
constexpr float kBladeBottom = 0.2f;
constexpr float kBladeTop = 1.15f;
constexpr float kHubHeight = 1.6f;
// The ball's rim, as the size of the larger copy that draws it, and how strongly the ball
// shows through what flies in front of it.
constexpr float kBallOutlineScale = 1.14f;
constexpr float kBallShowThrough = 0.55f;
// The ball's size, and how far the see-through cone of the bricks in front of it reaches
// around its centre.
constexpr float kBallRadius = 0.5f;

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
        Sound();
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
        _hazardMarkMaterial = NewMaterial("HazardMark", _data.Color("look.hazardMark"), engine::Shading::Unlit);
    }

    // A brick that stands until knocked away: kinematic body (debris once loose: the
    // pieces of a burst wall fly through one another), solid box, back to the pool when
    // it falls off or passes the camera. Its tag is the collider's.
    void MakeBrick(SceneObject& brick, engine::Material* material) {
        brick.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, material)
            .SetFadesInSight(engine::SightFadeReach::Outline);
        auto& body = brick.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetDebris(true);
        brick.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
        brick.AddComponent<game::Recycle>();
    }

    // A kinematic body whose look and trigger stand on children, centred half a unit up;
    // the trigger carries the tag the ball recognises.
    void MakeBodyWithTrigger(SceneObject& object, const std::string& tag, engine::MeshKind mesh, float size,
                             engine::Material* material) {
        object.AddComponent<engine::Rigidbody>().SetKinematic(true);
        SceneObject& view = Child(object, "View", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(size));
        view.AddComponent<engine::MeshRenderer>(mesh, material);
        SceneObject& trigger = Child(object, "Trigger", glm::vec3(0.0f, 0.5f, 0.0f));
        trigger.SetTag(tag);
        trigger.AddComponent<engine::BoxCollider>(glm::vec3(size)).SetTrigger(true);
    }

    void Templates() {
        auto& pool = _templates;
        pool["WallGroup"] = &Template("WallGroup");

        // Wall pieces: every piece tag used by a wall shape gets a brick template.
        for (const BlockGroupData& group : _data.blockGroups)
            for (const PieceData& piece : group.pieces) {
                if (pool.count(piece.tag)) continue;
                SceneObject& brick = Template(piece.tag);
                MakeBrick(brick, _wallMaterial);
                pool[piece.tag] = &brick;
            }

        // The obstacle brick: the body on the brick, the trigger on a child, both tagged.
        {
            SceneObject& obstacle = Template("Obstacle");
            MakeBodyWithTrigger(obstacle, "Obstacle", engine::MeshKind::Cube, 0.96f, _obstacleMaterial);
            // It fades only where the line to the ball's centre passes through it (flying
            // loose over the ball): standing in front of a stopped ball, it stays in sight.
            obstacle.FindChild("View")->GetComponent<engine::MeshRenderer>()->SetFadesInSight(
                engine::SightFadeReach::Line);
            // Knocked loose by a burst row, the brick tumbles away on the ground with the
            // wall's bricks instead of sinking through it (a trigger holds nothing up).
            // The solid box carries no tag: the ball takes no notice of it.
            Child(obstacle, "Solid", glm::vec3(0.0f, 0.5f, 0.0f)).AddComponent<engine::BoxCollider>(glm::vec3(0.96f));
            obstacle.GetComponent<engine::Rigidbody>()->SetDebris(true);
            obstacle.AddComponent<game::Recycle>();
            pool["Obstacle"] = &obstacle;
        }

        // Finish-line cubes: light cubes, held still by the wall until they burst as the
        // ball arrives, then flying as debris. The wall stands them 0.6 apart across and
        // in depth, its layers at 0.2 and 0.6: a little narrower than 0.6 across, 0.4 high
        // so that the upper layer rests on the lower, and shallow enough for both lines to
        // fit the empty row before the line, clear of the bricks on either side of it.
        {
            SceneObject& cube = Template("FinishLineCube");
            cube.GetTransform().SetLocalScale(glm::vec3(0.55f, 0.4f, 0.4f));
            cube.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _finishMaterial)
                .SetFadesInSight(engine::SightFadeReach::Outline);
            cube.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
            auto& body = cube.AddComponent<engine::Rigidbody>();
            body.SetMass(0.03f);
            body.SetDebris(true);
            pool["FinishLineCube"] = &cube;
        }

        // One segment of the path line: a unit strip from its pivot along +z.
        {
            SceneObject& cell = Template("PathCell");
            SceneObject& view = Child(cell, "View", glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.18f, 0.02f, 1.0f));
            view.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _pathMaterial);
            pool["PathCell"] = &cell;
        }

        // A turn arrow pointing along +x, lying just over the tops of the walls, so that a
        // turn shows from far ahead instead of under the walls of its row. A bold chevron,
        // drawn long across the row: seen from the camera, rows ahead, the flat picture is
        // squashed in depth, and a turn's row of them reads as ">>>>" at a glance.
        {
            SceneObject& arrow = Template("Arrow");
            SceneObject& view = Child(arrow, "View", glm::vec3(0.0f, kArrowHeight, 0.0f), glm::vec3(1.0f));
            view.GetTransform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
            auto& sprite = view.AddComponent<engine::SpriteRenderer>("chevron", glm::vec4(1.0f));
            sprite.SetSize(kArrowSize);
            // Gone once the ball has passed the turn, still whole while it glides across.
            sprite.SetFadeBehindFocus(kArrowFade.x, kArrowFade.y);
            pool["Arrow"] = &arrow;
        }

        // Hazards and the smash effect.
        {
            // Hazards stand well above the walls (even at the half size of a sweeping group)
            // and carry a bright band on top, so they show rows ahead over the walls in front.
            // What the ball touches stays the trigger at its own height.
            SceneObject& mover = Template("MovingObstacle");
            MakeBodyWithTrigger(mover, "MovingObstacle", engine::MeshKind::Cylinder, 0.9f, _hazardMaterial);
            SceneObject& post = *mover.FindChild("View");
            post.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f * kMoverHeight, 0.0f));
            post.GetTransform().SetLocalScale(glm::vec3(0.9f, 0.5f * kMoverHeight, 0.9f));
            SceneObject& band = Child(mover, "Band", glm::vec3(0.0f, kMoverHeight, 0.0f), glm::vec3(0.94f, 0.1f, 0.94f));
            band.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder, _hazardMarkMaterial);
            mover.AddComponent<game::MovingObstacleController>();
            pool["MovingObstacle"] = &mover;

            // A blade from the pivot along +x; it reaches over the walls it sweeps across.
            SceneObject& rotator = Template("RotatingObstacle");
            rotator.AddComponent<engine::Rigidbody>().SetKinematic(true);
            rotator.AddComponent<game::MovingObstacleController>();
            // The bar swings about its middle, across the lanes on both sides of its
            // column, and stops at the edge of the track (SwingingBar sets its length).
            // Its blade reaches over the walls it sweeps across; a post marks the pivot.
            constexpr float bladeHeight = kBladeTop - kBladeBottom;
            SceneObject& bar = Child(rotator, "Bar", glm::vec3(0.0f, 0.5f * (kBladeBottom + kBladeTop), 0.0f),
                                     glm::vec3(2.0f, bladeHeight, 0.3f));
            bar.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _hazardMaterial);
            bar.SetTag("RotatingObstacle");
            bar.AddComponent<engine::BoxCollider>(glm::vec3(1.0f)).SetTrigger(true);
            game::SwingingBar& fit = bar.AddComponent<game::SwingingBar>();
            fit._reach = _data.Number("hazards.barReach");
            fit._pastRoute = _data.Number("hazards.barPastRoute");
            _swingingBar = &fit;
            // The band rides on the bar, so it takes the bar's length.
            SceneObject& edge = Child(bar, "Band", glm::vec3(0.0f, 0.5f + 0.06f / bladeHeight, 0.0f),
                                      glm::vec3(1.01f, 0.12f / bladeHeight, 0.34f / 0.3f));
            edge.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, _hazardMarkMaterial);
            SceneObject& hub = Child(rotator, "Hub", glm::vec3(0.0f, 0.5f * kHubHeight, 0.0f),
                                     glm::vec3(0.45f, 0.5f * kHubHeight, 0.45f));
            hub.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder, _hazardMaterial);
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
            particles.SetPlayOnAwake(false);
            smash.AddComponent<game::PlayDestroyParticle>();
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
        // The cubes stand in the empty row before the line (the line is the boundary with
        // the next level's first row, whose bricks they must not touch). The line's trigger
        // stands on the line itself: the ball enters that last row before it finishes, and
        // the cubes, held in place until the burst, let it in without a push.
        _finishContent = &Child(*_world->finishLine, "Content", glm::vec3(0.0f, 0.0f, -1.0f));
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

    // A looping effect that starts stopped.
    engine::ParticleSystem& Effect(SceneObject& object, const glm::vec4& color, float rate, float lifetime,
                                   float speed, float size) {
        auto& p = object.AddComponent<engine::ParticleSystem>();
        p.SetPlayOnAwake(false);
        p.SetLooping(true);
        p.SetDuration(1.0f);
        p.SetRateOverTime(rate);
        p.SetStartLifetime(lifetime);
        p.SetStartSpeed(speed);
        p.SetStartSize(size);
        p.SetStartColor(color);
        p.SetEndColorMultiplier(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        return p;
    }

    void Ball() {
        SceneObject& ball = _scene.CreateObject("Ball");
        _world->ball = &ball;
        ball.SetTag("Player");
        ball.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f, kStartZ));
        ball.AddComponent<engine::Rigidbody>().SetKinematic(true);
        ball.AddComponent<engine::SphereCollider>(kBallRadius).SetTrigger(true);
        _trail = &ball.AddComponent<engine::TrailRenderer>();
        _trail->SetTime(_data.Number("ball.trailTime"));
        _trail->SetStartWidth(0.8f);
        _trail->SetEndWidth(0.0f);
        _trail->SetStartColor(glm::vec4(glm::vec3(_data.Color("look.ball")), 0.55f));
        _trail->SetEndColor(glm::vec4(glm::vec3(_data.Color("look.ball")), 0.0f));

        // The look squashes and stretches; the trigger keeps its size.
        SceneObject& view = Child(ball, "BallView");
        _ballRenderer = &view.AddComponent<engine::MeshRenderer>(engine::MeshKind::Sphere, _ballMaterial);
        // A dark rim that sets the ball off every wall colour, fever or not, and a faint
        // ball over whatever flies in front of it.
        _ballRenderer->SetOutline(_data.Color("look.ballOutline"), kBallOutlineScale);
        _ballRenderer->SetShowThrough(kBallShowThrough);
        // A soft shadow on the ground under the ball.
        SceneObject& shadow = Child(ball, "Shadow", glm::vec3(0.0f, 0.02f - 0.5f, 0.0f), glm::vec3(1.9f));
        shadow.GetTransform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        shadow.AddComponent<engine::SpriteRenderer>("glow", glm::vec4(0.0f, 0.0f, 0.0f, 0.8f));
        _ballScale = &view.AddComponent<game::PlayerScale>();
        _ballScale->deltaScaleX = _data.Number("ball.deltaScaleX");
        _ballScale->deltaScaleZ = _data.Number("ball.deltaScaleZ");
        _ballScale->_scaleAnimDuration = _data.Number("ball._scaleAnimDuration");

        // Fever: sparks off the ball, a burst as it starts, then fire behind the ball.
        const glm::vec4 fire = _data.Color("fever.fire");
        SceneObject& sparks = Child(ball, "FeverSparks");
        sparks.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        _ballFeverParticles = &Effect(sparks, fire, 1.0f, 0.35f, 2.5f, 0.16f);
        _ballFeverParticles->SetShape(engine::ParticleShape::Cone);
        _ballFeverParticles->SetShapeAngle(35.0f);
        _ballFeverParticles->SetShapeRadius(0.3f);
        _ballFeverParticles->SetSimulationSpace(engine::ParticleSpace::World);
        _ballFeverParticles->Play();

        SceneObject& prefire = Child(ball, "Prefire");
        _prefire = &Effect(prefire, glm::vec4(1.0f, 0.9f, 0.5f, 1.0f), 0.0f, 0.5f, 5.0f, 0.22f);
        _prefire->SetLooping(false);
        _prefire->SetDuration(0.3f);
        _prefire->SetShape(engine::ParticleShape::Sphere);
        _prefire->SetShapeRadius(0.4f);
        _prefire->AddBurst(0.0f, 40);

        SceneObject& flames = Child(ball, "Fire", glm::vec3(0.0f, 0.0f, -0.3f));
        flames.GetTransform().SetLocalEulerAngles(glm::vec3(-20.0f, 180.0f, 0.0f));
        _fire = &Effect(flames, fire, 70.0f, 0.45f, 3.0f, 0.3f);
        _fire->SetShape(engine::ParticleShape::Cone);
        _fire->SetShapeAngle(20.0f);
        _fire->SetShapeRadius(0.35f);
        _fire->SetSimulationSpace(engine::ParticleSpace::World);
        _fire->SetGravityModifier(-0.3f);
    }

    void CameraRig() {
        // The follow moves the rig, which stands level with the ball along the track, so
        // that putting it at the ball's start is the resting view; the camera on it keeps
        // its height and distance behind the ball, and only the camera shakes.
        SceneObject& rig = _scene.CreateObject("CameraRig");
        _world->cameraRig = &rig;
        rig.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, kStartZ));
        // Its height above the ball's centre (half a unit up) and its distance behind the ball.
        SceneObject& camera = Child(rig, "Camera",
                                    glm::vec3(0.0f, 0.5f + _data.Number("camera.height"), -_data.Number("camera.distance")));
        _world->camera = &camera;
        camera.SetTag(std::string(engine::Camera::MainCameraTag));
        camera.GetTransform().SetLocalEulerAngles(glm::vec3(_data.Number("camera.tilt"), 0.0f, 0.0f));
        auto& cam = camera.AddComponent<engine::Camera>();
        cam.SetBackgroundColor(_data.Color("look.background"));
        // The field of view follows the screen's shape: the whole track's width with a
        // margin, the way ahead clear of the HUD, room under the ball (see CameraFit).
        auto& fit = camera.AddComponent<CameraFit>();
        fit._camera = &cam;
        fit._settings.height = _data.Number("camera.height");
        fit._settings.distance = _data.Number("camera.distance");
        fit._settings.tilt = _data.Number("camera.tilt");
        // The follow's steady lag behind a ball at its fastest, in fever.
        fit._settings.lag =
            (_data.Number("ball._maxSpeed") + _data.Number("ball._feverSpeed")) * _data.Number("camera._smoothTime");
        fit._settings.tiltRange = _data.Number("camera.tiltRange");
        fit._settings.margin = _data.Number("camera.trackMargin");
        fit._settings.rowsAhead = _data.Number("camera.clearRowsAhead");
        fit._settings.ballRoom = _data.Number("camera.ballRoom");
        _world->cameraFit = &fit;
        cam.SetFieldOfView(FittedFieldOfView(fit._settings, fit._settings.tilt, 9.0f / 16.0f, ScreenEdges{}));
        cam.SetFarClip(120.0f);
        // Rows built ahead come up out of the haze instead of popping in.
        cam.SetFog(_data.Number("look.fogStart"), _data.Number("look.fogEnd"));
        cam.SetFogFocus(&_world->ball->GetTransform());
        // Bricks never hide the ball: those in the way of the view are drawn see-through.
        engine::SightFade fade;
        fade.onLine = _data.Number("look.seeThroughOpacity");
        fade.targetRadius = kBallRadius;
        fade.clearance = _data.Number("look.seeThroughClearance");
        fade.nearClear = _data.Number("look.nearFadeStart");
        fade.nearGone = _data.Number("look.nearFadeEnd");
        cam.SetSightFade(&_world->ball->GetTransform(), fade);

        // Speed streaks rushing past the camera.
        SceneObject& warp = Child(camera, "Warp", glm::vec3(0.0f, -2.0f, 14.0f));
        warp.GetTransform().SetLocalEulerAngles(glm::vec3(-38.0f, 180.0f, 0.0f));
        _warpParticles = &Effect(warp, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), 40.0f, 0.5f, 28.0f, 0.06f);
        _warpParticles->SetShape(engine::ParticleShape::Cone);
        _warpParticles->SetShapeAngle(8.0f);
        _warpParticles->SetShapeRadius(5.0f);

        // Confetti of a won level, in front of the camera; they fly while the game slows
        // to a standstill, so they run on real time. Thrown from low in the picture, a
        // little over 3 units above the ground, forward and 35° up whatever the
        // camera's tilt: they rise into the picture and come down as they fade (thrown
        // level, they would meet the ground halfway through their flight and vanish in it).
        const glm::vec4 confetti[] = {{1.0f, 0.8f, 0.2f, 1.0f}, {0.3f, 0.9f, 0.6f, 1.0f}, {1.0f, 0.35f, 0.45f, 1.0f}};
        const float across[] = {-2.5f, 0.0f, 2.5f};
        constexpr float kConfettiRise = 35.0f;
        _winEffects.clear();
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = Child(camera, "WinEffect", glm::vec3(across[i], -4.0f, 9.0f));
            o.GetTransform().SetLocalEulerAngles(glm::vec3(-_data.Number("camera.tilt") - kConfettiRise, 0.0f, 0.0f));
            engine::ParticleSystem& p = Effect(o, confetti[i], 0.0f, 1.6f, 9.0f, 0.18f);
            p.SetLooping(false);
            p.SetDuration(1.0f);
            p.SetShape(engine::ParticleShape::Cone);
            p.SetShapeAngle(25.0f);
            p.SetGravityModifier(0.8f);
            p.SetUseUnscaledTime(true);
            p.AddBurst(0.0f, 45);
            _winEffects.push_back(&p);
        }

        _world->canvas = &_scene.CreateObject("Canvas");
        auto& canvas = _world->canvas->AddComponent<engine::Canvas>();
        // Before every screen's own components: they see its layout in the frame it changes.
        auto& layout = _world->canvas->AddComponent<ScreenLayout>();
        layout._canvas = &canvas;
        layout._fit = &fit;
        fit._covered = [&layout] { return layout.Covered(); };
        _world->layout = &layout;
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
        game::MovingObstacleCreator& hz = *w.hazards;
        hz._objectPool = w.pool;
        hz._levelContainer = w.levelContainer;
        hz._levelManager = w.levelManager;
        hz._minLevelToChangeRandomPatternsEase = _data.Int("hazards._minLevelToChangeRandomPatternsEase");
        hz._minLevelToShowAcrossObstacles = _data.Int("hazards._minLevelToShowAcrossObstacles");
        hz._minLevelToShowRotatingObstacles = _data.Int("hazards._minLevelToShowRotatingObstacles");
        hz._maxLevelToIncreassAcrossMovingCount = _data.Int("hazards._maxLevelToIncreassAcrossMovingCount");
        hz._acrossTypeProbability = _data.Number("hazards._acrossTypeProbability");
        hz._rotatingTypeProbability = _data.Number("hazards._rotatingTypeProbability");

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
            drawer._normalColor = _data.Color("arrows._normalColor");
            drawer._highlightColor = _data.Color("arrows._highlightColor");
            drawer._animateColor = _data.Color("arrows._animateColor");
            drawer._stepDuration = _data.Number("arrows._stepDuration");
            drawer._shift = _data.Number("arrows._shift");
            return &drawer;
        };
        game::ForceArrowsDrawer* currentArrows = arrows("ArrowsA");
        game::ForceArrowsDrawer* nextArrows = arrows("ArrowsB");
        w.arrowDrawers = {currentArrows, nextArrows};

        // Fever: the meter, and the look of fever mode.
        w.fever = &managers.AddComponent<game::FeverManager>();
        w.fever->_correctShootReward = _data.Number("fever._correctShootReward");
        w.fever->_decreasePerSecond = _data.Number("fever._decreasePerSecond");
        w.fever->_duration = _data.Number("fever._duration");
        w.fever->_endDeltaDuration = _data.Number("fever._endDeltaDuration");
        w.fever->_feverColor = _data.Color("fever._feverColor");
        auto& feverView = managers.AddComponent<game::FeverViewManager>();
        feverView._fireParticle = _fire;
        feverView._prefireParticle = _prefire;
        feverView._groundMaterial = _groundMaterial;
        feverView._backgroundColorInFever = _data.Color("fever._backgroundColorInFever");
        feverView._groundColorInFever = _data.Color("fever._groundColorInFever");
        feverView._transitionDuration = _data.Number("fever._transitionDuration");
        w.fever->_feverViewManager = &feverView;

        SceneObject& adsObject = _scene.CreateObject(std::string(game::AdsManager::ListenerName));
        w.ads = &adsObject.AddComponent<game::AdsManager>();
        w.ads->_adNetwork = _services.adNetwork;
        w.ads->SDK_KEY = platform::AdNetworkKey::Resolve(_data.Text("ads.SDK_KEY"));

        SceneObject& ball = *w.ball;
        auto& view = ball.AddComponent<game::PlayerViewController>();
        view._renderer = _ballRenderer;
        view._trailRenderer = _trail;
        view._baseColor = game::Color32::FromColor(_data.Color("look.ball"));
        view._feverColor = game::Color32::FromColor(_data.Color("ball._feverColor"));
        view._dyingColor = game::Color32::FromColor(_data.Color("ball._dyingColor"));
        w.dying = &ball.AddComponent<game::PlayerDyingManager>();
        w.dying->_feverManager = w.fever;
        w.dying->_playerRenderer = _ballRenderer;
        w.dying->_playerViewController = &view;
        w.dying->_maxDyingDuration = _data.Number("ball._maxDyingDuration");
        auto& destruction = ball.AddComponent<game::PlayerDestruction>();
        destruction.pieceMaterial = _ballMaterial;
        destruction.cubesInRow = _data.Int("ball.cubesInRow");
        destruction.cubeSize = _data.Number("ball.cubeSize");
        destruction.explosionForce = _data.Number("ball.explosionForce");
        destruction.explosionRadius = _data.Number("ball.explosionRadius");
        destruction.explosionUpward = _data.Number("ball.explosionUpward");
        auto& ballFever = ball.AddComponent<game::BallFeverModeController>();
        _ballFever = &ballFever;
        ballFever._feverManager = w.fever;
        ballFever._particleSystem = _ballFeverParticles;
        ballFever._playerViewController = &view;

        w.player = &ball.AddComponent<game::PlayerControl>();
        game::PlayerControl& pc = *w.player;
        pc._maxSpeed = _data.Int("ball._maxSpeed");
        pc._feverSpeed = _data.Int("ball._feverSpeed");
        pc._feverManager = w.fever;
        pc._playerDyingManager = w.dying;
        pc._trail = _trail;
        pc._playerScale = _ballScale;
        pc._objectPool = w.pool;
        pc._playerDestruction = &destruction;
        w.dying->_playerControl = w.player;

        w.generator = &managers.AddComponent<game::LevelGenerator>();
        game::LevelGenerator& gen = *w.generator;
        if (_swingingBar) _swingingBar->_levelGenerator = &gen;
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
        pc._levelGenerator = w.generator;
        for (game::ForceArrowsDrawer* d : {currentArrows, nextArrows}) d->_playerControl = w.player;

        w.score = &managers.AddComponent<game::ScoreManager>();
        w.score->_feverManager = w.fever;
        w.score->_levelGenerator = w.generator;

        // Camera and ground
        w.cameraFollow = &w.cameraRig->AddComponent<game::CameraFollow>();
        w.cameraFollow->_target = w.ball;
        w.cameraFollow->_smoothTime = _data.Number("camera._smoothTime");
        auto& cameraShake = w.cameraRig->AddComponent<game::CameraShake>();
        w.cameraShake = &cameraShake;
        cameraShake._cameraFollow = w.cameraFollow;
        cameraShake._cameraTransform = w.camera;
        cameraShake._velocityTrasholtToStartShaking = _data.Number("camera._velocityTrasholtToStartShaking");
        cameraShake._shakeMagnitude = _data.Number("camera._shakeMagnitude");
        auto& warp = w.camera->AddComponent<game::WarpParticlePlayer>();
        warp._cameraFollow = w.cameraFollow;
        warp._warpParticle = _warpParticles;
        warp._particlePlayAfterVelocityZ = _data.Number("fever._particlePlayAfterVelocityZ");
        auto& ground = w.ground->AddComponent<game::GroundController>();

        auto& winAnim = managers.AddComponent<game::WinAnimPlayer>();
        winAnim._threeSources = _winEffects;
        w.rateUs = &managers.AddComponent<game::RateUsComponent>();
        game::RateUsComponent& rate = *w.rateUs;
        rate.GoogleAppId = _data.Text("screens.GoogleAppId");
        rate.AppleAppId = _data.Text("screens.AppleAppId");
        rate._rateUsTitle = _data.Text("screens._rateUsTitle");
        rate._rateUsMessage = _data.Text("screens._rateUsMessage");
        rate._feedbackTitle = _data.Text("screens._feedbackTitle");
        rate._feedbackMessage = _data.Text("screens._feedbackMessage");
        rate._email = _data.Text("screens._email");
        rate._subject = _data.Text("screens._subject");
        rate._initialSessionFinishedCount = _data.Int("screens._initialSessionFinishedCount");
        rate._storeRating = _services.storeRating;
        rate._urlOpener = _services.urlOpener;
        w.tutorial = &managers.AddComponent<game::AnimTutorialController>();
        w.vibration = &managers.AddComponent<game::VibrationManager>();
        w.vibration->_haptics = _services.haptics;

        w.finishLineWall = &w.finishLine->AddComponent<game::FinishLineWall>();
        game::FinishLineWall& finishWall = *w.finishLineWall;
        finishWall._content = _finishContent;
        finishWall._objectPool = w.pool;
        finishWall._player = w.player;
        finishWall._rowCount = _data.Int("finishLine._rowCount");
        finishWall._heightCount = _data.Int("finishLine._heightCount");
        finishWall._lineCount = _data.Int("finishLine._lineCount");
        finishWall._initialPositionY = _data.Number("finishLine._initialPositionY");
        finishWall._explosionForce = _data.Number("finishLine._explosionForce");
        finishWall._explosionRadius = _data.Number("finishLine._explosionRadius");

        w.popups = &managers.AddComponent<game::PopupManager>();
        pc._popupManager = w.popups;

        game::GameManager& gm = managers.AddComponent<game::GameManager>();
        w.gameManager = &gm;
        gm._player = w.player;
        gm._playerDyingManager = w.dying;
        gm._scoreManager = w.score;
        gm._levelManager = w.levelManager;
        gm._levelGenerator = w.generator;
        gm._themeManager = w.theme;
        gm._feverManager = w.fever;
        gm._vibrationManager = w.vibration;
        gm._cameraFollow = w.cameraFollow;
        gm._cameraShake = &cameraShake;
        gm._ground = &ground;
        gm._winAnimPlayer = &winAnim;
        gm._rateUsComponent = w.rateUs;
        gm._animTutorialController = w.tutorial;
        gm._adsManager = w.ads;
        gm._popupManager = w.popups;
        finishWall._gameManager = &gm;

        w.secondChance = &managers.AddComponent<game::SecondChanceManager>();
        w.secondChance->_adsManager = w.ads;
        w.secondChance->_playerDyingManager = w.dying;
        w.secondChance->_playerControl = w.player;

        w.controlsTutorial = &managers.AddComponent<game::TutorialManager>();
        w.controlsTutorial->_popupManager = w.popups;
        w.controlsTutorial->_gameManager = &gm;

        w.analytics = &managers.AddComponent<game::AnalyticsManager>();
        w.analytics->_gameManager = &gm;
        w.analytics->_levelManager = w.levelManager;
        w.analytics->_analyticsA = _services.analyticsA;
        w.analytics->_analyticsB = _services.analyticsB;

        // The settings panel writes the switches the sound reads.
        static_assert(kSoundSetting.key == game::SoundManager::IsSoundOnKey);
        static_assert(kMusicSetting.key == game::SoundManager::IsMusicOnKey);
        w.sound = &managers.AddComponent<game::SoundManager>();
        game::SoundManager& sound = *w.sound;
        sound._audio = _services.audio;
        sound._levelGenerator = w.generator;
        sound._levelManager = w.levelManager;
        sound._playerControl = w.player;
        sound._playerDyingManager = w.dying;
        sound._feverManager = w.fever;
        sound._gameManager = &gm;
        sound._scoreManager = w.score;
        sound._secondChanceManager = w.secondChance;
        sound._adsManager = w.ads;
        sound._menuMusicVolume = _data.Number("sound._menuMusicVolume");
        sound._musicFadeDuration = _data.Number("sound._musicFadeDuration");

        Screens();
    }

    // The sound listens to the screens too: the offer's countdown, and every control.
    void Sound() {
        game::SoundManager& sound = *_world->sound;
        sound._secondChancePopup = _world->secondChance->_secondChancePopup;
        for (const auto& object : _scene.Objects())
            for (const auto& component : object->Components()) {
                if (auto* button = dynamic_cast<engine::Button*>(component.get())) sound._buttons.push_back(button);
                if (auto* toggle = dynamic_cast<engine::Toggle*>(component.get())) sound._toggles.push_back(toggle);
            }
    }

    // The screens on the canvas, back to front: each one built later draws over the ones
    // before it.
    void Screens() {
        GameWorld& w = *_world;
        engine::Scene& s = _scene;
        SceneObject& canvas = *w.canvas;
        ScreenSettings settings;
        settings.pressScale = _data.Number("screens.pressScale");
        settings.pressOffsetX = _data.Number("screens.pressOffsetX");
        settings.privacyPolicyLink = platform::PrivacyPolicyAddress(_data.Text("screens.privacyPolicyLink"));
        settings.quitShown = platform::GameCanQuit();
        settings.fullscreenShown = platform::FullscreenAvailable();

        Hud hud = BuildHud(s, canvas, HudRefs{w.generator, w.score, w.gameManager, w.levelManager, w.popups, w.fever}, settings);
        // The gauge's drain is the clock of fever mode; it is set up when the gauge is first
        // shown, with the HUD at the start of play.
        FeverGauge gauge = BuildFeverGauge(s, *hud.feverSlot, *w.fever, settings);
        w.popups->_feverProgressPanel = gauge.root;
        StartScreen start = BuildStartScreen(s, canvas, StartScreenRefs{w.popups, w.vibration, w.tutorial}, settings);
        ControlsHint hint = BuildControlsHint(s, canvas, *w.controlsTutorial, settings);
        LevelCompleteScreen levelComplete = BuildLevelCompleteScreen(s, canvas, *w.gameManager, settings);
        GameOverScreen gameOver = BuildGameOverScreen(s, canvas, *w.gameManager, *w.score, settings);
        MenuOverlay menu = BuildMenuOverlay(s, canvas, *w.gameManager, *gameOver.replayButton);
        SecondChanceScreen secondChance = BuildSecondChanceScreen(s, canvas, *w.secondChance, settings);
        secondChance.view->_duration = _data.Number("screens.secondChanceDuration");
        BuildRateUsPrompt(s, canvas, *w.rateUs, settings);
        Tutorial tutorial = BuildTutorial(s, canvas, *w.tutorial, settings);
        BuildPrivacyNotice(s, canvas, *w.ads, _services.urlOpener, settings);
        platform::AdOverlayView overlay = BuildAdOverlay(s, canvas, settings);
        if (_services.simulatedAds) _services.simulatedAds->SetOverlay(overlay);

        // The pause screen and the settings panel over every screen, then the keys' focus.
        SceneObject& menus = s.CreateObject("Menus");
        w.pause = &menus.AddComponent<PauseMenu>();
        w.settings = &menus.AddComponent<SettingsPanel>();
        GameWorld* world = &w;
        w.pause->_canRestart = [world] { return LevelInPlay(*world); };
        w.pause->_restart = [world] { RestartLevel(*world); };
        BuildPauseScreen(s, canvas, *w.pause, *w.settings, settings);
        BuildSettingsScreen(s, canvas, *w.settings, settings);
        w.settings->_startScreenVibrationToggle = start.vibrationToggle;
        ScreenLayout& layout = *w.layout;
        layout._levelBar = hud.band[0];
        layout._score = hud.scoreText;
        layout._feverSlot = hud.feverSlot;
        layout._pauseButton = &hud.pauseButton->Object();
        layout._title = start.title;
        layout._tagline = start.tagline;
        layout._levelText = &start.levelText->Object();
        layout._bestText = &start.bestText->Object();
        layout._startButton = &start.startButton->Object();
        PauseMenu* pause = w.pause;
        SettingsPanel* panel = w.settings;
        hud.pauseButton->ClickEvent.Subscribe([pause] { pause->Open(); });
        start.settingsButton->ClickEvent.Subscribe([panel] { panel->Open(); });
        w.navigation = &menus.AddComponent<KeyNavigation>();
        w.navigation->_ui = w.ui;
        w.navigation->_pause = w.pause;
        w.navigation->_settings = w.settings;
        w.navigation->_focusFrame = &BuildFocusFrame(s, settings);

        // Reduced motion: no camera shake, no flashing; from the stored switch, and at once
        // when it is flipped.
        game::CameraShake* shake = w.cameraShake;
        game::BallFeverModeController* ballFever = _ballFever;
        game::WarningIconController* warning = gauge.warning;
        auto reduceMotion = [shake, ballFever, warning](bool on) {
            shake->_still = on;
            ballFever->_steady = on;
            warning->_steady = on;
        };
        reduceMotion(w.settings->IsOn(kReducedMotionSetting));
        w.settings->ReducedMotionChangedEvent.Subscribe(reduceMotion);

        // The scores players look for, and hints that name the device in use.
        auto& scores = menus.AddComponent<ScoreReadout>();
        scores._gameManager = w.gameManager;
        scores._scoreManager = w.score;
        scores._bestKeeper = gameOver.view;
        scores._levelManager = w.levelManager;
        scores._startBest = start.bestText;
        scores._startLevel = start.levelText;
        scores._levelScore = levelComplete.scoreText;
        scores._levelBest = levelComplete.bestText;
        scores._levelNewBest = levelComplete.newBestMark;
        scores._gameOverNewBest = gameOver.newBestMark;
        scores._tutorialScore = tutorial.scoreText;
        scores._hudScore = hud.scoreText;
        scores._scorePanels = {levelComplete.popup, gameOver.popup, tutorial.panel};
        scores._bestCaption = settings.bestCaption;
        scores._levelCaption = settings.levelCaption;
        scores._scoreCaption = settings.scoreCaption;
        auto& hints = menus.AddComponent<ControlHints>();
        hints._hint = hint.text;
        hints._tutorialControls = tutorial.controlsText;
        hints._navigation = w.navigation;
        // In the order of the devices.
        const char* const devices[] = {"Mouse", "Touch", "Keyboard", "Gamepad"};
        for (std::size_t i = 0; i < std::size(devices); ++i) {
            hints._words.hint[i] = _data.Text(std::string("screens.controlsHint") + devices[i]);
            hints._words.tutorial[i] = _data.Text(std::string("screens.tutorialControls") + devices[i]);
        }

        if (_services.debug) {
            FpsPanel fps = BuildFpsPanel(s, canvas, *menu.root, settings);
            fps.button->SetNavigable(false);
            fps.button->SetClaimsPresses(true);
        }
        w.saveNotice = &BuildSaveNotice(s, canvas, settings);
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
    engine::Material* _hazardMarkMaterial = nullptr;
    std::map<std::string, SceneObject*> _templates;
    std::vector<SceneObject*> _blockGroups;
    std::vector<SceneObject*> _rotatingGroups;
    SceneObject* _pathCellReference = nullptr;
    // The bar of the swinging hazards' template: it reads the safe path of the generator.
    game::SwingingBar* _swingingBar = nullptr;
    SceneObject* _finishContent = nullptr;
    engine::BoxCollider* _finishCollider = nullptr;
    engine::TrailRenderer* _trail = nullptr;
    engine::MeshRenderer* _ballRenderer = nullptr;
    game::PlayerScale* _ballScale = nullptr;
    engine::ParticleSystem* _ballFeverParticles = nullptr;
    engine::ParticleSystem* _fire = nullptr;
    engine::ParticleSystem* _prefire = nullptr;
    engine::ParticleSystem* _warpParticles = nullptr;
    std::vector<engine::ParticleSystem*> _winEffects;
    game::BallFeverModeController* _ballFever = nullptr;
};

}  // namespace

GameWorld::GameWorld() = default;
GameWorld::~GameWorld() = default;

std::unique_ptr<GameWorld> AssembleScene(engine::Scene& scene, const SceneData& data, const SceneServices& services) {
    return Assembly(scene, data, services).Build();
}

}  // namespace app
