// SPDX-License-Identifier: MIT
// What happened to each level played: attempts, wins, deaths and what caused them, and how
// much of the play fever mode covered.
#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <span>
#include <unordered_map>

#include "engine/tween/Sequence.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace app {

class Json;
struct GameWorld;

// What held the ball when it died.
enum class DeathCause {
    // A single slider, a slider of a group sweeping across, a swinging bar.
    Mover,
    GroupMover,
    Bar,
    // The black brick that closes a lane at the end of a straight stretch.
    TurnBrick,
    // Any other black brick (one the ball glided or rolled into off the path).
    Brick,
    // Two hazards touching the ball at once.
    TwoHazards,
    // A slider standing in an edge lane, at the end of its slide, where the ball was.
    EdgeLane,
    // Nothing found touching the ball.
    Other,
};
inline constexpr int kDeathCauseCount = 8;

// The name written to the statistics ("mover", "turnBrick", ...).
const char* DeathCauseName(DeathCause cause);

// One thing touching the ball: what it is and where it stands, world (x, z).
struct Touching {
    enum class Kind { Mover, GroupMover, Bar, Brick };
    Kind kind = Kind::Mover;
    glm::vec2 at{0.0f};
};

// Why the ball died, from what touched it. `laneOfRow` gives the safe lane column of a
// world row and `column0X` the world x of column 0.
DeathCause ClassifyDeath(std::span<const Touching> touching, glm::vec2 ball,
                         const std::function<int(int)>& laneOfRow, float column0X);

// The figures of one level index, over every attempt at it.
struct LevelRecord {
    int attempts = 0;
    int wins = 0;
    int deaths = 0;
    std::array<int, kDeathCauseCount> causes{};
    // Seconds with the ball under the player's control, and of those in fever mode.
    double playSeconds = 0.0;
    double feverSeconds = 0.0;
    // Hazards the ball got past (rolled beyond its row, or smashed), and of those in fever.
    int hazardPasses = 0;
    int hazardPassesInFever = 0;
};

// Listens to the game and keeps a LevelRecord per level index.
class PlayRecord {
public:
    explicit PlayRecord(GameWorld& world);

    // Counts the frame that has just run.
    void AfterFrame(double frameSeconds);
    // Writes "levels", "deathCauses" and the first loss into the open statistics object.
    void Write(Json& j) const;

    const std::map<int, LevelRecord>& Levels() const { return _levels; }
    // Play seconds before the first death (negative: no death yet).
    double FirstDeathPlaySeconds() const { return _firstDeathPlay; }

private:
    void OnDeath();
    int LaneOfRow(int row) const;

    struct Passing {
        engine::Sequence loop;
        bool counted = false;
        bool wasActive = false;
    };

    GameWorld& _world;
    std::map<int, LevelRecord> _levels;
    int _playing = -1;
    double _playSeconds = 0.0;
    double _firstDeathPlay = -1.0;
    std::unordered_map<const engine::SceneObject*, Passing> _passing;
};

}  // namespace app
