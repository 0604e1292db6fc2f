// SPDX-License-Identifier: MIT
// Scene data and input scripts: good files read, bad ones named precisely.
#include <gtest/gtest.h>

#include "app/DataTable.h"
#include "app/InputScript.h"

namespace {

// Returns the message of the DataError thrown while parsing, reading or finishing, or an empty
// string if none was. Any other exception passes through and fails the calling test.
std::string ErrorOf(const std::string& text, const std::function<void(app::DataTable&)>& read) {
    try {
        app::DataTable t = app::ParseDataText(text, "data/scene.toml");
        read(t);
        // Finish is inside the try so that keys the callback left unread at the top level count as
        // errors too.
        t.Finish();
    } catch (const app::DataError& e) {
        return e.what();
    }
    return "";
}

TEST(DataTable, ReadsTypedValuesTablesAndCurves) {
    app::DataTable root = app::ParseDataText(R"(
        [ball]
        _maxSpeed = 8
        colour = [255, 128, 0, 255]
        [level]
        _levelDurationCurve = [[0, 20], [1, 60, 0.5, 0.5]]
        [[pool]]
        tag = "Obstacle"
        size = 40
    )", "scene.toml");
    // Tables are taken from the root by name and finished separately, so each one reports its own
    // leftover keys.
    app::DataTable ball = root.Table("ball");
    EXPECT_FLOAT_EQ(ball.Float("_maxSpeed", 1, 50), 8.0f);
    // Channels are written as 0 to 255 and read as 0 to 1, so 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(ball.Color("colour").g, 128.0f / 255.0f);
    ball.Finish();
    app::DataTable level = root.Table("level");
    // Curve keys here have two or four numbers; three are refused in a test below. The 1 and 600
    // bound the values, and at time 1 the curve gives the last key's value, 60.
    EXPECT_FLOAT_EQ(level.Curve("_levelDurationCurve", 1, 600).Evaluate(1.0f), 60.0f);
    auto pools = root.TableArray("pool", 1, 10);
    // An ASSERT, because indexing pools[0] below would be undefined on an empty list.
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0].String("tag"), "Obstacle");
    EXPECT_EQ(pools[0].Int("size", 0, 1000), 40);
    root.Finish();
}

struct BadCase {
    const char* text;
    const char* expectedInMessage;
};

TEST(DataTable, EveryProblemNamesTheFileTheKeyAndWhatWasExpected) {
    // The cases fail at different stages: "[ball" in the parser before the callback runs, "ball =
    // 3" in Table, the wrong type, the range and the missing key in Float, and the misspelt
    // _maxSped in ball.Finish, since nothing has read it.
    const BadCase cases[] = {
        {"[ball]\n_maxSpeed = \"fast\"\n", "key 'ball._maxSpeed': expected a number between 1 and 50, found the text \"fast\""},
        {"[ball]\n_maxSpeed = 500\n", "key 'ball._maxSpeed': expected a number between 1 and 50, found the integer 500"},
        {"[ball]\n", "key 'ball._maxSpeed': missing"},
        {"[ball]\n_maxSpeed = 5\n_maxSped = 5\n", "key 'ball._maxSped': unknown key"},
        {"[ball\n", "data/scene.toml: line 1"},
        {"ball = 3\n", "key 'ball': expected a table, found the integer 3"},
    };
    for (const BadCase& c : cases) {
        const std::string error = ErrorOf(c.text, [](app::DataTable& t) {
            app::DataTable ball = t.Table("ball");
            ball.Float("_maxSpeed", 1, 50);
            ball.Finish();
        });
        EXPECT_NE(error.find(c.expectedInMessage), std::string::npos) << "got: " << error;
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("data/scene.toml", 0), 0u) << error;
    }
}

TEST(DataTable, ColoursAndCurvesRejectMalformedValues) {
    // In turn: too few channels, one above 255, one below 0, and text in place of an array.
    const char* colours[] = {"c = [1, 2, 3]", "c = [1, 2, 3, 256]", "c = [1, 2, 3, -1]", "c = \"red\""};
    for (const char* text : colours)
        EXPECT_NE(ErrorOf(text, [](app::DataTable& t) { t.Color("c"); }).find("key 'c'"), std::string::npos) << text;
    // In turn: no keys, a key of one number, a key of three, the value 900 above the limit of 100,
    // a text time, and nan, which compares false against both limits and so needs care in a range
    // check.
    const char* curves[] = {"k = []", "k = [[0]]", "k = [[0, 1, 2]]", "k = [[0, 900]]", "k = [[\"a\", 1]]", "k = [[0, nan]]"};
    for (const char* text : curves)
        EXPECT_NE(ErrorOf(text, [](app::DataTable& t) { t.Curve("k", 0, 100); }).find("key 'k'"), std::string::npos)
            << text;
}

TEST(DataTable, AMissingFileIsReportedNotCrashed) {
    try {
        app::LoadDataFile("/nonexistent/scene.toml");
        // Reached only if the load did not throw.
        FAIL();
    } catch (const app::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/scene.toml"), std::string::npos);
    }
}

