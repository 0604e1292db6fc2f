// SPDX-License-Identifier: MIT
// The scene's fever look: background and ground colours and the fire effects.
#include "game/fever/FeverViewManager.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/common/CameraProvider.h"

namespace game {

void FeverViewManager::Start() {
    _camera = CameraProvider::mainCamera(GetScene());
    _normalGroundColor = _groundMaterial->Color();
    _normalBackgroundColor = _camera->BackgroundColor();

    // Made once and restarted by every transition.
    engine::TweenSystem& tweens = engine::Tweens::Of(GetScene());
    engine::Camera* camera = _camera;
    engine::Material* ground = _groundMaterial;
    _backgroundTween = tweens.Colour([camera] { return camera->BackgroundColor(); },
                                     [camera](const glm::vec4& c) { camera->SetBackgroundColor(c); },
                                     _backgroundColorInFever, _transitionDuration);
    _backgroundTween.SetAutoKill(false).SetTarget(camera->Object()).Pause();
    _groundTween = tweens.Colour([ground] { return ground->Color(); },
                                 [ground](const glm::vec4& c) { ground->SetColor(c); },
                                 _groundColorInFever * _normalGroundColor, _transitionDuration);
    _groundTween.SetAutoKill(false).SetTarget(Object()).Pause();
}

void FeverViewManager::OnApplicationQuit() { _groundMaterial->SetColor(_normalGroundColor); }

void FeverViewManager::EnterFeverMode() {
    TransitionTo(_backgroundColorInFever, _groundColorInFever * _normalGroundColor);
    _prefireParticle->Clear();
    _prefireParticle->Play();
    Invoke("PlatyFireParticle", [this] { PlatyFireParticle(); }, FireDelay);
}

void FeverViewManager::ExitFeverMode() {
    // A fever that ends within the fire's delay (one started just before the finish
    // line) would otherwise light the fire afterwards, over the level-complete screen.
    CancelInvoke("PlatyFireParticle");
    TransitionTo(_normalBackgroundColor, _normalGroundColor);
    _fireParticle->Stop(engine::ParticleStopBehavior::StopEmitting);
}

void FeverViewManager::PlatyFireParticle() {
    _fireParticle->Clear();
    _fireParticle->Play();
}

void FeverViewManager::TransitionTo(const glm::vec4& background, const glm::vec4& ground) {
    _backgroundTween.ChangeValues(_camera->BackgroundColor(), background, _transitionDuration).Play();
    _groundTween.ChangeValues(_groundMaterial->Color(), ground, _transitionDuration).Play();
}

}  // namespace game
