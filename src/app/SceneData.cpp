// SPDX-License-Identifier: MIT
// The declared keys of the scene data, their ranges, and the checks that tie them together.
#include "app/SceneData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/DataLocation.h"
#include "app/ShownText.h"
#include "engine/FileText.h"
#include "platform/sdl/FontAtlas.h"

namespace app {

namespace {

struct NumberKey {
    const char* key;  // "section.field"
    float min;
    float max;
    bool integer;
};

// Every single number the scene sets. Ranges are what the game can live with, not
// merely what makes sense; the comments in data/scene.toml say what is sensible. Level
// length, top speed and stretch length together decide how much track is laid out at
// once: at their limits (60 s, 20 rows a second, 0.2 s stretches) a level is still built
// in a few frames' time, where 600 s at 40 rows a second took minutes.
// Rows the shortest level needs so that the ball meets its finish line (see the check).
constexpr int kShortestLevelRows = 3;

const NumberKey kNumbers[] = {
    // Level progression
    {"level._maxLevelCount", 1, 100000, true},
    {"level._minLevelDuration", 1, 60, true},
    {"level._maxLevelDuration", 1, 60, true},
    {"level._smallestIntervalDurationStart", 0.2f, 60, false},
    {"level._smallestIntervalDurationEnd", 0.2f, 60, false},
    {"level._largestIntervalDurationStart", 0.2f, 60, false},
    {"level._largestIntervalDurationEnd", 0.2f, 60, false},
    {"level._percentageOfSmallestIntervals", 0, 1, false},
    {"level._percentageOfLargestIntervals", 0, 1, false},
    {"level._minPercentageOfMovingHazardRows", 0, 1, false},
    {"level._maxPercentageOfMovingHazardRows", 0, 1, false},
    // Level layout and streaming
    {"generator._blackBrickSpawnProbabilty", 0, 1, false},
    {"generator._maxCreatedRowCount", 1, 60, true},
    {"generator._rowCountAfterPlayerToClear", 1, 100, true},
    // Colour themes
    {"theme._fixedBlockIndex", -1, 1000, true},
    {"theme._maxLevelToStartRotation", 0, 100000, true},
    {"theme._minAngle", 0, 90, true},
    {"theme._maxAngle", 0, 90, true},
    {"theme._minRowCountForRotation", 1, 1000, true},
    {"theme._maxRowCountForRotation", 1, 1000, true},
    {"theme._rotationProbability", 0, 1, false},
    // Wall scattering
    {"scatter.scatterPowerX", 0, 100, false},
    {"scatter.scatterPowerY", 0, 100, false},
    {"scatter.scatterPowerZ", 0, 100, false},
    // The ball
    {"ball._maxSpeed", 1, 20, true},
    {"ball._feverSpeed", 0, 20, true},
    {"ball.deltaScaleX", 0, 0.9f, false},
    {"ball.deltaScaleZ", 0, 0.9f, false},
    {"ball._scaleAnimDuration", 0.01f, 2, false},
    {"ball._maxDyingDuration", 0.05f, 5, false},
    {"ball.cubesInRow", 1, 8, true},
    {"ball.cubeSize", 0.02f, 1, false},
    {"ball.explosionForce", 0, 500, false},
    {"ball.explosionRadius", 0, 20, false},
    {"ball.explosionUpward", 0, 5, false},
    {"ball.trailTime", 0, 2, false},
    // Camera
    {"camera._smoothTime", 0, 5, false},
    {"camera._velocityTrasholtToStartShaking", 0.01f, 100, false},
    {"camera._shakeMagnitude", 0, 1, false},
    {"camera.height", 0.5f, 40, false},
    {"camera.distance", 0.5f, 40, false},
    {"camera.tilt", 5, 89, false},
    {"camera.trackMargin", 0, 0.2f, false},
    {"camera.clearRowsAhead", 0, 20, false},
    {"camera.tiltRange", 0, 30, false},
    {"camera.ballRoom", 0, 0.4f, false},
    // Fever
    {"fever._correctShootReward", 0.0001f, 1, false},
    {"fever._decreasePerSecond", 0, 10, false},
    {"fever._duration", 0.1f, 60, false},
    {"fever._endDeltaDuration", 0.01f, 60, false},
    {"fever._transitionDuration", 0, 5, false},
    {"fever._particlePlayAfterVelocityZ", 0, 100, false},
    // Hazards
    {"hazards._minLevelToChangeRandomPatternsEase", 0, 100000, true},
    {"hazards._minLevelToShowAcrossObstacles", 0, 100000, true},
    {"hazards._minLevelToShowRotatingObstacles", 0, 100000, true},
    {"hazards._maxLevelToIncreassAcrossMovingCount", 0, 100000, true},
    {"hazards._acrossTypeProbability", 0, 1, false},
    {"hazards._rotatingTypeProbability", 0, 1, false},
    {"hazards.barReach", 0.1, 8, false},
    {"hazards.barPastRoute", 0, 2, false},
    // Finish line
    {"finishLine._rowCount", 1, 4, true},
    {"finishLine._heightCount", 1, 8, true},
    {"finishLine._lineCount", 1, 20, true},
    {"finishLine._initialPositionY", 0, 2, false},
    {"finishLine._explosionForce", 0, 200, false},
    {"finishLine._explosionRadius", 0, 30, false},
    // Force arrows
    {"arrows._stepDuration", 0.02f, 5, false},
    {"arrows._shift", 0.01f, 1, false},
    // Fog along the track, from and to these distances ahead of the ball
    {"look.fogStart", 0, 200, false},
    {"look.fogEnd", 0, 200, false},
    // Bricks in the way of the view: opacity on the line to the ball and the clearance at
    // which they are opaque again; near the camera, opaque from and gone at these distances
    {"look.seeThroughOpacity", 0, 1, false},
    {"look.seeThroughClearance", 0, 5, false},
    {"look.nearFadeStart", 0, 40, false},
    {"look.nearFadeEnd", 0, 40, false},
    // Pixels drawn per point of the window at most and, as the frame times lower it, at least
    {"look.maxPixelRatio", 0.5f, 4, false},
    {"look.minPixelRatio", 0.25f, 4, false},
    // Screens
    {"screens.secondChanceDuration", 1, 60, false},
    {"screens._initialSessionFinishedCount", 0, 1000, true},
    {"screens.pressScale", 0.5f, 1, false},
    {"screens.pressOffsetX", 0, 60, false},
    // Sound
    {"sound._menuMusicVolume", 0, 1, false},
    {"sound._musicFadeDuration", 0, 5, false},
    // Simulated ad network of the desktop
    {"ads.loadDelay", 0, 30, false},
    {"ads.videoLength", 0.5f, 60, false},
};

const char* const kColors[] = {
    "look.background", "look.ground", "look.obstacle", "look.hazardMark", "look.pathCell", "look.ball", "look.ballOutline",
    "ball._feverColor", "ball._dyingColor", "fever._backgroundColorInFever", "fever._groundColorInFever",
    "fever._feverColor", "fever.fire", "arrows._normalColor", "arrows._highlightColor", "arrows._animateColor",
};

const char* const kTexts[] = {
    "look.font",
    "screens._rateUsTitle", "screens._rateUsMessage", "screens._feedbackTitle", "screens._feedbackMessage",
    "screens._email", "screens._subject", "screens.GoogleAppId", "screens.AppleAppId", "screens.privacyPolicyLink",
    "screens.controlsHintMouse", "screens.controlsHintTouch", "screens.controlsHintKeyboard",
    "screens.controlsHintGamepad", "screens.tutorialControlsMouse", "screens.tutorialControlsTouch",
    "screens.tutorialControlsKeyboard", "screens.tutorialControlsGamepad", "ads.SDK_KEY",
};

// Keys older files have that the game reads no more, with what took their place: a file that
// still sets one is told where its text goes now, instead of seeing no change in the game.
struct RemovedKey {
    const char* key;
    const char* instead;
};

const RemovedKey kRemovedKeys[] = {
    {"camera.fieldOfView",
     "no longer read; the field of view follows the screen's shape: set trackMargin, clearRowsAhead and ballRoom, "
     "and remove this key"},
    {"screens.controlsHint",
     "no longer read; the hint is in the words of the player's device: set controlsHintMouse, controlsHintTouch, "
     "controlsHintKeyboard and controlsHintGamepad, and remove this key"},
};

struct CurveKey {
    const char* key;
    float min;
    float max;
};

const CurveKey kCurves[] = {
    {"level._durationCurve", 0, 1},
    {"level._smallestIntervalDurationCurve", 0, 1},
    {"level._largestIntervalDurationCurve", 0, 1},
    {"level._movingHazardPercentageCurve", 0, 1},
};

std::pair<std::string, std::string> Split(const char* dotted) {
    const std::string s(dotted);
    const auto dot = s.find('.');
    return {s.substr(0, dot), s.substr(dot + 1)};
}

[[noreturn]] void Undeclared(std::string_view kind, std::string_view key) {
    std::fprintf(stderr, "fatal: scene data %.*s '%.*s' is not declared\n", int(kind.size()), kind.data(),
                 int(key.size()), key.data());
    std::abort();
}

glm::vec3 Vec3(DataTable& t, const char* key, float min, float max) {
    const auto v = t.FloatArray(key, min, max, 3, 3);
    return {v[0], v[1], v[2]};
}

}  // namespace

const std::vector<std::string> kRequiredPoolKeys = {
    "WallGroup", "Obstacle", "FinishLineCube", "PathCell", "Arrow",
    "MovingObstacle", "RotatingObstacle", "ObstacleDestroyParticle",
};

float SceneData::Number(std::string_view key) const {
    auto it = _numbers.find(key);
    if (it == _numbers.end()) Undeclared("number", key);
    return it->second;
}

glm::vec4 SceneData::Color(std::string_view key) const {
    auto it = _colors.find(key);
    if (it == _colors.end()) Undeclared("colour", key);
    return it->second;
}

const std::string& SceneData::Text(std::string_view key) const {
    auto it = _texts.find(key);
    if (it == _texts.end()) Undeclared("text", key);
    return it->second;
}

const engine::Curve& SceneData::CurveOf(std::string_view key) const {
    auto it = _curves.find(key);
    if (it == _curves.end()) Undeclared("curve", key);
    return it->second;
}

void ReadSceneData(DataTable root, SceneData& out) {
    out.file = root.File();
    // Sections are read in one go so that each reports its own unknown keys.
    std::map<std::string, DataTable> sections;
    auto section = [&](const std::string& name) -> DataTable& {
        auto it = sections.find(name);
        if (it == sections.end()) it = sections.emplace(name, root.Table(name)).first;
        return it->second;
    };

    for (const NumberKey& n : kNumbers) {
        auto [s, k] = Split(n.key);
        DataTable& t = section(s);
        out._numbers[n.key] = n.integer ? static_cast<float>(t.Int(k, static_cast<int>(n.min), static_cast<int>(n.max)))
                                        : t.Float(k, n.min, n.max);
    }
    for (const char* c : kColors) {
        auto [s, k] = Split(c);
        out._colors[c] = section(s).Color(k);
    }
    for (const RemovedKey& r : kRemovedKeys) {
        auto [s, k] = Split(r.key);
        if (section(s).Has(k)) section(s).Fail(k, r.instead);
    }
    for (const char* c : kTexts) {
        auto [s, k] = Split(c);
        out._texts[c] = section(s).String(k);
    }
    for (const CurveKey& c : kCurves) {
        auto [s, k] = Split(c.key);
        out._curves[c.key] = section(s).Curve(k, c.min, c.max);
    }

    // Theme colours and wall shapes
    DataTable& theme = section("theme");
    out.themeColors = theme.Color255Array("_colors", 2, 64);
    std::set<glm::ivec4, bool (*)(const glm::ivec4&, const glm::ivec4&)> distinct(
        [](const glm::ivec4& a, const glm::ivec4& b) {
            return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
        });
    for (const auto& c : out.themeColors) distinct.insert(c);
    if (distinct.size() < 2) theme.Fail("_colors", "expected at least two different colours");

    out.blockGroups.clear();
    for (DataTable& g : theme.TableArray("groups", 1, 64)) {
        BlockGroupData group;
        group.name = g.String("name", 64);
        group.rotates = g.Bool("rotates");
        for (DataTable& p : g.TableArray("pieces", 1, 64)) {
            PieceData piece;
            piece.tag = p.String("tag", 64);
            piece.position = Vec3(p, "position", -2, 2);
            piece.scale = Vec3(p, "scale", 0.01f, 2);
            piece.rotation = Vec3(p, "rotation", -360, 360);
            p.Finish();
            group.pieces.push_back(std::move(piece));
        }
        g.Finish();
        out.blockGroups.push_back(std::move(group));
    }
    if (out.Int("theme._fixedBlockIndex") >= static_cast<int>(out.blockGroups.size()))
        theme.Fail("_fixedBlockIndex", "expected -1 or the index of one of the " +
                                           std::to_string(out.blockGroups.size()) + " groups");
    if (out.Int("theme._minAngle") > out.Int("theme._maxAngle"))
        theme.Fail("_minAngle", "expected at most _maxAngle");
    if (out.Int("theme._minRowCountForRotation") > out.Int("theme._maxRowCountForRotation"))
        theme.Fail("_minRowCountForRotation", "expected at most _maxRowCountForRotation");

    // Pool: every key the game asks for, plus every piece tag, each exactly once.
    DataTable& pool = section("pool");
    std::set<std::string> needed(kRequiredPoolKeys.begin(), kRequiredPoolKeys.end());
    for (const auto& g : out.blockGroups)
        for (const auto& p : g.pieces) needed.insert(p.tag);
    out.pool.clear();
    for (const std::string& key : needed) {
        if (!pool.Has(key)) pool.Fail(key, "missing; every pool key needs { size = N, expand = true|false }");
        DataTable entry = pool.Table(key);
        PoolEntryData data;
        // Every copy is made at start-up: 4000 of each key is about 150 MB.
        data.size = entry.Int("size", 0, 4000);
        data.expand = entry.Bool("expand");
        entry.Finish();
        out.pool[key] = data;
    }

    // The privacy policy opens in the player's browser: a web page, nothing else.
    {
        const std::string& link = out.Text("screens.privacyPolicyLink");
        const bool spaces = std::any_of(link.begin(), link.end(), [](char c) {
            return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7f;
        });
        if (link.rfind("https://", 0) != 0 || link.size() <= 8 || spaces)
            section("screens").Fail("privacyPolicyLink", "expected an https:// address without spaces, found '" +
                                                             ShownText(link) + "'");
    }

    // Cross-checks between keys
    DataTable& level = section("level");
    if (out.Int("level._minLevelDuration") > out.Int("level._maxLevelDuration"))
        level.Fail("_minLevelDuration", "expected at most _maxLevelDuration");
    // The shortest level has _minLevelDuration x _maxSpeed rows. The finish line moves to a
    // level's end once the ball is past its middle row; with fewer than three rows that
    // happens only on the last row, where the ball is already over the line, never touches
    // it, and rolls on past the end of the track.
    if (out.Int("level._minLevelDuration") * out.Int("ball._maxSpeed") < kShortestLevelRows)
        level.Fail("_minLevelDuration", "expected at least " + std::to_string(kShortestLevelRows) +
                                            " rows in the shortest level, _minLevelDuration x ball._maxSpeed, found " +
                                            std::to_string(out.Int("level._minLevelDuration")) + " x " +
                                            std::to_string(out.Int("ball._maxSpeed")));
    if (out.Number("level._percentageOfSmallestIntervals") + out.Number("level._percentageOfLargestIntervals") > 1.0f)
        level.Fail("_percentageOfLargestIntervals", "expected the two interval shares to add up to at most 1");

    if (out.Number("fever._endDeltaDuration") >= out.Number("fever._duration"))
        section("fever").Fail("_endDeltaDuration", "expected less than _duration");
    if (out.Number("hazards._acrossTypeProbability") + out.Number("hazards._rotatingTypeProbability") > 1.0f)
        section("hazards").Fail("_rotatingTypeProbability", "expected the two chances to add up to at most 1");

    if (out.Number("look.nearFadeEnd") > out.Number("look.nearFadeStart"))
        section("look").Fail("nearFadeEnd", "expected at most nearFadeStart");
    if (out.Number("look.minPixelRatio") > out.Number("look.maxPixelRatio"))
        section("look").Fail("minPixelRatio", "expected at most maxPixelRatio");

    for (auto& [name, table] : sections) table.Finish();
    root.Finish();
}

SceneData LoadSceneData(const std::string& path) {
    SceneData data;
    ReadSceneData(LoadDataFile(path), data);
    // The font is outside input too: checked here, with everything else, before a window opens.
    const std::string font = NamedFile(path, data.Text("look.font"));
    std::string problem;
    if (!font.empty() && !platform::FontAtlas::CheckFontFile(font, problem))
        throw DataError(ShownPath(path) + ": key 'look.font': the font " + ShownPath(font) + " " + problem +
                        "; expected a TrueType file of at most " + engine::SizeInWords(platform::FontAtlas::MaxFontBytes) +
                        ", or \"\" for DejaVu Sans Bold");
    return data;
}

}  // namespace app
