// SPDX-License-Identifier: MIT
// The program run headless from an input script, seen only through the analytics log and
// the preferences it leaves in its data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AssembledGame.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AssembledGame;

// ---- Reading the log ----

// One JSON line of the analytics log: a flat object of strings, numbers and flags.
struct LogLine {
    std::map<std::string, std::string> fields;  // strings unquoted, numbers and flags as written
    std::string raw;

    bool Has(const std::string& key) const { return fields.count(key) != 0; }
    std::string Text(const std::string& key) const {
        const auto it = fields.find(key);
        return it == fields.end() ? std::string("<missing " + key + ">") : it->second;
    }
    double Number(const std::string& key) const { return std::strtod(Text(key).c_str(), nullptr); }
};

// Reads a flat JSON object; false if the text is not one.
bool ParseLine(const std::string& text, LogLine& out) {
    out = LogLine{};
    out.raw = text;
    std::size_t i = 0;
    const auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    const auto string = [&](std::string& s) {
        if (i >= text.size() || text[i] != '"') return false;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\') {
                if (++i >= text.size()) return false;
                const char e = text[i];
                s += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            } else {
                s += text[i];
            }
        }
        if (i >= text.size()) return false;
        ++i;
        return true;
    };
    skip();
    if (i >= text.size() || text[i++] != '{') return false;
    while (true) {
        skip();
        std::string key;
        if (!string(key)) return false;
        skip();
        if (i >= text.size() || text[i++] != ':') return false;
        skip();
        std::string value;
        if (i < text.size() && text[i] == '"') {
            if (!string(value)) return false;
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ' ')
                value += text[i++];
            if (value.empty()) return false;
        }
        out.fields[key] = value;
        skip();
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (i < text.size() && text[i] == '}') return true;
        return false;
    }
}

// ---- Running the program ----

// Runs the program with `args` (no shell between) and returns its exit code, or -1 if
// it did not end normally.
int RunProgram(const std::vector<std::string>& args) { return testing_support::RunProgram(args).exitCode; }

// ---- The scripted run ----

// A script that wins the first level, goes on into the second and dies there, then sends
// the game to the background. The presses and releases come from playing the same seed
// here first: the program, with the same seed, the same fixed frames and no videos,
// plays the same game frame for frame.
struct ScriptedRun {
    std::uint32_t seed = 0;
    std::vector<app::ScriptCommand> commands;
    double pauseAt = 0.0;
};

bool PlanRun(std::uint32_t seed, ScriptedRun& run) {
    app::AdsSetting noVideos;
    noVideos.mode = app::AdsSetting::Mode::Never;
    engine::Prefs prefs{fs::path{}};
    AssembledGame game(prefs, noVideos, seed);
    run = ScriptedRun{};
    run.seed = seed;
    const auto record = [&](app::ScriptAction action, std::string target = {}) {
        run.commands.push_back(app::ScriptCommand{game.Now(), action, std::move(target)});
    };
    game.OnInput([&](app::ScriptAction action) { record(action); });
    const auto tap = [&](const char* name) {
        record(app::ScriptAction::Tap, name);
        return game.Tap(name);
    };

    game.Launch();
    game.Simulate(0.5f);
    if (!tap("PrivacyOkButton") || !tap("StartButton")) return false;
    game.Simulate(0.3f);
    game.Steer(true);
    if (!game.RunUntil([&] { return game.levelUps == 1 || game.deaths > 0; }, 60.0f) ||
        game.deaths > 0)
        return false;
    game.Steer(false);
    game.Simulate(0.5f);
    if (!tap("NextLevelButton")) return false;
    game.Simulate(0.6f);
    // Held straight on, the ball meets the black brick at the end of the first stretch.
    game.Press();
    if (!game.RunUntil([&] { return game.gameOvers == 1 || game.levelUps > 1; }, 30.0f) ||
        game.levelUps > 1)
        return false;
    game.Release();
    game.Simulate(0.5f);
    run.pauseAt = game.Now();
    return game.finalDeaths == 1;
}

std::string ScriptText(const ScriptedRun& run) {
    std::ostringstream out;
    char time[40];
    for (const app::ScriptCommand& c : run.commands) out << app::FormatScriptCommand(c) << '\n';
    std::snprintf(time, sizeof time, "%.17g", run.pauseAt);
    out << time << " pause\n";
    return out.str();
}

class AnalyticsRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (fs::path(::testing::TempDir()) / "brickroll-analytics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    std::vector<LogLine> ReadLog() const {
        std::vector<LogLine> lines;
        std::ifstream in(dataDir / "analytics.jsonl");
        std::string text;
        while (std::getline(in, text)) {
            LogLine line;
            EXPECT_TRUE(ParseLine(text, line)) << "not a JSON object: " << text;
            lines.push_back(line);
        }
        return lines;
    }

    fs::path dataDir;
};

// What a line is about, for comparing the order of the reports.
std::string Kind(const LogLine& l) {
    std::string k = l.Text("sdk") + " " + l.Text("op");
    if (l.Has("status")) k += " " + l.Text("status") + " " + l.Text("name");
    if (l.Has("location")) k += " " + l.Text("location");
    if (l.Has("level")) k += " " + l.Text("level");
    if (l.Has("event")) k += " " + l.Text("event");
    return k;
}

