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
            const Footprint* f = h.forecast ? h.forecast->At(h.phase + later) : nullptr;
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

Autoplay::Autoplay(GameWorld& world) : _world(world) {}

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
    Play();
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
    }
    if (!tracked.collider || !tracked.loop.IsActive()) return;
    tracked.forecast.Observe(tracked.loop.Elapsed(), FootprintOf(*tracked.collider));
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

}  // namespace app
