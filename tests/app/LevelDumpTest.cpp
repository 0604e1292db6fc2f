// SPDX-License-Identifier: MIT
// Hazards of real levels over many seeds, and the level dump that lists them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/DesktopServices.h"
#include "app/LevelDump.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/level/LevelGenerator.h"
#include "game/session/LevelData.h"
#include "game/session/LevelManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/ProgramRun.h"

namespace {

using game::MovingHazardKind;
using game::MovingHazardPlacement;

// ---- The real game, built at a stored level index ----

const app::SceneData& GameData() {
    static const app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    return data;
}

// The whole scene as the program builds it, begun and run for the two frames that lay
// out both levels and build their first rows.
struct GameRun {
    GameRun(int levelIndex, std::uint32_t seed) {
        prefs.SetInt("CurrenLevelKey", levelIndex);
        engine::Random::Seed(seed);
        scene.SetPrefs(&prefs);
        services = std::make_unique<app::DesktopServices>(
            scene, GameData(), std::filesystem::path{}, app::AdsSetting{});
        world = app::AssembleScene(scene, GameData(), services->Services());
        scene.Begin();
        platform::HeadlessRunner(scene).Step(2);
    }

    // Lays both levels out again at the same index, as a replay does, with the shared
    // generator seeded afresh.
    void Rebuild(std::uint32_t seed) {
        engine::Random::Seed(seed);
        world->generator->ClearLevel();
        world->generator->GenerateLevel(world->levelManager->GetCurrentLevelData(),
                                        world->levelManager->GetNextLevelData());
    }

    engine::Prefs prefs{std::filesystem::path{}};
    engine::Scene scene;
    // The desktop's services as the program has them, without analytics files.
    std::unique_ptr<app::DesktopServices> services;
    std::unique_ptr<app::GameWorld> world;  // goes before the scene it points into
};

// One level as its hazards stand on it: the safe lanes from the row its hazards start at
// (placement row 0) and the start index the hazard creator was given.
struct FilledLevel {
    const char* name;
    std::vector<int> safePath;
    int startIndex;
    int budget;
    std::vector<MovingHazardPlacement> hazards;
};

std::vector<FilledLevel> LevelsOf(const app::GameWorld& w) {
    const game::LevelGenerator& g = *w.generator;
    std::vector<FilledLevel> levels;
    levels.push_back(
        {"current", g.SafePath(), 0, g.CurrentLevelData()->GetMovingHazardRowCount(), {}});
    // The level behind takes its hazards from one row past its first row (the row right
    // after the current level's last one).
    const std::size_t skipped = static_cast<std::size_t>(g.NextLevelStartIndex() - g.LevelEndIndex());
    levels.push_back({"next",
                      {g.NextSafePath().begin() + static_cast<std::ptrdiff_t>(skipped), g.NextSafePath().end()},
                      g.NextLevelStartIndex(),
                      g.NextLevelData()->GetMovingHazardRowCount(),
                      {}});
    for (const MovingHazardPlacement& h : w.hazards->Placements())
        for (FilledLevel& level : levels)
            if (h.startIndex == level.startIndex) level.hazards.push_back(h);
    return levels;
}

int LaneAt(const std::vector<int>& path, int row) {
    return path[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(path.size()) - 1))];
}

bool TurnsAround(const std::vector<int>& path, int row) {
    for (int r = std::max(row - 1, 0); r < row + 2; ++r)
        if (LaneAt(path, r) != LaneAt(path, r + 1)) return true;
    return false;
}

const char* KindName(MovingHazardKind kind) {
    switch (kind) {
        case MovingHazardKind::Single:
            return "single";
        case MovingHazardKind::Across:
            return "across";
        case MovingHazardKind::Swinging:
            return "swinging";
    }
    return "?";
}

// Rows a placement starting at `first` keeps for itself, counting the free row after it:
// the next placement starts at `first` + this at the earliest.
int RowsTaken(const MovingHazardPlacement& first) {
    switch (first.kind) {
        case MovingHazardKind::Single:
            return 2;
        case MovingHazardKind::Swinging:
            return 4;
        case MovingHazardKind::Across:
            return 2 * (first.groupSize - 1) + 2;
    }
    return 0;
}

struct Thresholds {
    int ease, across, rotating, acrossGrowth;
};