TEST_F(AnalyticsRun, AWinAFailAndAPauseReachTheLogWithTheirLevelsDurationsAndSession) {
    const fs::path program = BRICKROLL_BINARY_DIR "/brickroll";
    ASSERT_TRUE(fs::exists(program)) << program << " is not built";

    ScriptedRun run;
    bool planned = false;
    for (std::uint32_t seed = 1; seed <= 8 && !planned; ++seed) planned = PlanRun(seed, run);
    ASSERT_TRUE(planned) << "no seed gave a win, then a death on the next level";
    const fs::path script = dataDir / "script.txt";
    std::ofstream(script) << ScriptText(run);

    char seconds[40];
    std::snprintf(seconds, sizeof seconds, "%.3f", run.pauseAt + 0.5);
    ASSERT_EQ(
        RunProgram({program.string(), "--headless", "--seed", std::to_string(run.seed), "--input",
                    script.string(), "--data-dir", dataDir.string(), "--seconds", seconds, "--ads",
                    "never", "--config", BRICKROLL_SOURCE_DIR "/data/scene.toml"}),
        0);

    const std::vector<LogLine> lines = ReadLog();
    std::vector<std::string> kinds;
    for (const LogLine& l : lines) kinds.push_back(Kind(l));
    ASSERT_EQ(kinds, (std::vector<std::string>{
                         "A initialise",
                         "B startProgression Level_1",
                         "A progression start Level_1",
                         "B endProgression Level_1",
                         "A progression complete Level_1",
                         "B levelUp 2",
                         "B startProgression Level_2",
                         "A progression start Level_2",
                         "B endProgression Level_2",
                         "A progression fail Level_2",
                         "A design Session_1:30",
                     }))
        << "script:\n"
        << ScriptText(run);

    // The records of B: the 0-based index as difficulty, the level name as source, and the
    // attempt's whole seconds of game time at its end (the real time between the lines,
    // less at most the half second the game takes to speed up or slow down).
    const auto checkRecord = [&](const LogLine& start, const LogLine& end, int index,
                                 bool success, double atLeast) {
        SCOPED_TRACE(end.raw);
        const std::string name = "Level_" + std::to_string(index + 1);
        for (const LogLine* l : {&start, &end}) {
            EXPECT_EQ(l->Text("difficulty"), std::to_string(index));
            EXPECT_EQ(l->Text("source"), name);
        }
        EXPECT_EQ(start.Text("success"), "false");
        EXPECT_EQ(start.Text("duration"), "0");
        EXPECT_EQ(end.Text("success"), success ? "true" : "false");
        const double real = end.Number("t") - start.Number("t");
        const double duration = end.Number("duration");
        EXPECT_EQ(duration, std::floor(duration));
        EXPECT_GE(duration, std::floor(real - 0.5));
        EXPECT_LE(duration, std::floor(real + 0.02));
        EXPECT_GE(duration, atLeast);
    };
    // A win takes at least the first level's 3 seconds; a death at least the 1.5 s
    // between the final death and the game-over screen, plus the roll into the brick.
    checkRecord(lines[1], lines[3], 0, true, 3.0);
    checkRecord(lines[6], lines[8], 1, false, 2.0);

    // What the program left in its data folder for the next launch.
    engine::Prefs prefs(dataDir / "prefs.toml");
    EXPECT_EQ(prefs.GetInt("SessionIndex", 1), 2);
    EXPECT_EQ(prefs.GetInt("CurrenLevelKey", 0), 1);
}

// Only going to the background is an app session: the pause screen (Esc) and quitting are not.
TEST_F(AnalyticsRun, OnlyLeavingTheAppReportsASession) {
    const fs::path program = BRICKROLL_BINARY_DIR "/brickroll";
    ASSERT_TRUE(fs::exists(program)) << program << " is not built";
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> sessions;
        int sessionIndex;
    };
    const Case cases[] = {
        {"two pauses by Esc, then the run quits", "1 key Escape\n1.5 key Escape\n3 key Escape\n3.5 key Escape\n", {}, 1},
        {"the app left from the pause screen", "1 key Escape\n2 pause\n2.5 resume\n3 key Escape\n",
         {"Session_1:30"}, 2},
        {"the app left twice", "1 pause\n1.5 resume\n2 key Escape\n3 pause\n4 resume\n4.5 key Escape\n",
         {"Session_1:30", "Session_2:30"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(dataDir / "analytics.jsonl", ec);
        fs::remove(dataDir / "prefs.toml", ec);
        const fs::path script = dataDir / "script.txt";
        std::ofstream(script) << c.script;
        ASSERT_EQ(RunProgram({program.string(), "--headless", "--seed", "3", "--input", script.string(),
                              "--data-dir", dataDir.string(), "--seconds", "6", "--ads", "never", "--config",
                              BRICKROLL_SOURCE_DIR "/data/scene.toml"}),
                  0);
        std::vector<std::string> sessions;
        for (const LogLine& l : ReadLog())
            if (l.Text("event").rfind("Session_", 0) == 0) sessions.push_back(l.Text("event"));
        EXPECT_EQ(sessions, c.sessions);
        engine::Prefs prefs(dataDir / "prefs.toml");
        EXPECT_EQ(prefs.GetInt("SessionIndex", 1), c.sessionIndex);
    }
}

}  // namespace