TEST(InputScript, ReadsTimedCommands) {
    std::vector<app::ScriptCommand> commands;
    std::string error;
    // Eight lines give six commands, because the comment and the blank line produce none; index 2
    // is therefore the release at 3.25.
    ASSERT_TRUE(app::ParseInputScript("# start\n0.5 tap StartButton\n1 press\n\n3.25 release\n4 pause\n5 resume\n6 quit\n",
                                      "run.txt", commands, error))
        << error;
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].action, app::ScriptAction::Tap);
    EXPECT_EQ(commands[0].target, "StartButton");
    EXPECT_DOUBLE_EQ(commands[2].seconds, 3.25);
    EXPECT_EQ(commands[2].action, app::ScriptAction::Release);
    EXPECT_EQ(commands[5].action, app::ScriptAction::Quit);
}

TEST(InputScript, EveryCommandWrittenOutReadsBackTheSame) {
    // The text must already be in the form FormatScriptCommand writes, with single spaces and no
    // comments, or the comparison fails. 4294967295 is the largest unsigned 32-bit number, and
    // 0.016666666666666666 is one sixtieth to double precision, so a loss of digits in either
    // would show.
    const char* text =
        "0 seed 4294967295\n0 screen 540 960\n0.016666666666666666 press 12.5 900\n0.5 release\n1 key Return\n"
        "1 keydown Space\n1.25 keyup Space\n2 button a\n2 buttondown dpup\n2 buttonup start\n3 tap StartButton\n"
        "4 pause\n5 resume\n6 quit\n";
    std::vector<app::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(app::ParseInputScript(text, "run.txt", commands, error)) << error;
    std::string written;
    for (const app::ScriptCommand& c : commands) written += app::FormatScriptCommand(c) + "\n";
    EXPECT_EQ(written, text);
    // The screen command keeps its width and height in the same field that press uses for its
    // place.
    EXPECT_EQ(commands[1].point, glm::vec2(540.0f, 960.0f));
    // The press was written with a place and the release without one; hasPoint is what tells them
    // apart.
    EXPECT_TRUE(commands[2].hasPoint);
    EXPECT_FALSE(commands[3].hasPoint);
    EXPECT_EQ(commands[5].key, engine::Key::Space);
    EXPECT_EQ(commands[8].key, engine::Key::PadUp);
}

TEST(InputScript, TimesAreReadInEveryDecimalForm) {
    // A digit is needed on only one side of the point, and the exponent may have either case and a
    // sign: 2.5E-1 is 2.5 times 0.1, or 0.25.
    const std::pair<const char*, double> cases[] = {{"2", 2.0}, {"0.25", 0.25}, {".5", 0.5}, {"3.", 3.0},
                                                    {"1e1", 10.0}, {"2.5E-1", 0.25}, {"1e+2", 100.0}};
    for (const auto& [word, seconds] : cases) {
        std::vector<app::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(app::ParseInputScript(std::string(word) + " press\n", "run.txt", commands, error)) << word << error;
        EXPECT_DOUBLE_EQ(commands.at(0).seconds, seconds) << word;
    }
}

TEST(InputScript, BadLinesAreReportedWithTheirLineNumber) {
    // Going backwards is an error but equal times are not, as the round-trip script above repeats
    // several. Signs, inf, nan and hexadecimal are refused although the C library's strtod would
    // take them, and 1e99 is refused although it is well formed.
    const std::pair<const char*, const char*> cases[] = {
        {"1 press\nsoon release\n", "run.txt:2: expected a time"},
        {"1 jump\n", "run.txt:1: expected press, release"},
        {"2 press\n1 release\n", "run.txt:2: times must not go backwards"},
        {"1 tap\n", "run.txt:1: 'tap' needs"},
        {"1 press now\n", "run.txt:1: 'press' takes no place or a place X Y"},
        {"1 release 10\n", "run.txt:1: 'release' takes no place or a place X Y"},
        {"1 key Return now\n", "run.txt:1: unexpected text"},
        {"1 key Enter\n", "run.txt:1: unknown key 'Enter'"},
        {"1 keydown a\n", "run.txt:1: unknown key 'a'"},
        {"1 button Space\n", "run.txt:1: unknown gamepad button 'Space'"},
        {"1 keyup\n", "run.txt:1: 'keyup' needs the name of a key"},
        {"0 screen 540\n", "run.txt:1: 'screen' needs a width and a height"},
        {"1 press\n2 seed 4\n", "run.txt:2: 'seed' must be the first command"},
        {"0 seed 1.5\n", "run.txt:1: 'seed' needs a whole number"},
        {"-1 press\n", "run.txt:1: expected a time"},
        {"inf press\n", "run.txt:1: expected a time"},
        {"nan press\n", "run.txt:1: expected a time"},
        {"0x10 press\n", "run.txt:1: expected a time"},
        {"+1 press\n", "run.txt:1: expected a time"},
        {"1e press\n", "run.txt:1: expected a time"},
        {". press\n", "run.txt:1: expected a time"},
        {"1.5.2 press\n", "run.txt:1: expected a time"},
        {"1e99 press\n", "run.txt:1: expected a time"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<app::ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(app::ParseInputScript(text, "run.txt", commands, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
        // A failure leaves no commands at all, even when an earlier line was good, as with "1
        // press" before "soon release".
        EXPECT_TRUE(commands.empty());
    }
}

}  // namespace
