// SPDX-License-Identifier: MIT
// The bot's decisions: when to roll, when to wait, and which screen control to tap.
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "app/SceneAssembly.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/hazards/MovingObstacleController.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/level/LevelGenerator.h"

namespace app {

namespace {

// The ball's radius with a little room for its squash and stretch and a safety margin.
constexpr float kBallRadius = 0.72f;
// Closer to a lane than this the ball does not glide (the game's own tolerance), so it
// counts as being on it.
constexpr float kOnLane = 0.21f;
// Slices of a hazard's loop: one frame of the headless run.
constexpr float kSlice = 1.0f / 60.0f;
// Longest wait for a hazard to clear before rolling anyway (scaled seconds), and for how
// many frames such a roll goes on.
constexpr float kLongestWait = 20.0f;
constexpr int kForcedRollFrames = 90;
// Hazards taken into account around the ball, in rows behind and ahead.
constexpr float kLookBehind = 6.0f;
constexpr float kLookAhead = 50.0f;
// How far into a turning row the ball is let go, when a frame allows it.
constexpr float kDeepInRow = 0.15f;
// Frames between two taps.
constexpr int kTapPauseFrames = 6;
// Fever ends by real time; this much before its end the bot counts on it no more.
constexpr float kFeverMargin = 0.3f;

glm::vec2 Perpendicular(glm::vec2 v) {
    return {-v.y, v.x};
}

// Share of the way from the motion's start to its turn at `phase` seconds into its loop:
// rest, go, rest, come back.
float MotionShare(const game::MovingObstacleController::Motion& m, float phase) {
    const float period = 2.0f * (m.delay + m.duration);
    if (period <= 0.0f || m.duration <= 0.0f) return 0.0f;
    float p = std::fmod(phase, period);
    if (p < 0.0f) p += period;
    if (p < m.delay) return 0.0f;
    p -= m.delay;
    if (p < m.duration) return engine::EaseValue(m.ease, p / m.duration);
    p -= m.duration;
    if (p < m.delay) return 1.0f;
    p -= m.delay;
    return 1.0f - engine::EaseValue(m.ease, std::min(p / m.duration, 1.0f));
}

// The slide's world x, or the swing's angle about y in degrees, at `phase`.
float MotionAt(const game::MovingObstacleController::Motion& m, float phase) {
    const float share = MotionShare(m, phase);
    if (!m.rotates) return m.start.x + (m.end.x - m.start.x) * share;
    // The shorter way round
    float turn = std::fmod(m.end.y - m.start.y, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return m.start.y + turn * share;
}

Footprint FootprintOf(const engine::BoxCollider& collider) {
    const glm::vec3 c = collider.WorldCenter();
    const glm::vec3 h = collider.WorldHalfExtents();
    const glm::vec3 a = collider.WorldRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    Footprint f;
    f.center = {c.x, c.z};
    const glm::vec2 axis(a.x, a.z);
    const float length = glm::length(axis);
    // A box tipped on its side shows its height from above; bars only swing about y.
    f.axis = length > 1e-4f ? axis / length : glm::vec2(1.0f, 0.0f);
    f.half = {h.x, h.z};
    return f;
}

}  // namespace

// ---- Geometry ----

bool Touches(const Footprint& footprint, glm::vec2 point, float radius) {
    const glm::vec2 d = point - footprint.center;
    const float u = glm::dot(d, footprint.axis);
    const float w = glm::dot(d, Perpendicular(footprint.axis));
    const float du = u - std::clamp(u, -footprint.half.x, footprint.half.x);
    const float dw = w - std::clamp(w, -footprint.half.y, footprint.half.y);
    return du * du + dw * dw < radius * radius;
}

bool HazardReach::Covers(glm::vec2 point, float discRadius) const {
    switch (kind) {
        case Kind::Strip:
            return std::abs(point.y - z) < halfDepth + discRadius;
        case Kind::HalfDisc: {
            const glm::vec2 d = point - pivot;
            const float r = radius + discRadius;
            if (glm::dot(d, d) >= r * r) return false;
            return glm::dot(d, middle) > -(halfWidth + discRadius);
        }
    }
    return true;
}

// ---- Forecast ----

void HazardForecast::Reset(float period, float slice) {
    _period = period > 0.0f ? period : 0.0f;
    const int count =
        _period > 0.0f ? std::clamp(static_cast<int>(std::ceil(_period / slice)), 1, 20000) : 1;
    _slice = _period > 0.0f ? _period / static_cast<float>(count) : 1.0f;
    _slices.assign(static_cast<std::size_t>(count), Footprint{});
    _seen.assign(static_cast<std::size_t>(count), 0);
    _seenCount = 0;
    _hasLast = false;
}

int HazardForecast::SliceOf(float phase) const {
    if (_period <= 0.0f) return 0;
    float p = std::fmod(phase, _period);
    if (p < 0.0f) p += _period;
    const int last = static_cast<int>(_slices.size()) - 1;
    return std::clamp(static_cast<int>(p / _slice), 0, last);
}

void HazardForecast::Store(int slice, const Footprint& footprint) {
    const auto i = static_cast<std::size_t>(slice);
    _slices[i] = footprint;
    if (!_seen[i]) {
        _seen[i] = 1;
        ++_seenCount;
    }
}

void HazardForecast::Observe(float phase, const Footprint& footprint) {
    if (_slices.empty()) return;
    const int slice = SliceOf(phase);
    // Fill the slices a long frame jumped over, blending the outlines on either side
    if (_hasLast && _period > 0.0f) {
        float gap = phase - _lastPhase;
        // Just over the longest frame the engine runs (1/3 s)
        constexpr float kLongestBlend = 0.34f;
        if (gap > _slice && gap < kLongestBlend) {
            const int count = static_cast<int>(_slices.size());
            const int from = SliceOf(_lastPhase);
            const int steps = (slice - from + count) % count;
            for (int s = 1; s < steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                Footprint f;
                f.center = glm::mix(_last.center, footprint.center, t);
                const glm::vec2 axis = glm::mix(_last.axis, footprint.axis, t);
                const float length = glm::length(axis);
                f.axis = length > 1e-4f ? axis / length : footprint.axis;
                f.half = glm::mix(_last.half, footprint.half, t);
                Store((from + s) % count, f);
            }
        }
    }
    Store(slice, footprint);
    _hasLast = true;
    _lastPhase = phase;
    _last = footprint;
}

const Footprint* HazardForecast::At(float phase) const {
    if (_slices.empty()) return nullptr;
    const auto i = static_cast<std::size_t>(SliceOf(phase));
    return _seen[i] ? &_slices[i] : nullptr;
}

void HazardForecast::Fill(const std::function<Footprint(float phase)>& outlineAt) {
    for (std::size_t i = 0; i < _slices.size(); ++i)
        Store(static_cast<int>(i), outlineAt((static_cast<float>(i) + 0.5f) * _slice));
}

float HazardForecast::Coverage() const {
    return _slices.empty() ? 0.0f
                           : static_cast<float>(_seenCount) / static_cast<float>(_slices.size());
}

// ---- Planning ----

bool ClearToRoll(const RollQuery& query, std::span<const HazardView> hazards) {
    const float r = query.radius;
    // What would touch the ball at `p` k frames from now: nothing, only hazards it may
    // brush past, or one it must not touch at all
    enum class Touch { None, Brush, Hit };
    auto touch = [&](glm::vec2 p, int k) {
        Touch worst = Touch::None;
        if (k <= query.harmlessFrames) return worst;
        const float later = static_cast<float>(k) * query.step;
        for (const HazardView& h : hazards) {
            const Footprint* f = h.forecast ? h.forecast->At(h.phase + later * h.rate) : nullptr;
            if (!(f ? Touches(*f, p, r) : h.reach.Covers(p, r))) continue;
            if (!h.brushable) return Touch::Hit;
            worst = Touch::Brush;
        }
        return worst;
    };
    auto touched = [&](glm::vec2 p, int k) { return touch(p, k) != Touch::None; };
    auto outOfReach = [&](glm::vec2 p) {
        for (const HazardView& h : hazards)
            if (h.reach.Covers(p, r)) return false;
        return true;
    };

    glm::vec2 p = query.ball;
    for (int k = 1; k <= query.horizon; ++k) {
        p.y += (k >= query.slowFrom ? query.slowSpeed : query.speed) * query.step;
        if (touched(p, k)) return false;
        if (p.y >= query.stopZ) {
            if (!query.glide) return true;
            // Let go here, glide across and stand a moment on the new lane
            const float move = query.glideSpeed * query.step;
            const int glideFrames =
                static_cast<int>(std::ceil(std::abs(query.glideX - p.x) / move));
            // A brush while gliding past does no harm: the glide goes on and the timer
            // starts again at the next contact; standing there afterwards must be clean
            int brushes = 0;
            for (int j = 1; j <= glideFrames + query.settleFrames; ++j) {
                const float dx = query.glideX - p.x;
                p.x = std::abs(dx) <= move ? query.glideX : p.x + std::copysign(move, dx);
                const Touch t = touch(p, k + j);
                if (t == Touch::None) continue;
                if (t == Touch::Hit || j > glideFrames) return false;
                if (static_cast<float>(++brushes) * query.step > query.longestBrush) return false;
            }
            return true;
        }
        if (outOfReach(p)) return true;
    }
    return false;
}

// ---- The bot ----

Autoplay::Autoplay(GameWorld& world, std::optional<HumanSettings> human)
    : _world(world), _human(human), _rng(human ? human->seed ^ 0x9e3779b9u : 0u) {}

Autoplay::~Autoplay() = default;

void Autoplay::BeforeFrame() {
    if (!_world.scene || !_world.generator || !_world.player || !_world.ball) return;
    // Nothing is on screen before the first frame
    if (_world.scene->GetTime().FrameCount() < 1) return;
    if (!_controlsFound) FindControls();
    WatchHazards();
    if (HandleScreens()) {
        if (_held) Release();
        return;
    }
    if (_human) PlayHuman();
    else Play();
}

// ---- Screens ----

void Autoplay::FindControls() {
    static constexpr const char* kNames[] = {
        "PrivacyOkButton",  "StartButton",     "NextLevelButton",   "ReplayButton",
        "WatchVideoButton", "SkipButton",      "TutorialOkButton",  "TutorialSkipButton",
        "RateAcceptButton", "RateLaterButton", "RateDeclineButton", "AdCloseButton"};
    for (const char* name : kNames) _controls[name];
    for (const auto& object : _world.scene->Objects()) {
        auto it = _controls.find(object->Name());
        if (it != _controls.end()) it->second.push_back(object.get());
    }
    _controlsFound = true;
}

bool Autoplay::Shown(const char* name) {
    auto it = _controls.find(std::string_view(name));
    if (it == _controls.end()) return false;
    for (engine::SceneObject* object : it->second)
        if (object->ActiveInHierarchy()) return true;
    return false;
}

bool Autoplay::TapIfShown(const char* name) {
    if (!_world.ui) return false;
    auto it = _controls.find(std::string_view(name));
    if (it == _controls.end()) return false;
    for (engine::SceneObject* object : it->second) {
        if (!object->ActiveInHierarchy()) continue;
        if (!_world.ui->Tap(*object)) return false;
        ++_counts.taps[name];
        _tapPause = kTapPauseFrames;
        return true;
    }
    return false;
}

bool Autoplay::HandleScreens() {
    // A moment between two taps, as a hand needs
    if (_tapPause > 0) {
        --_tapPause;
        return true;
    }
    // The privacy notice lies over the start screen; it is answered first
    if (TapIfShown("PrivacyOkButton")) return true;

    // Rating prompt: later the first time, no thanks to it and to the feedback request after
    const bool rating = Shown("RateDeclineButton") || Shown("RateAcceptButton");
    if (rating) {
        if (!_rateWasShown) ++_rateShown;
        _rateWasShown = true;
        if (Shown("RateLaterButton"))
            TapIfShown(_rateShown <= 1 ? "RateLaterButton" : "RateDeclineButton");
        else
            TapIfShown("RateDeclineButton");
        return true;
    }
    _rateWasShown = false;

    // Second chance: watch the video once; the network shows it and grants the reward
    const bool offer = Shown("WatchVideoButton");
    if (offer && !_watchTapped) {
        _watchTapped = TapIfShown("WatchVideoButton");
        return true;
    }
    if (!offer) _watchTapped = false;
    if (Shown("AdCloseButton")) return true;  // the video plays on to its reward
    // An answered offer may wait on a frozen game (a death at the finish line): the
    // screens below still get their answer

    // Tutorial after an early death: OK the first time, skip it after that
    if (Shown("TutorialOkButton")) {
        if (!_tutorialWasShown) ++_tutorialShown;
        _tutorialWasShown = true;
        TapIfShown(_tutorialShown <= 1 ? "TutorialOkButton" : "TutorialSkipButton");
        return true;
    }
    _tutorialWasShown = false;

    if (TapIfShown("ReplayButton")) return true;
    if (TapIfShown("NextLevelButton")) return true;
    if (TapIfShown("StartButton")) return true;
    return offer;
}

// ---- Hazards ----

void Autoplay::WatchHazards() {
    if (!_world.hazards) return;
    const std::int64_t frame = _world.scene->GetTime().FrameCount();
    for (engine::SceneObject* hazard : _world.hazards->MovingObstacles()) {
        if (!hazard || !hazard->ActiveInHierarchy()) continue;
        Tracked& tracked = _hazards[hazard];
        Track(*hazard, tracked);
        tracked.seenFrame = frame;
    }
    // Forget hazards given back to the pool
    if (frame % 300 == 0)
        std::erase_if(_hazards,
                      [frame](const auto& entry) { return entry.second.seenFrame < frame; });
}

void Autoplay::Track(engine::SceneObject& hazard, Tracked& tracked) {
    if (!tracked.lookedUp) {
        tracked.controller = hazard.GetComponent<game::MovingObstacleController>();
        tracked.lookedUp = true;
    }
    if (!tracked.controller) return;
    const engine::Sequence& loop = tracked.controller->TweenerCore();

    // A new motion (a fresh hazard, or a pooled one placed again): learn it from scratch
    if (!(loop == tracked.loop)) {
        tracked.loop = loop;
        tracked.seenAt = -1.0;
        tracked.samples = 0;
        tracked.misread = false;
        tracked.collider = nullptr;
        std::vector<engine::BoxCollider*> colliders;
        hazard.GetComponentsInChildren(colliders);
        for (engine::BoxCollider* c : colliders)
            if (c->Object().CompareTag("MovingObstacle") ||
                c->Object().CompareTag("RotatingObstacle")) {
                tracked.collider = c;
                break;
            }
        if (!tracked.collider) return;
        tracked.bar = tracked.collider->Object().CompareTag("RotatingObstacle");
        tracked.forecast.Reset(loop.Duration(), kSlice);

        const Footprint f = FootprintOf(*tracked.collider);
        HazardReach& reach = tracked.reach;
        if (!tracked.bar) {
            // A slider covers its row from one side of the track to the other
            reach.kind = HazardReach::Kind::Strip;
            reach.z = f.center.y;
            reach.halfDepth = std::abs(f.axis.y) * f.half.x + std::abs(f.axis.x) * f.half.y;
        } else {
            // A bar swings half a turn about its pivot, centred on where it points halfway
            const engine::Transform& t = hazard.GetTransform();
            const glm::vec3 pivot = t.Position();
            reach.kind = HazardReach::Kind::HalfDisc;
            reach.pivot = {pivot.x, pivot.z};
            const glm::vec2 corners[] = {
                f.center + f.axis * f.half.x + Perpendicular(f.axis) * f.half.y,
                f.center + f.axis * f.half.x - Perpendicular(f.axis) * f.half.y,
                f.center - f.axis * f.half.x + Perpendicular(f.axis) * f.half.y,
                f.center - f.axis * f.half.x - Perpendicular(f.axis) * f.half.y};
            reach.radius = 0.0f;
            for (glm::vec2 c : corners)
                reach.radius = std::max(reach.radius, glm::length(c - reach.pivot));
            reach.halfWidth = std::min(f.half.x, f.half.y);
            const glm::vec3 local = t.InverseTransformPoint(tracked.collider->WorldCenter());
            const glm::quat parent = t.Rotation() * glm::inverse(t.LocalRotation());
            const glm::vec3 middle = parent * local;
            const glm::vec2 m(middle.x, middle.z);
            if (glm::length(m) > 1e-3f) {
                reach.middle = m / glm::length(m);
            } else {
                // No telling the side: the whole disc
                reach.middle = {1.0f, 0.0f};
                reach.halfWidth = reach.radius;
            }
        }
        // The motion is plain to see (a slide across and back, a swing and back, with a
        // rest before each): the whole loop is known from where the hazard is in it now,
        // as a player judges it at a glance instead of watching it come round
        if (loop.IsActive()) {
            const game::MovingObstacleController::Motion m = tracked.controller->MotionGiven();
            const float now = loop.Elapsed();
            const glm::vec2 pivot(hazard.GetTransform().Position().x, hazard.GetTransform().Position().z);
            if (m.duration > 0.0f)
                tracked.forecast.Fill([&m, now, f, pivot](float phase) {
                    const float change = MotionAt(m, phase) - MotionAt(m, now);
                    Footprint out = f;
                    if (!m.rotates) {
                        out.center.x += change;
                    } else {
                        const glm::quat turn = glm::angleAxis(glm::radians(change), glm::vec3(0.0f, 1.0f, 0.0f));
                        const glm::vec3 c = turn * glm::vec3(f.center.x - pivot.x, 0.0f, f.center.y - pivot.y);
                        const glm::vec3 a = turn * glm::vec3(f.axis.x, 0.0f, f.axis.y);
                        out.center = pivot + glm::vec2(c.x, c.z);
                        out.axis = glm::normalize(glm::vec2(a.x, a.z));
                    }
                    return out;
                });
        }
    }
    if (!tracked.collider || !tracked.loop.IsActive()) return;
    tracked.forecast.Observe(tracked.loop.Elapsed(), FootprintOf(*tracked.collider));
    if (_human) {
        // What the player has seen of it, frame by frame
        const double now = _world.scene->GetTime().UnscaledTime();
        const auto slot = static_cast<std::size_t>(tracked.samples % static_cast<int>(tracked.sampleTime.size()));
        tracked.sampleTime[slot] = now;
        tracked.samplePhase[slot] = tracked.loop.Elapsed();
        ++tracked.samples;
        if (tracked.seenAt < 0.0) {
            const float ballZ = _world.ball->GetTransform().Position().z;
            const float nearZ = tracked.reach.kind == HazardReach::Kind::Strip
                                    ? tracked.reach.z - tracked.reach.halfDepth
                                    : tracked.reach.pivot.y - tracked.reach.radius;
            if (nearZ - ballZ <= _human->sight) {
                tracked.seenAt = now;
                tracked.rate = std::max(0.2f, 1.0f + DrawNormal(_human->motionError));
                tracked.misread = DrawChance(_human->misread);
            }
        }
    }
}

// ---- Lanes ----

int Autoplay::LaneOfRow(int row) const {
    const game::LevelGenerator& gen = *_world.generator;
    const std::vector<int>& current = gen.SafePath();
    const std::vector<int>& next = gen.NextSafePath();
    const int base = gen.LevelStartIndex();
    // The next level's first row lies one before its recorded start
    const int nextBase = gen.NextLevelStartIndex() - 1;
    if (!current.empty()) {
        if (row < base) return current.front();
        if (row - base < static_cast<int>(current.size()))
            return current[static_cast<std::size_t>(row - base)];
    }
    if (!next.empty() && row >= nextBase) {
        const int k = std::min(row - nextBase, static_cast<int>(next.size()) - 1);
        return next[static_cast<std::size_t>(k)];
    }
    if (!current.empty()) return current.back();
    return next.empty() ? 0 : next.front();
}

float Autoplay::LaneX(int column) const {
    return _world.levelContainer->GetTransform().LocalPosition().x + static_cast<float>(column);
}

// ---- Play ----

void Autoplay::Press() {
    _world.scene->GetInput().Press();
    _held = true;
    ++_counts.presses;
}

void Autoplay::Release() {
    _world.scene->GetInput().Release();
    _held = false;
    ++_counts.releases;
}

void Autoplay::Escape() {
    // Down and up before the same frame: the ball does not move, but letting go pulls it
    // back off what it touches and glides it onto the lane
    engine::Input& input = _world.scene->GetInput();
    input.Press();
    input.Release();
    _held = false;
    ++_counts.escapes;
}

void Autoplay::Play() {
    GameWorld& w = _world;
    engine::Scene& scene = *w.scene;
    const engine::Time& time = scene.GetTime();
    const glm::vec3 position = w.ball->GetTransform().Position();
    const glm::vec2 ball(position.x, position.z);
    const bool wasMoving = std::abs(ball.x - _lastBall.x) > 1e-4f;
    _lastBall = ball;

    const bool feverOn = w.fever && w.fever->IsFeverOn();
    if (feverOn && !_feverOn) _feverStart = time.UnscaledTime();
    _feverOn = feverOn;

    // Nothing to steer: a screen's wait, the finish, a frozen game
    if (!w.ball->ActiveInHierarchy() || !w.player->IsEnabled() || time.TimeScale() <= 0.0f ||
        !w.generator->BrickGrid() || !w.levelContainer) {
        if (_held) Release();
        return;
    }

    // Out of a contact long before it kills. A brush while gliding past ends by itself;
    // letting go then would step the ball back off its turn.
    constexpr float kLongestBrush = 0.25f;
    if (w.dying && w.dying->IsInDyingState() && !w.dying->IsGameOver() &&
        !(wasMoving && !_held && w.dying->ElapsedTimeInObstacle() < kLongestBrush)) {
        if (_held)
            Release();
        else
            Escape();
        return;
    }
    // Stopped by something while holding: let go and look again
    if (_held && w.player->CurrentSpeed() <= 0.0f) {
        Release();
        return;
    }

    // A glide under way: wait for it to end
    if (wasMoving) {
        if (_held) Release();
        return;
    }
    // Past a standing finish line the lane no longer matters: the level ends there
    const auto* finish = w.finishLine ? w.finishLine->GetComponent<engine::BoxCollider>() : nullptr;
    const float finishZ = w.finishLine ? w.finishLine->GetTransform().Position().z : 0.0f;
    const bool finishAhead = finish && finish->IsEnabled() && finishZ > ball.y;
    const int finishRow =
        finishAhead ? static_cast<int>(std::ceil(finishZ)) : std::numeric_limits<int>::max();
    auto laneAhead = [&](int r) { return LaneOfRow(std::min(r, finishRow - 1)); };

    const int row = static_cast<int>(std::floor(ball.y + 0.5f));
    const int lane = laneAhead(row + 1);
    if (std::abs(ball.x - LaneX(lane)) > kOnLane) {
        // The lane turns at the next row (or the ball stands beside it): let go to glide,
        // well inside the turning row, so that being pulled back a little after a brush
        // does not take the ball out of it again; but before it touches the next row
        if (_held) {
            const float rowStart = static_cast<float>(row) - 0.5f;
            const float next = ball.y + w.player->CurrentSpeed() * time.DeltaTime();
            if (ball.y - rowStart < kDeepInRow && next < static_cast<float>(row) - 0.05f) return;
            Release();
            return;
        }
        // Standing off the lane with no glide: let go once more to start one
        if (++_stuckFrames > 30) {
            _stuckFrames = 0;
            Escape();
        }
        return;
    }
    _stuckFrames = 0;

    // The way ahead: the next turn or the finish line
    RollQuery q;
    q.ball = ball;
    q.radius = kBallRadius;
    const float scaledStep = time.DeltaTime() > 0.0f ? time.DeltaTime() : 1.0f / 60.0f;
    q.step = std::max(scaledStep, 1.0f / 240.0f);
    for (int r = row + 1; r < row + 120 && r < finishRow; ++r) {
        const int after = laneAhead(r + 1);
        if (after != lane) {
            q.stopZ = static_cast<float>(r) - 0.5f;
            q.glide = true;
            q.glideX = LaneX(after);
            break;
        }
    }
    if (finishAhead) {
        const float touchAt = finishZ - 0.1f - 0.5f;
        if (touchAt < q.stopZ) {
            q.stopZ = touchAt;
            q.glide = false;
        }
    }

    // Speeds and the fever's protection, counted in frames of scaled time
    const float maxSpeed = static_cast<float>(w.player->GetMaxSpeed());
    q.speed = maxSpeed;
    q.slowSpeed = maxSpeed;
    if (feverOn) {
        const float since = static_cast<float>(time.UnscaledTime() - _feverStart);
        const float scale = std::min(time.TimeScale(), 1.0f);
        const float untilWarning = w.fever->_duration - w.fever->_endDeltaDuration - since;
        const float untilEnd = w.fever->_duration - since - kFeverMargin;
        if (untilWarning > 0.0f) {
            q.speed = maxSpeed + static_cast<float>(w.player->_feverSpeed);
            q.slowFrom = static_cast<int>(std::ceil(untilWarning * scale / q.step));
        }
        q.harmlessFrames = untilEnd > 0.0f ? static_cast<int>(untilEnd * scale / q.step) : 0;
    }
    if (_held && w.player->CurrentSpeed() > 0.0f) q.speed = w.player->CurrentSpeed();

    // The hazards near enough to matter
    _views.clear();
    for (const auto& [object, tracked] : _hazards) {
        if (!object->ActiveInHierarchy() || !tracked.collider || !tracked.loop.IsActive()) continue;
        const float z = object->GetTransform().Position().z;
        if (z < ball.y - kLookBehind || z > ball.y + kLookAhead) continue;
        _views.push_back({tracked.reach, &tracked.forecast, tracked.loop.Elapsed(), tracked.bar});
    }

    bool clear = ClearToRoll(q, _views);
    if (!clear && !_held) {
        _waited += scaledStep;
        if (_waited > kLongestWait) {
            // Something never clears (or is never seen whole): go and let the game judge
            engine::Log::Warn("autoplay: the way stayed blocked too long; rolling on");
            ++_counts.forcedRolls;
            _forcedFrames = kForcedRollFrames;
            _waited = 0.0f;
        }
    }
    if (_forcedFrames > 0) {
        --_forcedFrames;
        clear = true;
    }
    if (clear) {
        _waited = 0.0f;
        if (!_held) Press();
    } else if (_held) {
        Release();
    }
}


// ---- Playing as a person ----
//
// The same plan as above, fed with what a person would know and carried out by a finger:
// - what the picture shows, as it was one reaction ago: a hazard is known from the moment
//   it came out of the fog, and where it is in its loop is read from that late picture;
// - where a hazard will be is judged from its motion with an error that grows with the
//   time looked ahead (each hazard's speed is misjudged by a share drawn once for it);
// - every press and release comes early or late by a spread of the timing, a turn's
//   release is aimed at the turn from far ahead (it shows rows before), and a few turns
//   and hazards go unnoticed until the ball meets them;
// - a contact is answered one reaction after it began, and a finger presses and lifts
//   for at least a tap.

float Autoplay::DrawReaction() {
    std::uniform_real_distribution<float> d(_human->reactionMin, _human->reactionMax);
    return d(_rng);
}

float Autoplay::DrawNormal(float spread) {
    if (spread <= 0.0f) return 0.0f;
    std::normal_distribution<float> d(0.0f, spread);
    return d(_rng);
}

bool Autoplay::DrawChance(float p) {
    if (p <= 0.0f) return false;
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(_rng) < p;
}

bool Autoplay::CanPress() const {
    return _world.scene->GetTime().UnscaledTime() - _releasedAt >= _human->tap;
}

bool Autoplay::CanRelease() const {
    return _world.scene->GetTime().UnscaledTime() - _pressedAt >= _human->tap;
}

void Autoplay::PlayHuman() {
    GameWorld& w = _world;
    engine::Scene& scene = *w.scene;
    const engine::Time& time = scene.GetTime();
    const HumanSettings& human = *_human;
    const double now = time.UnscaledTime();
    const glm::vec3 position = w.ball->GetTransform().Position();
    const glm::vec2 ball(position.x, position.z);
    const bool wasMoving = std::abs(ball.x - _lastBall.x) > 1e-4f;
    _lastBall = ball;
    // A level built again puts the ball back at its start: what was seen of turns is gone
    if (ball.y < _lastBallZ - 2.0f) {
        _turnRow = -1;
        _turnSeenAt = -1.0;
    }
    _lastBallZ = ball.y;

    const bool feverOn = w.fever && w.fever->IsFeverOn();
    if (feverOn && !_feverOn) _feverStart = time.UnscaledTime();
    _feverOn = feverOn;

    auto press = [&] {
        Press();
        _pressedAt = now;
        _reaction = DrawReaction();
        _early = DrawNormal(human.jitter);
        _turnMissed = DrawChance(human.misread);
    };
    auto release = [&] {
        Release();
        _tapping = false;
        _releasedAt = now;
        _reaction = DrawReaction();
        _early = DrawNormal(human.jitter);
    };
    auto tap = [&] {
        press();
        _tapping = true;
    };

    if (!w.ball->ActiveInHierarchy() || !w.player->IsEnabled() || time.TimeScale() <= 0.0f ||
        !w.generator->BrickGrid() || !w.levelContainer) {
        if (_held) release();
        _contactSince = -1.0;
        _stoppedSince = -1.0;
        return;
    }
    // A tap lets go as soon as the finger can
    if (_held && _tapping) {
        if (CanRelease()) release();
        return;
    }

    // A contact: the ball swells and reddens; seen, and answered, one reaction later. A
    // brush while gliding past ends by itself.
    constexpr float kLongestBrush = 0.25f;
    const bool dying = w.dying && w.dying->IsInDyingState() && !w.dying->IsGameOver() &&
                       !(wasMoving && !_held && w.dying->ElapsedTimeInObstacle() < kLongestBrush);
    if (dying) {
        if (_contactSince < 0.0) {
            _contactSince = now;
            _contactReaction = DrawReaction();
        }
        if (now - _contactSince >= _contactReaction) {
            if (_held) {
                if (CanRelease()) release();
            } else if (CanPress()) {
                tap();
            }
        }
        return;
    }
    _contactSince = -1.0;
    // Stopped by something while holding: let go, once that is seen
    if (_held && w.player->CurrentSpeed() <= 0.0f) {
        if (_stoppedSince < 0.0) _stoppedSince = now;
        if (now - _stoppedSince >= _reaction && CanRelease()) release();
        return;
    }
    _stoppedSince = -1.0;
    if (wasMoving) {
        if (_held && CanRelease()) release();
        return;
    }

    const auto* finish = w.finishLine ? w.finishLine->GetComponent<engine::BoxCollider>() : nullptr;
    const float finishZ = w.finishLine ? w.finishLine->GetTransform().Position().z : 0.0f;
    const bool finishAhead = finish && finish->IsEnabled() && finishZ > ball.y;
    const int finishRow =
        finishAhead ? static_cast<int>(std::ceil(finishZ)) : std::numeric_limits<int>::max();
    auto laneAhead = [&](int r) { return LaneOfRow(std::min(r, finishRow - 1)); };
    const int row = static_cast<int>(std::floor(ball.y + 0.5f));
    const int lane = laneAhead(row + 1);
    const float speed = w.player->CurrentSpeed();

    if (std::abs(ball.x - LaneX(lane)) > kOnLane) {
        // Past the turn without letting go, or standing beside the lane after a contact:
        // let go, or tap to start the glide
        _offLaneSince = _offLaneSince < 0.0 ? now : _offLaneSince;
        if (_held) {
            // In the turning row: let go at the moment aimed for, unless the turn went
            // unnoticed (then the black brick at its end stops the ball)
            const float releaseZ = static_cast<float>(row) - 0.2f - _early * speed;
            if (!_turnMissed && ball.y >= releaseZ && CanRelease()) release();
        } else if (now - _offLaneSince >= _reaction && CanPress()) {
            tap();
            _offLaneSince = -1.0;
        }
        return;
    }
    _offLaneSince = -1.0;

    // The next turn in sight: the last row of this lane
    RollQuery q;
    q.ball = ball;
    q.radius = kBallRadius;
    const float scaledStep = time.DeltaTime() > 0.0f ? time.DeltaTime() : 1.0f / 60.0f;
    q.step = std::max(scaledStep, 1.0f / 240.0f);
    const int sightRow = static_cast<int>(std::floor(ball.y + human.sight));
    int turnRow = -1;
    for (int r = row; r <= sightRow && r < finishRow; ++r) {
        const int after = laneAhead(r + 1);
        if (after != lane) {
            turnRow = r;
            q.stopZ = static_cast<float>(r) - 0.5f;
            q.glide = true;
            q.glideX = LaneX(after);
            break;
        }
    }
    if (turnRow != _turnRow) {
        _turnRow = turnRow;
        _turnSeenAt = now;
    }
    if (finishAhead && finishZ - ball.y <= human.sight) {
        const float touchAt = finishZ - 0.1f - 0.5f;
        if (touchAt < q.stopZ) {
            q.stopZ = touchAt;
            q.glide = false;
        }
    }

    // Rolling towards a turn seen in time: let go where the ball is let go for it, early
    // or late by the timing's spread
    if (_held && turnRow >= 0 && !_turnMissed && now - _turnSeenAt >= _reaction) {
        const float releaseZ = static_cast<float>(turnRow) - 0.2f - _early * speed;
        if (ball.y >= releaseZ) {
            if (CanRelease()) release();
            return;
        }
    }

    const float maxSpeed = static_cast<float>(w.player->GetMaxSpeed());
    q.speed = maxSpeed;
    q.slowSpeed = maxSpeed;
    if (feverOn) {
        const float since = static_cast<float>(time.UnscaledTime() - _feverStart);
        const float scale = std::min(time.TimeScale(), 1.0f);
        const float untilWarning = w.fever->_duration - w.fever->_endDeltaDuration - since;
        const float untilEnd = w.fever->_duration - since - kFeverMargin;
        if (untilWarning > 0.0f) {
            q.speed = maxSpeed + static_cast<float>(w.player->_feverSpeed);
            q.slowFrom = static_cast<int>(std::ceil(untilWarning * scale / q.step));
        }
        q.harmlessFrames = untilEnd > 0.0f ? static_cast<int>(untilEnd * scale / q.step) : 0;
    }
    if (_held && speed > 0.0f) q.speed = speed;

    // The hazards as seen one reaction ago, carried forward by their judged motion
    _views.clear();
    const double seenBy = now - _reaction;
    for (const auto& [object, tracked] : _hazards) {
        if (!object->ActiveInHierarchy() || !tracked.collider || !tracked.loop.IsActive()) continue;
        if (tracked.seenAt < 0.0 || tracked.seenAt > seenBy || tracked.misread) continue;
        const float z = object->GetTransform().Position().z;
        if (z < ball.y - kLookBehind) continue;
        // The latest picture at least a reaction old
        const int kept = std::min(tracked.samples, static_cast<int>(tracked.sampleTime.size()));
        double at = -1.0;
        float phase = 0.0f;
        for (int i = 1; i <= kept; ++i) {
            const auto slot = static_cast<std::size_t>((tracked.samples - i) % static_cast<int>(tracked.sampleTime.size()));
            at = tracked.sampleTime[slot];
            phase = tracked.samplePhase[slot];
            if (at <= seenBy) break;
        }
        if (at < 0.0) continue;
        const float late = static_cast<float>(now - at) + _early;
        _views.push_back({tracked.reach, &tracked.forecast, phase + late * tracked.rate, tracked.bar, tracked.rate});
    }

    bool clear = ClearToRoll(q, _views);
    if (!clear && !_held) {
        _waited += scaledStep;
        if (_waited > kLongestWait) {
            ++_counts.forcedRolls;
            _forcedFrames = kForcedRollFrames;
            _waited = 0.0f;
        }
    }
    if (_forcedFrames > 0) {
        --_forcedFrames;
        clear = true;
    }
    if (clear) {
        _waited = 0.0f;
        if (!_held && CanPress()) press();
    } else if (_held && CanRelease()) {
        release();
    }
}

}  // namespace app