Thresholds ThresholdsOf(const app::SceneData& data) {
    return {data.Int("hazards._minLevelToChangeRandomPatternsEase"),
            data.Int("hazards._minLevelToShowAcrossObstacles"),
            data.Int("hazards._minLevelToShowRotatingObstacles"),
            data.Int("hazards._maxLevelToIncreassAcrossMovingCount")};
}

// Level indices on both sides of every threshold of the scene data, and a few far beyond.
std::vector<int> LevelsAroundThresholds(const Thresholds& t) {
    std::set<int> levels{0, 60, 119, 300};
    for (int threshold : {t.ease, t.across, t.rotating, t.acrossGrowth, t.acrossGrowth + 5})
        for (int level : {threshold - 1, threshold, threshold + 1})
            if (level >= 0) levels.insert(level);
    return {levels.begin(), levels.end()};
}

std::string Where(int levelIndex, std::uint32_t seed, const FilledLevel& level,
                  const MovingHazardPlacement& h) {
    return "level " + std::to_string(levelIndex) + " seed " + std::to_string(seed) + ", " +
           level.name + " level, " + KindName(h.kind) + " hazard at placement row " +
           std::to_string(h.row);
}

// Checks every rule of one filled level; counts what it saw in `kinds`.
void CheckLevel(int levelIndex, std::uint32_t seed, const Thresholds& t, const FilledLevel& level,
                std::map<std::pair<int, MovingHazardKind>, int>& kinds, int& easedMovers) {
    const std::vector<int>& path = level.safePath;
    const int pathCount = static_cast<int>(path.size());
    if (level.budget < 1) {
        EXPECT_TRUE(level.hazards.empty())
            << "level " << levelIndex << " seed " << seed << ": " << level.name
            << " level has no hazard budget but got hazards";
        return;
    }
    int earliestStart = 0;
    for (std::size_t i = 0; i < level.hazards.size(); ++i) {
        const MovingHazardPlacement& h = level.hazards[i];
        const std::string where = Where(levelIndex, seed, level, h);
        if (h.groupIndex == 0) {
            // Placements go down the level in order, each after the rows the last one kept.
            EXPECT_GE(h.row, earliestStart) << where;
            earliestStart = h.row + RowsTaken(h);
            ++kinds[{levelIndex, h.kind}];
            // No placement starts by a turn, except on the first row and the last two.
            if (h.row >= 1 && h.row < pathCount - 2) {
                EXPECT_FALSE(TurnsAround(path, h.row)) << where << ": starts next to a turn";
            }
        }
        switch (h.kind) {
            case MovingHazardKind::Single:
                EXPECT_EQ(std::fabs(h.x), 3.5f) << where;
                EXPECT_EQ(h.endX, -h.x) << where;
                EXPECT_TRUE(h.duration == 3.0f || h.duration == 4.0f) << where;
                EXPECT_TRUE(h.delay >= 0.0f && h.delay <= 2.0f) << where;
                EXPECT_EQ(h.groupSize, 1) << where;
                break;
            case MovingHazardKind::Across: {
                EXPECT_GE(levelIndex, t.across) << where << ": across group below its level";
                const int first = h.row - h.groupIndex;
                const int movers = h.groupSize;
                // The wave: consecutive rows, one shared timing, each mover a little later.
                ASSERT_GE(static_cast<int>(i), h.groupIndex) << where;
                const MovingHazardPlacement& lead =
                    level.hazards[i - static_cast<std::size_t>(h.groupIndex)];
                EXPECT_EQ(lead.groupIndex, 0) << where;
                EXPECT_EQ(lead.row, first) << where;
                EXPECT_EQ(h.groupSize, lead.groupSize) << where;
                EXPECT_EQ(h.duration, lead.duration) << where;
                EXPECT_EQ(h.ease, lead.ease) << where;
                if (h.groupIndex > 0) {
                    EXPECT_GT(h.delay, level.hazards[i - 1].delay) << where;
                }
                EXPECT_LE(h.delay - lead.delay, 0.3f + 1e-5f) << where;
                EXPECT_EQ(std::fabs(h.x), 3.5f) << where;
                EXPECT_EQ(h.endX, -h.x) << where;
                // Groups stay small until their level, then grow by one a level, up to 8 movers.
                const int upper = 3 + std::clamp(levelIndex - t.acrossGrowth, 0, 5);
                EXPECT_GE(movers, 2) << where;
                EXPECT_LE(movers, upper) << where;
                // The whole wave and one row beyond it lie on one straight stretch.
                EXPECT_LT(first + movers + 1, pathCount) << where;
                for (int r = first; r <= first + movers && r < pathCount; ++r) {
                    EXPECT_EQ(LaneAt(path, r), LaneAt(path, first))
                        << where << ": wave from row " << first << " crosses a turn at row " << r;
                }
                break;
            }
            case MovingHazardKind::Swinging:
                EXPECT_GE(levelIndex, t.rotating) << where << ": swinging bar below its level";
                EXPECT_TRUE(h.column >= 0 && h.column < 8) << where;
                EXPECT_NE(h.column, LaneAt(path, h.row))
                    << where << ": bar stands in the safe lane";
                EXPECT_EQ(h.x, static_cast<float>(h.column) - 3.5f) << where;
                EXPECT_EQ(h.ease, engine::Ease::OutBounce) << where;
                EXPECT_EQ(h.startRotationY, -90.0f) << where;
                EXPECT_EQ(h.endRotationY, 89.0f) << where;
                EXPECT_TRUE(h.duration >= 2.0f && h.duration <= 4.0f) << where;
                EXPECT_TRUE(h.delay >= 1.0f && h.delay <= 3.0f) << where;
                break;
        }
        if (h.kind != MovingHazardKind::Swinging) {
            if (levelIndex < t.ease) {
                EXPECT_EQ(h.ease, engine::Ease::Linear) << where << ": eased below its level";
            } else if (h.ease != engine::Ease::Linear) {
                ++easedMovers;
            }
        }
    }
}

