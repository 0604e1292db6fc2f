// SPDX-License-Identifier: MIT
// Attempts, deaths and their causes per level, and fever's share of the play.
#include "app/PlayRecord.h"

#include <cmath>
#include <vector>

#include "app/Json.h"
#include "app/SceneAssembly.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/hazards/MovingObstacleController.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/level/LevelGenerator.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

namespace app {

namespace {

// Keeps running figures for each level index, gathered in two ways: subscribed game events count
// attempts, wins and deaths, and AfterFrame adds up play time and hazards got past. Both write to
// the record of _playing, the index stored when an attempt starts; until then it is -1 and nothing
// is counted. A death is explained in two steps: OnDeath reduces the colliders around the ball to
// a list of distinct things, then ClassifyDeath picks a cause from that list and the lane layout.
// Write turns the totals into JSON, using the names below, which must stay in DeathCause order.
constexpr const char* kCauseNames[kDeathCauseCount] = {"mover", "groupMover", "bar",      "turnBrick",
                                                       "brick", "twoHazards", "edgeLane", "other"};

// The ball's radius: what lies within it of the ball's centre touches it.
constexpr float kBallRadius = 0.5f;
// Sliders rest at x = -3.5 and 3.5, the middle of the edge lanes.
constexpr float kEdgeX = 3.5f;

// The hazard a collider belongs to: the object whose controller moves it.
const engine::SceneObject* HazardOf(const engine::SceneObject& object) {
    // The search starts at the collider's own object and climbs, so a trigger on a child leads to
    // the moving root. With no controller on the way up, the object stands for itself.
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o->GetComponent<game::MovingObstacleController>()) return o;
    return &object;
}

}  // namespace

// The enum value is the index into the names, so a new cause needs its enumerator, its name at the
// same position and a larger kDeathCauseCount; raising the count alone leaves a null name.
const char* DeathCauseName(DeathCause cause) { return kCauseNames[static_cast<int>(cause)]; }

// The number of things is judged first, so two hazards at an edge or at a turn still give
// TwoHazards. Only a single thing is examined by kind and place.
DeathCause ClassifyDeath(std::span<const Touching> touching, glm::vec2 ball,
                         const std::function<int(int)>& laneOfRow, float column0X) {
    if (touching.empty()) return DeathCause::Other;
    if (touching.size() > 1) return DeathCause::TwoHazards;
    const Touching& t = touching.front();
    switch (t.kind) {
        case Touching::Kind::Bar:
            return DeathCause::Bar;
        case Touching::Kind::Brick: {
            // Rows are one unit deep along z, which Touching stores in at.y. With column0X = -3.5,
            // a brick at (-0.5, 12) is in column 3, row 12; if the lane is 3 in row 11 and 5 in
            // row 12, it is a TurnBrick.
            const int column = static_cast<int>(std::lround(t.at.x - column0X));
            const int row = static_cast<int>(std::lround(t.at.y));
            // The cell just past a stretch, in its lane, where the next stretch turns away
            const bool endOfStretch = laneOfRow(row - 1) == column && laneOfRow(row) != column;
            return endOfStretch ? DeathCause::TurnBrick : DeathCause::Brick;
        }
        case Touching::Kind::Mover:
        case Touching::Kind::GroupMover: {
            // The ball must be within 0.5 of an edge lane's middle and the slider within 0.25, on
            // the same side. Ball at 3.2 and slider at 3.4 give EdgeLane; a slider at -3.4 keeps
            // its own kind.
            const bool ballAtEdge = std::abs(std::abs(ball.x) - kEdgeX) < 0.5f;
            const bool moverAtEdge = std::abs(std::abs(t.at.x) - kEdgeX) < 0.25f &&
                                     (t.at.x > 0.0f) == (ball.x > 0.0f);
            if (ballAtEdge && moverAtEdge) return DeathCause::EdgeLane;
            return t.kind == Touching::Kind::Mover ? DeathCause::Mover : DeathCause::GroupMover;
        }
    }
    return DeathCause::Other;
}

// The handlers capture this, so the record must stay at one address for as long as these events
// can fire.
PlayRecord::PlayRecord(GameWorld& world) : _world(world) {
    auto attempt = [this] {
        _playing = _world.levelManager->CurrentLevelIndex();
        ++_levels[_playing].attempts;
    };
    _world.gameManager->GameStartEvent.Subscribe(attempt);
    _world.gameManager->StartNextLevelEvent.Subscribe(attempt);
    _world.gameManager->LevelUpEvent.Subscribe([this] {
        // The win goes to the index stored at the attempt's start, so it does not matter whether
        // the level manager has already moved on.
        if (_playing >= 0) ++_levels[_playing].wins;
    });
    _world.dying->PlayerDeadEvent.Subscribe([this] { OnDeath(); });
}

// Looks in the current path first, then the next, whose first entry is read as the row before
// NextLevelStartIndex. If that index is 151, row 152 reads next[2]. A row on neither path gives
// -1, which matches no real column.
int PlayRecord::LaneOfRow(int row) const {
    const game::LevelGenerator& gen = *_world.generator;
    const std::vector<int>& current = gen.SafePath();
    const std::vector<int>& next = gen.NextSafePath();
    const int base = gen.LevelStartIndex();
    const int nextBase = gen.NextLevelStartIndex() - 1;
    if (!current.empty() && row >= base && row - base < static_cast<int>(current.size()))
        return current[static_cast<std::size_t>(row - base)];
    if (!next.empty() && row >= nextBase && row - nextBase < static_cast<int>(next.size()))
        return next[static_cast<std::size_t>(row - nextBase)];
    return -1;
}

