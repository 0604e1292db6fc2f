// SPDX-License-Identifier: MIT
// The bot: plays the game through the real input path, from what it sees of the scene.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/tween/Sequence.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace game {
class MovingObstacleController;
}  // namespace game

namespace app {

struct GameWorld;

// A hazard's outline seen from above: a rectangle on the track plane, in world (x, z).
struct Footprint {
    glm::vec2 center{0.0f};
    // Unit direction of the first half extent; the second lies across it.
    glm::vec2 axis{1.0f, 0.0f};
    glm::vec2 half{0.0f};
};

// Whether a disc (the ball, widened by a margin) overlaps the footprint.
bool Touches(const Footprint& footprint, glm::vec2 point, float radius);

// Where one hazard will be. Every hazard repeats one loop for ever, so watching it for a
// whole loop tells where it is at any later moment: the loop is cut into short slices
// and each slice keeps the outline seen there.
// Note: phases are seconds into the loop, on the game's scaled time.
class HazardForecast {
public:
    // Starts over for a loop of `period` seconds cut every `slice` seconds.
    void Reset(float period, float slice);
    // Records the outline seen at `phase`. Slices jumped over since the previous record
    // (a long frame) are filled in by blending the two outlines.
    void Observe(float phase, const Footprint& footprint);
    // The outline at `phase` (wrapped into the loop), or nullptr while that slice is unseen.
    const Footprint* At(float phase) const;
    // Share of the loop seen so far, 0..1.
    float Coverage() const;
    // Fills every slice from a known motion: the outline at the middle of each slice.
    void Fill(const std::function<Footprint(float phase)>& outlineAt);
    float Period() const { return _period; }

private:
    int SliceOf(float phase) const;
    void Store(int slice, const Footprint& footprint);

    float _period = 0.0f;
    float _slice = 1.0f;
    std::vector<Footprint> _slices;
    std::vector<std::uint8_t> _seen;
    int _seenCount = 0;
    bool _hasLast = false;
    float _lastPhase = 0.0f;
    Footprint _last;
};

// Everything a hazard can ever cover, whatever the moment: a slider sweeps its whole row
// (a strip across the track), a swinging bar the half disc on one side of its pivot.
struct HazardReach {
    enum class Kind { Strip, HalfDisc };
    Kind kind = Kind::Strip;
    // Strip: rows of z within halfDepth of z.
    float z = 0.0f;
    float halfDepth = 0.0f;
    // Half disc: within radius of the pivot, on the side `middle` points to (the bar's
    // direction halfway through its swing); halfWidth is the bar's half thickness.
    glm::vec2 pivot{0.0f};
    glm::vec2 middle{1.0f, 0.0f};
    float radius = 0.0f;
    float halfWidth = 0.0f;

    // Whether a disc at `point` can ever be touched.
    bool Covers(glm::vec2 point, float discRadius) const;
};

// One hazard as the planner sees it: what it may ever cover, its learnt loop and where
// in that loop it is now.
struct HazardView {
    HazardReach reach;
    const HazardForecast* forecast = nullptr;
    float phase = 0.0f;
    // A swinging bar may be brushed while gliding past it; a slider never (touching one
    // makes the next let-go step the ball back before it).
    bool brushable = false;
    // Seconds of the hazard's loop that pass in one second ahead, as the player judges
    // it: 1 for a perfect reading of its motion.
    float rate = 1.0f;
};

// The question asked before every frame of play: may the ball roll on?
struct RollQuery {
    // The ball now, world (x, z), and its size with the safety margin.
    glm::vec2 ball{0.0f};
    float radius = 0.7f;
    // Scaled seconds per frame, and frames looked ahead.
    float step = 1.0f / 60.0f;
    int horizon = 240;
    // Rolling speed (units per second), and the lower speed from frame `slowFrom` on
    // (the end of fever speed).
    float speed = 10.0f;
    float slowSpeed = 10.0f;
    int slowFrom = 1 << 30;
    // Frames during which hazards cannot hurt the ball (fever mode).
    int harmlessFrames = 0;
    // Where the ball will stop by itself: at or past stopZ it is let go. With glide, it
    // then glides sideways to glideX at glideSpeed and rolls on from there later; without,
    // the level ends there (the finish line).
    float stopZ = 1e9f;
    bool glide = false;
    float glideX = 0.0f;
    float glideSpeed = 15.0f;
    // Longest contact allowed while gliding past (scaled seconds; the timer kills at 0.5).
    float longestBrush = 0.2f;
    // Frames the ball must stay untouched after a glide before it counts as safe there.
    int settleFrames = 45;
};

// True when rolling on now keeps the ball clear of every hazard until it reaches a place
// where it can stop and wait: one that no hazard ever reaches, a turn whose glide stays
// clear, or the finish line. Unseen parts of a hazard's loop count as everything it may
// ever cover.
bool ClearToRoll(const RollQuery& query, std::span<const HazardView> hazards);

// How the bot plays as a person would (see Autoplay). Times in seconds.
struct HumanSettings {
    // A reaction to what is seen takes a time drawn between these for each decision.
    float reactionMin = 0.2f;
    float reactionMax = 0.3f;
    // Spread (standard deviation) of the moment of a press or a release.
    float jitter = 0.05f;
    // Chance that a turn, or a hazard in the way, is not noticed until the ball meets it.
    float misread = 0.05f;
    // The shortest press and the shortest lift of a finger.
    float tap = 0.08f;
    // Spread of the judged speed of a hazard's motion: where it will be errs by this
    // share of the time looked ahead.
    float motionError = 0.1f;
    // Rows ahead of the ball that show through the fog.
    float sight = 9.4f;
    // Seeds the bot's own draws (the game's generator is left to the game).
    std::uint32_t seed = 0;
};

// What the bot has done, for tests and the log.
struct AutoplayCounts {
    int presses = 0;
    int releases = 0;
    // Quick press-and-release to get out of a contact while standing.
    int escapes = 0;
    // Rolls made after waiting too long for a hazard to clear.
    int forcedRolls = 0;
    // Taps by control name.
    std::unordered_map<std::string, int> taps;
};

// Decides, before every frame, whether the pointer is down (rolling) or up (stopped),
// and taps the controls of the screens that wait for the player.
// Note: it never calls into the game's classes to change them; it only presses,
// releases and taps, as a player would.
class Autoplay {
public:
    // Plays perfectly, or as a person would when given their settings.
    explicit Autoplay(GameWorld& world, std::optional<HumanSettings> human = std::nullopt);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Looks at the scene and injects this frame's input.
    void BeforeFrame();

