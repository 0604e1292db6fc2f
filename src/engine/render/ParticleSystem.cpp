// SPDX-License-Identifier: MIT
// Particle effect: play state, emission by rate and bursts, CPU simulation.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Runs a particle effect in a fixed pool whose first _count entries are alive. Play, Stop, Clear
// and Emit change the state or the count, and Simulate carries out a step: it ages and moves the
// living, emits by rate and by bursts, then settles the state. Rate, bursts and direct calls share
// Emit, which has EmitOne place each particle by shape and space. The state Stopped goes together
// with an empty pool.
constexpr float Gravity = 9.81f;

// Each effect gets a different, reproducible seed: effects made in the same order
// scatter the same way on every run.
std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter += 0x6D2B79F5u;
    std::uint32_t z = counter;
    z = (z ^ (z >> 16)) * 0x45D9F3Bu;
    z = (z ^ (z >> 16)) * 0x45D9F3Bu;
    z ^= z >> 16;
    // NextRandom only shifts and xors, so a seed of 0 would yield 0 for ever.
    return z == 0 ? 1u : z;
}

}  // namespace

ParticleSystem::ParticleSystem(int maxParticles)
    : _particles(static_cast<std::size_t>(std::max(1, maxParticles))), _random(NextSeed()) {}

// The pool gets the same size but no particles, and the clock, debt and state are left to their
// initial values. A new setting must be added to this list, or clones lose it. The fresh seed
// keeps a clone from scattering exactly like its original.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : RenderComponent(other),
      _particles(other._particles.size()),
      _duration(other._duration),
      _looping(other._looping),
      _playOnAwake(other._playOnAwake),
      _startLifetime(other._startLifetime),
      _startSpeed(other._startSpeed),
      _startSize(other._startSize),
      _startColor(other._startColor),
      _endColor(other._endColor),
      _gravityModifier(other._gravityModifier),
      _space(other._space),
      _useUnscaledTime(other._useUnscaledTime),
      _rateOverTime(other._rateOverTime),
      _rateMultiplier(other._rateMultiplier),
      _bursts(other._bursts),
      _burstCount(other._burstCount),
      _shape(other._shape),
      _shapeAngle(other._shapeAngle),
      _shapeRadius(other._shapeRadius),
      _random(NextSeed()) {}

std::unique_ptr<Component> ParticleSystem::Clone() const {
    return std::unique_ptr<Component>(new ParticleSystem(*this));
}

void ParticleSystem::Play() {
    if (_state == ParticleSystemState::Playing) return;
    _state = ParticleSystemState::Playing;
    _systemTime = 0.0f;
    _emitDebt = 0.0f;
    _burstsDue = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    switch (behavior) {
        case ParticleStopBehavior::StopEmitting:
            // With nothing alive there is nothing to live out, so the state then skips Stopping.
            if (_state == ParticleSystemState::Playing)
                _state = _count > 0 ? ParticleSystemState::Stopping : ParticleSystemState::Stopped;
            break;
        case ParticleStopBehavior::StopEmittingAndClear:
            _count = 0;
            _state = ParticleSystemState::Stopped;
            break;
    }
}

void ParticleSystem::Clear() {
    _count = 0;
    // Stopping only waits for the last particle to die, and now none is left.
    if (_state == ParticleSystemState::Stopping) _state = ParticleSystemState::Stopped;
}

void ParticleSystem::SetMaxParticles(int count) {
    const std::size_t size = static_cast<std::size_t>(std::max(1, count));
    // Resizing may move the array, so a span taken from Particles() earlier is no longer valid.
    _particles.resize(size);
    _count = std::min(_count, size);
}

bool ParticleSystem::AddBurst(float time, int count) {
    if (_burstCount >= MaxBursts) return false;
    _bursts[static_cast<std::size_t>(_burstCount++)] = ParticleBurst{time, count};
    return true;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    // Particles emitted while idle still have to live out; Simulate returns the state to Stopped
    // once they are gone.
    if (_state == ParticleSystemState::Stopped && _count > 0)
        _state = ParticleSystemState::Stopping;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    switch (_space) {
        case ParticleSpace::World:
            return particle.position;
        case ParticleSpace::Local:
            return GetTransform().TransformPoint(particle.position);
    }
    return particle.position;
}