TEST(LevelHazards, PlacementRulesHoldOverManySeedsAndLevels) {
    const Thresholds t = ThresholdsOf(GameData());
    const std::vector<int> levels = LevelsAroundThresholds(t);
    std::map<std::pair<int, MovingHazardKind>, int> kinds;
    int easedMovers = 0;
    int levelsWithHazards = 0;
    for (int levelIndex : levels) {
        // The first layout is the one the game makes when it starts; the others are
        // rebuilds of the same scene.
        GameRun run(levelIndex, 1);
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            if (seed > 1) run.Rebuild(seed);
            const app::GameWorld& w = *run.world;
            ASSERT_EQ(w.levelManager->CurrentLevelIndex(), levelIndex);

            // The records describe the very objects out on the track.
            const auto& objects = w.hazards->MovingObstacles();
            const auto& placements = w.hazards->Placements();
            ASSERT_EQ(objects.size(), placements.size());
            for (std::size_t i = 0; i < objects.size(); ++i) {
                const MovingHazardPlacement& h = placements[i];
                EXPECT_TRUE(objects[i]->ActiveInHierarchy());
                EXPECT_EQ(objects[i]->Tag(), h.kind == MovingHazardKind::Swinging
                                                 ? "RotatingObstacle"
                                                 : "MovingObstacle");
                EXPECT_FLOAT_EQ(objects[i]->GetTransform().Position().z,
                                static_cast<float>(h.startIndex + h.row));
                if (h.kind == MovingHazardKind::Across) {
                    EXPECT_FLOAT_EQ(objects[i]->GetTransform().LocalScale().x, 0.5f);
                }
            }

            for (const FilledLevel& level : LevelsOf(w)) {
                if (!level.hazards.empty()) ++levelsWithHazards;
                CheckLevel(levelIndex, seed, t, level, kinds, easedMovers);
            }
            if (HasFatalFailure()) return;
        }
    }

    // The rules above were really put to the test: every kind turned up past its level.
    const int top = levels.back();
    EXPECT_GT(levelsWithHazards, 40);
    EXPECT_GT((kinds[{top, MovingHazardKind::Single}]), 0);
    EXPECT_GT((kinds[{top, MovingHazardKind::Across}]), 0);
    EXPECT_GT((kinds[{top, MovingHazardKind::Swinging}]), 0);
    EXPECT_GT(easedMovers, 0);
}

// ---- The dump itself ----

// Just enough of a JSON reader for the dump: objects, arrays, strings, numbers, flags.
struct JsonValue {
    using Object = std::map<std::string, JsonValue>;
    using Array = std::vector<JsonValue>;
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> v;

    bool Has(const std::string& key) const {
        const Object* o = std::get_if<Object>(&v);
        return o && o->count(key) > 0;
    }
    const JsonValue& operator[](const std::string& key) const {
        return std::get<Object>(v).at(key);
    }
    const JsonValue& operator[](std::size_t i) const { return std::get<Array>(v).at(i); }
    const Array& Items() const { return std::get<Array>(v); }
    double Number() const { return std::get<double>(v); }
    int Int() const { return static_cast<int>(std::lround(std::get<double>(v))); }
    const std::string& Text() const { return std::get<std::string>(v); }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(v); }
};