void PlayRecord::OnDeath() {
    if (_playing < 0) return;
    LevelRecord& level = _levels[_playing];
    ++level.deaths;
    // The negative start value marks that no death has happened, so later deaths leave the figure
    // alone.
    if (_firstDeathPlay < 0.0) _firstDeathPlay = _playSeconds;

    const glm::vec3 p = _world.ball->GetTransform().Position();
    std::vector<Touching> touching;
    std::vector<const engine::SceneObject*> seen;
    for (engine::Collider* c : _world.physics->OverlapSphere(p, kBallRadius)) {
        if (!c->Object().ActiveInHierarchy() || !game::PlayerDyingManager::IsHazard(*c)) continue;
        Touching t;
        const engine::SceneObject* thing = nullptr;
        if (c->Object().CompareTag("Obstacle")) {
            t.kind = Touching::Kind::Brick;
            // A brick's tagged trigger sits on a child, so the parent stands for the brick and
            // gives its cell.
            thing = c->Object().Parent() ? c->Object().Parent() : &c->Object();
        } else {
            thing = HazardOf(c->Object());
            if (c->Object().CompareTag("RotatingObstacle")) t.kind = Touching::Kind::Bar;
            else t.kind = thing->GetTransform().LocalScale().x < 0.75f ? Touching::Kind::GroupMover
                                                                       : Touching::Kind::Mover;
        }
        // One entry for each thing, however many colliders it has
        bool again = false;
        // Without this check, one hazard with two colliders would be classified as TwoHazards.
        for (const engine::SceneObject* s : seen) again = again || s == thing;
        if (again) continue;
        seen.push_back(thing);
        const glm::vec3 at = thing->GetTransform().Position();
        t.at = {at.x, at.z};
        touching.push_back(t);
    }
    const float column0X = _world.levelContainer->GetTransform().LocalPosition().x;
    const DeathCause cause = ClassifyDeath(touching, {p.x, p.z}, [this](int row) { return LaneOfRow(row); }, column0X);
    ++level.causes[static_cast<std::size_t>(cause)];
}

void PlayRecord::AfterFrame(double frameSeconds) {
    // Time and passes stand still while the ball is out of the player's control, so wasActive
    // below refers to the last counted frame.
    if (_playing < 0 || !_world.player->IsEnabled() || !_world.ball->ActiveInHierarchy()) return;
    LevelRecord& level = _levels[_playing];
    const bool fever = _world.fever->IsFeverOn();
    level.playSeconds += frameSeconds;
    _playSeconds += frameSeconds;
    if (fever) level.feverSeconds += frameSeconds;

    // Hazards got past: rolled beyond, or smashed (gone while the ball was at them)
    const float ballZ = _world.ball->GetTransform().Position().z;
    for (engine::SceneObject* hazard : _world.hazards->MovingObstacles()) {
        if (!hazard) continue;
        const auto* controller = hazard->GetComponent<game::MovingObstacleController>();
        if (!controller) continue;
        Passing& passing = _passing[hazard];
        const bool active = hazard->ActiveInHierarchy();
        // Hazard objects are pooled and come back at the same address. A different tween loop
        // marks a new use, so the old counted flag must not carry over.
        if (active && !(controller->TweenerCore() == passing.loop)) {
            passing = Passing{};
            passing.loop = controller->TweenerCore();
        }
        const float z = hazard->GetTransform().Position().z;
        const bool near = std::abs(z - ballZ) < 2.0f;
        bool passed = false;
        if (active && ballZ > z) passed = near;
        // A smashed hazard is already inactive here, so it is recognised by having been active
        // last time, close to the ball, during fever.
        if (!active && passing.wasActive && near && fever) passed = true;
        if (passed && !passing.counted) {
            passing.counted = true;
            ++level.hazardPasses;
            if (fever) ++level.hazardPassesInFever;
        }
        // A hazard far behind when it is first seen (a rebuilt level) is not a pass
        if (active && ballZ > z && !near) passing.counted = true;
        passing.wasActive = active;
    }
}

// Levels come out in ascending index, as the map orders them, while their causes are summed into
// total for the overall block.
void PlayRecord::Write(Json& j) const {
    std::array<int, kDeathCauseCount> total{};
    j.Key("levels").BeginArray();
    for (const auto& [index, level] : _levels) {
        j.BeginObject();
        j.Key("index").Value(index);
        j.Key("attempts").Value(level.attempts);
        j.Key("wins").Value(level.wins);
        j.Key("deaths").Value(level.deaths);
        j.Key("causes").BeginObject();
        for (int c = 0; c < kDeathCauseCount; ++c) {
            const int n = level.causes[static_cast<std::size_t>(c)];
            total[static_cast<std::size_t>(c)] += n;
            // A level lists just the causes that occurred; the overall block below writes all of
            // them, zeros included.
            if (n > 0) j.Key(kCauseNames[c]).Value(n);
        }
        j.EndObject();
        j.Key("playSeconds").Value(level.playSeconds);
        j.Key("feverSeconds").Value(level.feverSeconds);
        j.Key("hazardPasses").Value(level.hazardPasses);
        j.Key("hazardPassesInFever").Value(level.hazardPassesInFever);
        j.EndObject();
    }
    j.EndArray();
    j.Key("deathCauses").BeginObject();
    for (int c = 0; c < kDeathCauseCount; ++c) j.Key(kCauseNames[c]).Value(total[static_cast<std::size_t>(c)]);
    j.EndObject();
    j.Key("playSeconds").Value(_playSeconds);
    if (_firstDeathPlay >= 0.0) j.Key("firstDeathPlaySeconds").Value(_firstDeathPlay);
    else j.Key("firstDeathPlaySeconds").Null();
}

}  // namespace app
