// SPDX-License-Identifier: MIT
// The fever views of a test scene: gauge, warning sign and fever look, wired to a meter.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fever/CircularProgressBarController.h"
#include "game/fever/FeverManager.h"
#include "game/fever/FeverViewManager.h"
#include "game/fever/WarningIconController.h"

namespace fever_test {

// Builds the visual side of fever mode in a test scene and hands it to a FeverManager. One Build
// call makes a camera if none is given, then the two particle effects, the gauge and the warning
// sign, filling in each controller's fields as it goes. The finished controllers are stored in the
// manager at the end. The struct keeps plain pointers to the components, which are created through
// the scene, and owns only the ground material.
inline const glm::vec4 NormalBackground{0.2f, 0.3f, 0.5f, 1.0f};
inline const glm::vec4 FeverBackground{0.9f, 0.1f, 0.1f, 1.0f};
inline const glm::vec4 NormalGround{0.8f, 0.6f, 0.4f, 1.0f};
inline const glm::vec4 GroundMultiplier{0.5f, 0.25f, 1.0f, 0.5f};
inline const glm::vec4 GaugeFeverColor{1.0f, 0.5f, 0.0f, 1.0f};

// The views as the scene sets them up. Build before the scene begins; the scene needs a
// tween system. `camera` is made (tagged as the main camera) unless one is given.
struct FeverViews {
    // The view manager gets only a raw pointer to this material, so the struct has to outlive the
    // view's use of it. Each FeverViews makes its own material, so a colour change in one cannot
    // reach another.
    std::unique_ptr<engine::Material> groundMaterial =
        std::make_unique<engine::Material>("Ground", NormalGround);
    engine::Camera* camera = nullptr;
    engine::ParticleSystem* fire = nullptr;
    engine::ParticleSystem* prefire = nullptr;
    game::FeverViewManager* view = nullptr;
    engine::Image* progressImage = nullptr;
    engine::Image* progressBg = nullptr;
    game::CircularProgressBarController* gauge = nullptr;
    engine::Text* warningText = nullptr;
    game::WarningIconController* warning = nullptr;

    void Build(engine::Scene& scene, game::FeverManager& fever, engine::Camera* existingCamera = nullptr) {
        camera = existingCamera;
        // A camera passed in keeps the tag it has; the main camera tag is set only on one made
        // here.
        if (!camera) {
            engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
            cameraObject.SetTag(std::string(engine::Camera::MainCameraTag));
            camera = &cameraObject.AddComponent<engine::Camera>();
        }
        // Applies to a passed-in camera too, replacing the background it had.
        camera->SetBackgroundColor(NormalBackground);

        engine::SceneObject& effects = scene.CreateObject("FeverView");
        fire = &scene.CreateObject("Fire", &effects).AddComponent<engine::ParticleSystem>();
        prefire = &scene.CreateObject("Prefire", &effects).AddComponent<engine::ParticleSystem>();
        // At 50 particles a second living 2 seconds each, an effect left playing levels off near
        // 50 × 2 = 100 live particles.
        for (engine::ParticleSystem* p : {fire, prefire}) {
            p->SetRateOverTime(50.0f);
            p->SetStartLifetime(2.0f);
        }
        view = &effects.AddComponent<game::FeverViewManager>();
        view->_fireParticle = fire;
        view->_prefireParticle = prefire;
        view->_groundMaterial = groundMaterial.get();
        view->_backgroundColorInFever = FeverBackground;
        view->_groundColorInFever = GroundMultiplier;
        view->_transitionDuration = 0.5f;

        engine::SceneObject& gaugeObject = scene.CreateObject("FeverGauge");
        progressBg = &scene.CreateObject("Ring", &gaugeObject).AddComponent<engine::Image>("ring");
        progressImage = &scene.CreateObject("Fill", &gaugeObject).AddComponent<engine::Image>("fill");
        progressImage->SetType(engine::ImageType::Filled);
        progressImage->SetFillMethod(engine::FillMethod::Radial360);
        gauge = &gaugeObject.AddComponent<game::CircularProgressBarController>();
        gauge->_progressImage = progressImage;
        gauge->_progressBg = progressBg;

        engine::SceneObject& warningObject = scene.CreateObject("WarningIcon");
        warningText = &warningObject.AddComponent<engine::Text>("!");
        warning = &warningObject.AddComponent<game::WarningIconController>();
        warning->_warningIcon = warningText;

        // These pointers exist only once the controllers above are made, so the wiring comes last.
        // A second Build would point the manager and this struct at a new set.
        fever._feverViewManager = view;
        fever._circularProgressBarController = gauge;
        fever._warningIconController = warning;
        fever._feverColor = GaugeFeverColor;
    }
};

}  // namespace fever_test