float ParticleSystem::NextRandom() {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215 /
    // 16777216, so 1 never comes out.
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
    // A full pool drops the new particle rather than replacing a living one.
    if (_count >= _particles.size()) return;
    glm::vec3 origin(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (_shape) {
        case ParticleShape::Cone: {
            // A point on the base disc; the further out it starts, the more it leans out,
            // up to the cone angle at the rim.
            const float around = glm::two_pi<float>() * NextRandom();
            // The square root spreads starts evenly over the disc's area instead of crowding the
            // middle. A draw of 0.25 gives reach 0.5, and with a 25° cone that particle leans
            // 12.5°.
            const float reach = std::sqrt(NextRandom());
            origin = glm::vec3(std::cos(around), std::sin(around), 0.0f) * (reach * _shapeRadius);
            const float lean = glm::radians(_shapeAngle) * reach;
            direction = glm::vec3(std::sin(lean) * std::cos(around),
                                  std::sin(lean) * std::sin(around), std::cos(lean));
            break;
        }
        case ParticleShape::Sphere: {
            const float z = 2.0f * NextRandom() - 1.0f;
            const float around = glm::two_pi<float>() * NextRandom();
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = glm::vec3(ring * std::cos(around), ring * std::sin(around), z);
            // The cube root does the same for a ball's volume: half the radius holds an eighth of
            // it.
            origin = direction * (_shapeRadius * std::cbrt(NextRandom()));
            break;
        }
    }
    Particle& p = _particles[_count++];
    switch (_space) {
        case ParticleSpace::World: {
            const Transform& t = GetTransform();
            p.position = t.TransformPoint(origin);
            // The direction is only rotated, so the object's scale moves the start point but
            // leaves the speed alone.
            p.velocity = t.Rotation() * direction * _startSpeed;
            break;
        }
        case ParticleSpace::Local:
            p.position = origin;
            p.velocity = direction * _startSpeed;
            break;
    }
    p.startColor = _startColor;
    p.color = _startColor;
    p.size = _startSize;
    p.age = 0.0f;
    p.lifetime = _startLifetime;
}

void ParticleSystem::FireBursts(float from, float to) {
    for (int i = 0; i < _burstCount; ++i) {
        const ParticleBurst& burst = _bursts[static_cast<std::size_t>(i)];
        // The half-open range fires a burst on a step boundary once: one at 0.5 is skipped by the
        // step 0.25 to 0.5 and fired by 0.5 to 0.75.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
}

void ParticleSystem::Simulate(float step) {
    if (step <= 0.0f) return;

    // Age and move what is alive; the dead make way for the last one.
    glm::vec3 down(0.0f, -1.0f, 0.0f);
    // Local positions turn with the object, so world down is turned back into its space to keep
    // the pull vertical.
    if (_space == ParticleSpace::Local) down = glm::inverse(GetTransform().Rotation()) * down;
    const glm::vec3 pull = down * (Gravity * _gravityModifier * step);
    for (std::size_t i = 0; i < _count;) {
        Particle& p = _particles[i];
        p.age += step;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved into this slot has not been aged
            // yet. This reorders the pool, so an index does not identify a particle between steps.
            p = _particles[--_count];
            continue;
        }
        p.velocity += pull;
        p.position += p.velocity * step;
        p.color = p.startColor * glm::mix(glm::vec4(1.0f), _endColor, p.age / p.lifetime);
        ++i;
    }

    // Emit by rate and bursts, cycle by cycle.
    if (_state == ParticleSystemState::Playing) {
        const float from = _systemTime;
        float to = from + step;
        const bool cycleEnds = _duration > 0.0f && to >= _duration;
        // A one-shot emits only for the part of the step inside its duration: from 4.75 with step
        // 0.5 and duration 5 that is 0.25, while a looping effect counts the full 0.5.
        const float emitting = _looping || !cycleEnds ? step : std::max(0.0f, _duration - from);
        _emitDebt += _rateOverTime * _rateMultiplier * emitting;
        if (_emitDebt >= 1.0f) {
            const int n = static_cast<int>(_emitDebt);
            // The fraction carries over, so low rates still emit: at 10 per second and steps of
            // 0.025, every fourth step or so yields one particle.
            _emitDebt -= static_cast<float>(n);
            Emit(n);
        }
        // A burst at the very start of a cycle fires on its first step.
        FireBursts(_burstsDue ? -1.0f : from, cycleEnds ? _duration : to);
        _burstsDue = false;
        if (cycleEnds && _looping) {
            // The overshoot starts the next cycle: 5.25 with duration 5 becomes 0.25, and bursts
            // before that time fire in this same step.
            to = std::fmod(to - _duration, _duration);
            FireBursts(-1.0f, to);
        } else if (cycleEnds) {
            to = _duration;
            _state = ParticleSystemState::Stopping;
        }
        _systemTime = to;
    }
    // Checked after emission, so a one-shot that ends with an empty pool becomes Stopped in the
    // same step.
    if (_state == ParticleSystemState::Stopping && _count == 0)
        _state = ParticleSystemState::Stopped;
}

void ParticleSystem::OnEnable() {
    if (RenderSystem* system = System()) system->Join(*this);
    if (_playOnAwake && _state == ParticleSystemState::Stopped) Play();
}

void ParticleSystem::OnDisable() {
    // State and particles are kept, so an effect disabled while Playing carries on from there when
    // enabled again.
    if (RenderSystem* system = System()) system->Leave(*this);
}

}  // namespace engine