class JsonReader {
public:
    explicit JsonReader(const std::string& text) : _s(text) {}

    // The document, or false (with the offset) if the text is not one JSON value.
    bool Read(JsonValue& out) {
        if (!Value(out)) return false;
        Skip();
        return _i == _s.size();
    }
    std::size_t Offset() const { return _i; }

private:
    void Skip() {
        while (_i < _s.size() && std::isspace(static_cast<unsigned char>(_s[_i]))) ++_i;
    }
    bool Eat(char c) {
        Skip();
        if (_i < _s.size() && _s[_i] == c) {
            ++_i;
            return true;
        }
        return false;
    }
    bool String(std::string& out) {
        if (!Eat('"')) return false;
        while (_i < _s.size() && _s[_i] != '"') {
            char c = _s[_i++];
            if (c == '\\') {
                if (_i >= _s.size()) return false;
                const char e = _s[_i++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                if (e == 'u') {
                    if (_i + 4 > _s.size()) return false;
                    c = static_cast<char>(std::stoi(_s.substr(_i, 4), nullptr, 16));
                    _i += 4;
                }
            }
            out += c;
        }
        return Eat('"');
    }
    bool Value(JsonValue& out) {
        Skip();
        if (_i >= _s.size()) return false;
        const char c = _s[_i];
        if (c == '{') {
            ++_i;
            JsonValue::Object o;
            if (!Eat('}')) {
                do {
                    std::string key;
                    JsonValue item;
                    if (!String(key) || !Eat(':') || !Value(item)) return false;
                    o.emplace(std::move(key), std::move(item));
                } while (Eat(','));
                if (!Eat('}')) return false;
            }
            out.v = std::move(o);
            return true;
        }
        if (c == '[') {
            ++_i;
            JsonValue::Array a;
            if (!Eat(']')) {
                do {
                    JsonValue item;
                    if (!Value(item)) return false;
                    a.push_back(std::move(item));
                } while (Eat(','));
                if (!Eat(']')) return false;
            }
            out.v = std::move(a);
            return true;
        }
        if (c == '"') {
            std::string text;
            if (!String(text)) return false;
            out.v = std::move(text);
            return true;
        }
        for (const auto& [word, value] :
             {std::pair{"true", JsonValue{true}}, std::pair{"false", JsonValue{false}},
              std::pair{"null", JsonValue{nullptr}}}) {
            const std::string w = word;
            if (_s.compare(_i, w.size(), w) == 0) {
                _i += w.size();
                out = value;
                return true;
            }
        }
        const char* begin = _s.c_str() + _i;
        char* end = nullptr;
        const double number = std::strtod(begin, &end);
        if (end == begin) return false;
        _i += static_cast<std::size_t>(end - begin);
        out.v = number;
        return true;
    }

    const std::string& _s;
    std::size_t _i = 0;
};

JsonValue Parse(const std::string& text) {
    JsonValue doc;
    JsonReader reader(text);
    EXPECT_TRUE(reader.Read(doc)) << "not JSON near offset " << reader.Offset() << ": "
                                  << text.substr(0, 400);
    return doc;
}

// The parts of one level of the dump that must agree with what the game holds.
void ExpectLevelMatches(const JsonValue& dumped, const game::LevelData& data,
                        const std::vector<int>& safePath, int firstRow,
                        const std::vector<MovingHazardPlacement>& hazards, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dumped["startRow"].Int(), firstRow);
    EXPECT_EQ(dumped["duration"].Int(), data.GetTotalDuration());
    EXPECT_EQ(dumped["movingHazardRowCount"].Int(), data.GetMovingHazardRowCount());
    ASSERT_EQ(dumped["intervals"].Items().size(), data.GetIntervals().size());
    // The stretch lengths come out exactly, so the rows can be worked out from them again
    // as the level was laid out: each stretch ends at the running start + its length in
    // rows, truncated.
    float end = static_cast<float>(firstRow);
    for (std::size_t i = 0; i < data.GetIntervals().size(); ++i) {
        const float interval = static_cast<float>(dumped["intervals"][i].Number());
        EXPECT_EQ(interval, data.GetIntervals()[i]) << "interval " << i;
        end += interval * static_cast<float>(GameData().Int("ball._maxSpeed"));
    }
    ASSERT_EQ(dumped["safePath"].Items().size(), safePath.size());
    if (!data.GetIntervals().empty()) {
        EXPECT_EQ(static_cast<std::size_t>(static_cast<int>(std::trunc(end)) - firstRow), safePath.size());
    }
    ASSERT_EQ(dumped["hazards"].Items().size(), hazards.size());
    for (std::size_t i = 0; i < hazards.size(); ++i) {
        const JsonValue& d = dumped["hazards"][i];
        const MovingHazardPlacement& h = hazards[i];
        EXPECT_EQ(d["kind"].Text(), KindName(h.kind));
        EXPECT_EQ(d["worldRow"].Int(), h.startIndex + h.row);
        EXPECT_EQ(d["row"].Int(), h.startIndex + h.row - firstRow);
        EXPECT_EQ(d["placementRow"].Int(), h.row);
        EXPECT_NEAR(d["x"].Number(), h.x, 1e-5);
        EXPECT_EQ(d["column"].Int(), static_cast<int>(std::lround(h.x + 3.5f)));
        EXPECT_EQ(d["groupIndex"].Int(), h.groupIndex);
        EXPECT_EQ(d["groupSize"].Int(), h.groupSize);
        const JsonValue& m = d["motion"];
        EXPECT_NEAR(m["duration"].Number(), h.duration, 1e-4);
        EXPECT_NEAR(m["delay"].Number(), h.delay, 1e-4);
        EXPECT_EQ(m["ease"].Text(), engine::EaseName(h.ease));
        if (h.kind == MovingHazardKind::Swinging) {
            EXPECT_NEAR(m["endRotationY"].Number(), h.endRotationY, 1e-4);
            EXPECT_NEAR(m["startRotationY"].Number(), h.startRotationY, 1e-4);
            EXPECT_FALSE(m.Has("endX"));
        } else {
            EXPECT_NEAR(m["endX"].Number(), h.endX, 1e-4);
            EXPECT_FALSE(m.Has("endRotationY"));
        }
    }
}

