// SPDX-License-Identifier: MIT
// A particle effect simulated on the CPU in a fixed-size array, drawn as billboards.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderComponent.h"

namespace engine {

// Where new particles start and which way they fly, in the object's local space.
enum class ParticleShape {
    Cone,    // from a disc of the shape radius at the origin, within the cone angle of +z
    Sphere,  // from inside a sphere of the shape radius, straight outwards
};

// What Stop does with particles already emitted.
enum class ParticleStopBehavior {
    StopEmitting,          // they live out their lifetime
    StopEmittingAndClear,  // they vanish at once
};

// Whether the effect is emitting, living out, or idle.
enum class ParticleSystemState {
    Playing,   // emitting
    Stopping,  // stopped emitting (or a one-shot reached its duration); particles live out
    Stopped,   // not emitting and no particle alive
};

// Space in which particle positions are kept.
enum class ParticleSpace {
    World,  // particles stay where they were emitted when the object moves
    Local,  // particles move with the object
};

// One live particle.
struct Particle {
    glm::vec3 position;    // in the system's simulation space
    glm::vec3 velocity;    // units per second, same space
    glm::vec4 color;       // now: the start colour faded towards the end multiplier
    glm::vec4 startColor;  // when emitted
    float size;
    float age;       // seconds since emission
    float lifetime;  // seconds it lives in all
};

// An emission of `count` particles at `time` seconds into each cycle of the effect.
struct ParticleBurst {
    float time;
    int count;
};

// A particle effect. Play starts emitting; a looping effect emits until stopped, a
// one-shot one for Duration() seconds. Particles never exceed MaxParticles(): the array
// is made when the capacity is set and reused, so running an effect never allocates.
// Note: simulated by the render system on scaled time after the frame's ticks (unless
// set to unscaled time), only while the component is enabled on an active object.
class ParticleSystem : public RenderComponent {
public:
    // Capacity a new system gets.
    static constexpr int DefaultMaxParticles = 256;
    // Most bursts a system holds.
    static constexpr int MaxBursts = 4;

    explicit ParticleSystem(int maxParticles = DefaultMaxParticles);

    // ---- Playing
    // Starts emitting; from Stopping or Stopped the effect's clock restarts at 0 (live
    // particles stay; Clear them first for a fresh start). Does nothing while Playing.
    void Play();
    // Stops emitting; see ParticleStopBehavior.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle at once; emitting goes on if it was on.
    void Clear();
    ParticleSystemState State() const { return _state; }
    // Emitting now.
    bool IsPlaying() const { return _state == ParticleSystemState::Playing; }
    // Not emitting and no particle alive.
    bool IsStopped() const { return _state == ParticleSystemState::Stopped; }
    // Seconds into the current cycle of the effect.
    float SystemTime() const { return _systemTime; }

    // ---- Main settings
    // Length of one cycle in seconds (a one-shot effect emits for this long).
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    // Start playing whenever the component becomes enabled on an active object while stopped.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float unitsPerSecond) { _startSpeed = unitsPerSecond; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    const glm::vec4& StartColor() const { return _startColor; }
    void SetStartColor(const glm::vec4& color) { _startColor = color; }
    // Colour multiplier a particle reaches at the end of its life (fades from white).
    const glm::vec4& EndColorMultiplier() const { return _endColor; }
    void SetEndColorMultiplier(const glm::vec4& color) { _endColor = color; }
    // Multiple of 9.81 units/s² pulling particles down (world −y).
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    ParticleSpace SimulationSpace() const { return _space; }
    void SetSimulationSpace(ParticleSpace space) { _space = space; }
    // Simulate on unscaled time (keeps moving while the game is frozen).
    bool UseUnscaledTime() const { return _useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _useUnscaledTime = unscaled; }
    int MaxParticles() const { return static_cast<int>(_particles.size()); }
    // Sets the capacity (at least 1); live particles beyond it are dropped.
    // Note: allocates; meant for set-up, not for a running frame.
    void SetMaxParticles(int count);

    // ---- Emission
    // Particles per second is RateOverTime() × RateOverTimeMultiplier().
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
    float RateOverTimeMultiplier() const { return _rateMultiplier; }
    void SetRateOverTimeMultiplier(float multiplier) { _rateMultiplier = multiplier; }
    // Adds a burst; false (and nothing added) once MaxBursts are set.
    bool AddBurst(float time, int count);
    void ClearBursts() { _burstCount = 0; }
    int BurstCount() const { return _burstCount; }
    // Emits `count` particles at once, whatever the state (capped by the capacity).
    void Emit(int count);

    // ---- Shape
    ParticleShape Shape() const { return _shape; }
    void SetShape(ParticleShape shape) { _shape = shape; }
    // Cone half-angle in degrees.
    float ShapeAngle() const { return _shapeAngle; }
    void SetShapeAngle(float degrees) { _shapeAngle = degrees; }
    float ShapeRadius() const { return _shapeRadius; }
    void SetShapeRadius(float radius) { _shapeRadius = radius; }

    // ---- What the backend draws
    std::span<const Particle> Particles() const { return {_particles.data(), _count}; }
    int ParticleCount() const { return static_cast<int>(_count); }
    // Position of a particle in world space, whatever the simulation space.
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Advances the effect by `step` seconds: ages and moves particles, removes dead ones,
    // emits new ones. Called by the render system every frame; tests may call it directly.
    void Simulate(float step);

    // Enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
    // Copies the settings and the capacity; the copy starts stopped and empty.
    std::unique_ptr<Component> Clone() const override;

protected:
    ParticleSystem(const ParticleSystem& other);

private:
    void EmitOne();
    void FireBursts(float from, float to);  // bursts with from <= time < to
    float NextRandom();                     // uniform in [0, 1)

    std::vector<Particle> _particles;  // the fixed pool; the first _count are alive
    std::size_t _count = 0;
    ParticleSystemState _state = ParticleSystemState::Stopped;
    float _systemTime = 0.0f;
    float _emitDebt = 0.0f;   // fraction of a particle owed by the rate
    bool _burstsDue = false;  // a cycle just began: bursts at its start are still to fire

    float _duration = 5.0f;
    bool _looping = true;
    bool _playOnAwake = false;
    float _startLifetime = 5.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    glm::vec4 _startColor{1.0f};
    glm::vec4 _endColor{1.0f};
    float _gravityModifier = 0.0f;
    ParticleSpace _space = ParticleSpace::World;
    bool _useUnscaledTime = false;
    float _rateOverTime = 10.0f;
    float _rateMultiplier = 1.0f;
    std::array<ParticleBurst, MaxBursts> _bursts{};
    int _burstCount = 0;
    ParticleShape _shape = ParticleShape::Cone;
    float _shapeAngle = 25.0f;
    float _shapeRadius = 1.0f;
    std::uint32_t _random;  // each effect draws from its own generator, never the game's
};

}  // namespace engine