    const AutoplayCounts& Counts() const { return _counts; }

private:
    struct Tracked {
        // The hazard's motion, looked up the first time it is seen.
        const game::MovingObstacleController* controller = nullptr;
        bool lookedUp = false;
        engine::BoxCollider* collider = nullptr;
        engine::Sequence loop;
        HazardForecast forecast;
        HazardReach reach;
        bool bar = false;
        std::int64_t seenFrame = 0;
        // As a person sees it: when it came out of the fog (negative: not yet), the
        // loop's phase in the last frames, how its speed is judged and whether it was
        // missed.
        double seenAt = -1.0;
        std::array<double, 128> sampleTime{};
        std::array<float, 128> samplePhase{};
        int samples = 0;
        float rate = 1.0f;
        bool misread = false;
    };

    bool HandleScreens();
    bool TapIfShown(const char* name);
    bool Shown(const char* name);
    void FindControls();

    void WatchHazards();
    void Track(engine::SceneObject& hazard, Tracked& tracked);
    int LaneOfRow(int row) const;
    float LaneX(int column) const;
    void Play();
    void PlayHuman();
    float DrawReaction();
    float DrawNormal(float spread);
    bool DrawChance(float p);
    // The human's press and release, kept to what a finger can do.
    bool CanPress() const;
    bool CanRelease() const;
    void Press();
    void Release();
    void Escape();

    GameWorld& _world;
    AutoplayCounts _counts;
    // Ordered by a comparator that takes a plain name, so a look-up makes no string.
    std::map<std::string, std::vector<engine::SceneObject*>, std::less<>> _controls;
    bool _controlsFound = false;
    std::unordered_map<const engine::SceneObject*, Tracked> _hazards;
    std::vector<HazardView> _views;

    bool _held = false;
    // Where the ball was before the previous frame, to tell a running glide.
    glm::vec2 _lastBall{1e9f};
    // Fever mode as last seen, and the real time it began.
    bool _feverOn = false;
    double _feverStart = 0.0;
    // Scaled seconds spent standing while the way ahead was not clear.
    float _waited = 0.0f;
    // Frames left of a roll made after too long a wait.
    int _forcedFrames = 0;
    // Frames the ball has stood off its lane without gliding.
    int _stuckFrames = 0;
    // Frames to wait before the next tap.
    int _tapPause = 0;
    // Screens answered once per showing.
    bool _watchTapped = false;
    int _rateShown = 0;
    bool _rateWasShown = false;
    int _tutorialShown = 0;
    bool _tutorialWasShown = false;

    // Playing as a person (see HumanSettings).
    std::optional<HumanSettings> _human;
    std::mt19937 _rng;
    double _pressedAt = -1e9;
    double _releasedAt = -1e9;
    // A press meant as a tap, let go once the finger's shortest press is over.
    bool _tapping = false;
    // The reaction of the current decision, redrawn after every press and release.
    float _reaction = 0.25f;
    // Timing error of the current decision: how far ahead of the real moment it acts.
    float _early = 0.0f;
    // Whether the coming turn goes unnoticed, redrawn with every press.
    bool _turnMissed = false;
    int _turnRow = -1;
    double _turnSeenAt = -1.0;
    // Since when the ball has been stuck in a contact or stopped while held (negative:
    // not), and the reaction drawn for it.
    double _contactSince = -1.0;
    float _contactReaction = 0.25f;
    double _stoppedSince = -1.0;
    double _offLaneSince = -1.0;
    float _lastBallZ = 0.0f;
};

}  // namespace app