TEST(LevelDump, ListsEachLevelsParametersAndHazardsBeforeAndAfterASwap) {
    GameRun run(60, 11);
    app::GameWorld& w = *run.world;
    game::LevelGenerator& g = *w.generator;
    const std::vector<FilledLevel> before = LevelsOf(w);
    ASSERT_FALSE(before[0].hazards.empty());
    ASSERT_FALSE(before[1].hazards.empty());
    // All hazards out belong to one of the two levels.
    EXPECT_EQ(before[0].hazards.size() + before[1].hazards.size(), w.hazards->Placements().size());

    const JsonValue dump = Parse(app::DumpLevel(w));
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(dump["levelIndex"].Int(), 60);
    ExpectLevelMatches(dump["current"], *g.CurrentLevelData(), g.SafePath(), 0, before[0].hazards,
                       "current");
    // The next level's rows start where the current level ends, one row before the start
    // index its hazards were placed from.
    EXPECT_EQ(dump["next"]["startRow"].Int(), g.LevelEndIndex());
    ExpectLevelMatches(dump["next"], *g.NextLevelData(), g.NextSafePath(),
                       g.NextLevelStartIndex() - 1, before[1].hazards, "next");

    // The level behind the finish line becomes the current one: its hazards stay, the
    // old level's go back to the pool, and a new next level gets its own.
    const int secondLevelStart = g.NextLevelStartIndex();
    const std::vector<float> secondIntervals = g.NextLevelData()->GetIntervals();
    g.SwapLevels(w.levelManager->GetNextLevelData());
    ASSERT_EQ(w.hazards->MovingObstacles().size(), w.hazards->Placements().size());
    for (std::size_t i = 0; i < w.hazards->Placements().size(); ++i) {
        const MovingHazardPlacement& h = w.hazards->Placements()[i];
        EXPECT_GE(h.startIndex, secondLevelStart);
        EXPECT_FLOAT_EQ(w.hazards->MovingObstacles()[i]->GetTransform().Position().z,
                        static_cast<float>(h.startIndex + h.row));
    }
    EXPECT_EQ(g.CurrentLevelData()->GetIntervals(), secondIntervals);

    std::vector<MovingHazardPlacement> current, next;
    for (const MovingHazardPlacement& h : w.hazards->Placements())
        (h.startIndex == g.NextLevelStartIndex() ? next : current).push_back(h);
    EXPECT_EQ(current.size(), before[1].hazards.size());
    const JsonValue swapped = Parse(app::DumpLevel(w));
    ASSERT_FALSE(::testing::Test::HasFailure());
    ExpectLevelMatches(swapped["current"], *g.CurrentLevelData(), g.SafePath(), g.LevelStartIndex(),
                       current, "current after the swap");
    ExpectLevelMatches(swapped["next"], *g.NextLevelData(), g.NextSafePath(),
                       g.NextLevelStartIndex() - 1, next, "next after the swap");
}

