// SPDX-License-Identifier: MIT
// The scene's fever look: background and ground colours and the fire effects.
#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Material;
class ParticleSystem;
}  // namespace engine

namespace game {

// Turns the camera's background and the ground towards their fever colours and lights
// the fire while fever mode is on, and turns them back when it ends.
// Note: the colour transitions run on scaled time; a new transition takes over from
// wherever a running one has got to.
class FeverViewManager : public engine::Component {
public:
    // Fire that burns during fever mode (set by the scene).
    engine::ParticleSystem* _fireParticle = nullptr;
    // Short burst at the start of fever mode (set by the scene).
    engine::ParticleSystem* _prefireParticle = nullptr;
    // The ground's shared material (set by the scene).
    engine::Material* _groundMaterial = nullptr;
    // Camera background during fever mode.
    glm::vec4 _backgroundColorInFever{1.0f};
    // Multiplier, channel by channel, of the ground colour during fever mode.
    glm::vec4 _groundColorInFever{1.0f};
    // Seconds each colour transition takes.
    float _transitionDuration = 0.5f;

    // Takes the main camera and remembers the normal background and ground colours.
    void Start() override;
    // Puts the ground's normal colour back, so the shared material is left as it was found.
    void OnApplicationQuit() override;

    // Starts the fever look: colours turn, the prefire bursts, the fire follows 0.3 s later.
    void EnterFeverMode();
    // Turns the colours back and lets the fire die down; a fire still to be lit is not.
    void ExitFeverMode();

    // Seconds of scaled time between the prefire burst and the fire.
    static constexpr float FireDelay = 0.3f;

private:
    void PlatyFireParticle();
    void TransitionTo(const glm::vec4& background, const glm::vec4& ground);

    glm::vec4 _normalBackgroundColor{0.0f};
    glm::vec4 _normalGroundColor{1.0f};
    engine::Camera* _camera = nullptr;
    engine::Tween _backgroundTween;
    engine::Tween _groundTween;
};

}  // namespace game
