// SPDX-License-Identifier: MIT
// How readable play is: how often the ball is out of sight and how late hazards and turns show.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Collider;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace app {

struct GameWorld;

// What the readability measures count (see SightMeter).
struct SightFigures {
    std::int64_t playSamples = 0;
    std::int64_t ballHiddenSamples = 0;
    int hazardsReached = 0;
    int hazardsSeenLate = 0;
    int turnsReached = 0;
    int turnsSeenLate = 0;
    // The smallest margin seen beside the track at the ball's row, left or right, as a
    // share of the picture's width (1 before any sample).
    float minTrackMarginShare = 1.0f;

    double BallHiddenShare() const {
        return playSamples > 0 ? static_cast<double>(ballHiddenSamples) / static_cast<double>(playSamples) : 0.0;
    }
};

// Lines of sight through the physics world, sampled while the ball is in play (its
// control running and the ball shown) every `every` frames:
// - the ball is hidden when the line from the camera to its centre passes through a
//   brick (wall pieces standing or flying, black bricks, finish-line cubes) or anything
//   knocked loose that is drawn there as it stands, or through see-through bricks that
//   together let less than half of the ball's colour through (with the opacities the
//   camera's sight fade draws them at);
// - a hazard (sideways mover or swinging bar) is seen when the line to the top of its
//   look is clear, the point lies in the picture (of the screen's shape) and short of the
//   middle of the fog; a turn is seen when that holds for one of its arrows;
// - a hazard or turn is seen late when it was first seen fewer than `lead` rows before
//   the ball's row reached its row, or never. One that was already nearer than `lead`
//   rows when play began (a level's start, the end of the level-complete pause) must be
//   seen at the first sample of play;
// - the track's margins: from the picture's edges to the track's row under the ball.
class SightMeter {
public:
    SightMeter(GameWorld& world, float fogStart, float fogEnd, int every = 2, int lead = 8);

    // Call after every frame.
    void AfterFrame();

    const SightFigures& Figures() const { return _figures; }

    // Whether a collider stops a line of sight.
    static bool Blocks(const engine::Collider& collider);

private:
    struct Target {
        int row = 0;
        int firstLead = 0;  // rows ahead at the first sample of play that saw it exist
        bool seenInTime = false;
        std::int64_t lastSample = 0;
    };
    using Key = std::pair<const engine::SceneObject*, int>;

    bool Clear(const glm::vec3& from, const glm::vec3& to);
    bool BallInSight(const engine::Camera& camera, const glm::vec3& cameraPosition);
    bool Sees(const glm::vec3& cameraPosition, const glm::vec3& point);
    // A hazard's first mesh, the look its top is taken from.
    const engine::MeshRenderer* LookOf(const engine::SceneObject& hazard);
    // Adds the sample's view of every live hazard and turn to its record.
    void TrackTargets(const glm::vec3& cameraPosition);
    void Track(std::map<Key, Target>& targets, const Key& key, int row, bool visibleNow);
    void Settle(std::map<Key, Target>& targets, int& reached, int& late);
    void Sample();

    GameWorld& _world;
    float _fogMiddle;
    int _every;
    int _lead;
    std::int64_t _frame = 0;
    std::int64_t _sample = 0;
    bool _wasInPlay = false;
    bool _playJustBegan = false;
    int _ballRow = 0;
    glm::vec3 _ballPosition{0.0f};
    std::map<Key, Target> _hazards;
    std::map<Key, Target> _turns;
    std::map<Key, int> _settled;  // counted, by row
    std::vector<engine::Collider*> _hits;
    std::unordered_map<const engine::SceneObject*, const engine::MeshRenderer*> _hazardLooks;
    std::vector<const engine::MeshRenderer*> _inTheWay;  // looks already counted on this line
    SightFigures _figures;
    glm::mat4 _viewProjection{1.0f};
};

}  // namespace app