// ---- The program's --dump-level, from outside ----

using testing_support::ProgramRun;
using testing_support::RunProgram;

class DumpLevelProgram : public ::testing::Test {
protected:
    void SetUp() override {
        _dataDir = std::filesystem::temp_directory_path() /
                   ("brickroll-dump-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(_dataDir); }

    ProgramRun Dump(int level, int seed) {
        return RunProgram({BRICKROLL_BINARY_DIR "/brickroll", "--headless", "--dump-level",
                           std::to_string(level), "--seed", std::to_string(seed), "--data-dir",
                           _dataDir.string(), "--config", BRICKROLL_SOURCE_DIR "/data/scene.toml"});
    }

    std::filesystem::path _dataDir;
};

TEST_F(DumpLevelProgram, PrintsBothLevelsWithTheirHazardLists) {
    const ProgramRun run = Dump(3, 7);
    ASSERT_EQ(run.exitCode, 0) << "127: no program at " BRICKROLL_BINARY_DIR "/brickroll\n"
                               << run.out.substr(0, 400);
    const JsonValue dump = Parse(run.out);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(dump["levelIndex"].Int(), 3);
    for (const char* name : {"current", "next"}) {
        SCOPED_TRACE(name);
        const JsonValue& level = dump[name];
        // The stretches cover the level's length; the last one may overshoot.
        double total = 0.0;
        for (const JsonValue& t : level["intervals"].Items()) total += t.Number();
        EXPECT_GE(level["duration"].Int(), 1);
        EXPECT_GE(total + 1e-4, level["duration"].Number());
        ASSERT_TRUE(level.Has("hazards"));
        // An early level has no hazard rows, and so no hazards.
        if (level["movingHazardRowCount"].Int() == 0) {
            EXPECT_TRUE(level["hazards"].Items().empty());
        }
    }

    // The same seed lays out the same levels.
    EXPECT_EQ(Dump(3, 7).out, run.out);
}

TEST_F(DumpLevelProgram, AHardLevelListsHazardsWithPlaceAndMotion) {
    const ProgramRun run = Dump(60, 7);
    ASSERT_EQ(run.exitCode, 0) << "127: no program at " BRICKROLL_BINARY_DIR "/brickroll\n"
                               << run.out.substr(0, 400);
    const JsonValue dump = Parse(run.out);
    ASSERT_FALSE(HasFailure());
    const std::set<std::string> kinds{"single", "across", "swinging"};
    const std::set<std::string> eases{"Linear",    "InSine",     "OutSine",
                                      "OutBounce", "InOutCubic", "InBack"};
    int listed = 0;
    for (const char* name : {"current", "next"}) {
        SCOPED_TRACE(name);
        const JsonValue& level = dump[name];
        EXPECT_GT(level["movingHazardRowCount"].Int(), 0);
        const int firstRow = level["startRow"].Int();
        const int pathCount = static_cast<int>(level["safePath"].Items().size());
        for (const JsonValue& h : level["hazards"].Items()) {
            ++listed;
            EXPECT_EQ(kinds.count(h["kind"].Text()), 1u) << h["kind"].Text();
            EXPECT_EQ(h["worldRow"].Int() - firstRow, h["row"].Int());
            EXPECT_TRUE(h["row"].Int() >= 0 && h["row"].Int() <= pathCount + 1) << h["row"].Int();
            EXPECT_TRUE(h["column"].Int() >= 0 && h["column"].Int() < 8);
            const JsonValue& m = h["motion"];
            EXPECT_GT(m["duration"].Number(), 0.0);
            EXPECT_GE(m["delay"].Number(), 0.0);
            EXPECT_EQ(eases.count(m["ease"].Text()), 1u) << m["ease"].Text();
            EXPECT_TRUE(h["kind"].Text() == "swinging" ? m.Has("endRotationY") : m.Has("endX"));
        }
    }
    EXPECT_GT(listed, 0);
}

}  // namespace
