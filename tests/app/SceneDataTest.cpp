// SPDX-License-Identifier: MIT
// The shipped scene data loads, and damaged copies of it are refused with one message.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/SceneData.h"

namespace {

// Hands back the raw TOML text, so the damage test can edit it before parsing. The path starts at
// the source directory fixed at build time, so the working directory doesn't matter. If the file
// can't be opened the result is an empty string, and the Replace calls then fail on their missing
// patterns.
std::string ShippedText() {
    std::ifstream in(std::string(BRICKROLL_SOURCE_DIR) + "/data/scene.toml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parsing and reading share one try block, so a syntax error and a bad value come back the same
// way, as the text of the DataError. Any other exception type passes through and fails the calling
// test.
std::string ErrorFor(const std::string& text) {
    try {
        app::SceneData data;
        // The name given here has to match the one the cut-off case expects in front of "line" in
        // its message.
        app::ReadSceneData(app::ParseDataText(text, "data/scene.toml"), data);
    } catch (const app::DataError& e) {
        return e.what();
    }
    // An empty result means the text was accepted; a case that expects an error then fails,
    // because its fragment can't be found in it.
    return "";
}

// Works on its own copy, so each case starts from the undamaged text. Only the first match
// changes: a pattern must be specific enough to hit the intended key first.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The expectation above doesn't stop the function, and replacing at npos would throw
    // std::out_of_range.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SceneData, TheShippedFileLoadsWithEveryPoolKeyAndShape) {
    const app::SceneData data = app::LoadSceneData(std::string(BRICKROLL_SOURCE_DIR) + "/data/scene.toml");
    EXPECT_GE(data.blockGroups.size(), 3u);
    EXPECT_GE(data.themeColors.size(), 5u);
    for (const std::string& key : app::kRequiredPoolKeys) EXPECT_TRUE(data.pool.count(key)) << key;
    EXPECT_TRUE(data.pool.count("Wall"));
    // The designed values below pin this key as well, so a deliberate change has to touch both
    // tests.
    EXPECT_EQ(data.Int("generator._maxCreatedRowCount"), 10);
}

// Relative luminance of an sRGB colour (channels 0..1), and the contrast of two colours:
// 1 for the same colour, 21 for black on white. Three to one reads at a glance.
double Luminance(const glm::vec4& c) {
    // Undoes the sRGB curve, which is linear near black and a power above it. Channel 119/255 =
    // 0.467 becomes about 0.184, which against white gives 1.05 / 0.234 = 4.48.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white yields 1 and a grey yields its own linear channel value.
    // Alpha plays no part.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const glm::vec4& a, const glm::vec4& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant. The 0.05
    // keeps black from dividing by zero and sets the top of the range: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SceneData, ContrastFollowsTheLuminanceOfTheColours) {
    EXPECT_NEAR(Contrast(glm::vec4(0, 0, 0, 1), glm::vec4(1, 1, 1, 1)), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(glm::vec4(0.5f, 0.2f, 0.9f, 1), glm::vec4(0.5f, 0.2f, 0.9f, 1)), 1.0, 1e-9);
    // Mid grey (#777) on white is the classic 4.48 : 1.
    EXPECT_NEAR(Contrast(glm::vec4(glm::vec3(119.0f / 255.0f), 1), glm::vec4(1)), 4.48, 0.01);
}

// The ball, in its normal and its fever colour, stands out on every wall colour: by its
// own colour, or else by the dark rim drawn around it.
TEST(SceneData, TheBallStandsOutOnEveryWallColourInAndOutOfFever) {
    const app::SceneData data = app::LoadSceneData(std::string(BRICKROLL_SOURCE_DIR) + "/data/scene.toml");
    const glm::vec4 rim = data.Color("look.ballOutline");
    // Contrast ignores alpha, so its figure for the rim holds only if the rim is fully opaque.
    EXPECT_EQ(rim.a, 1.0f);
    const std::pair<const char*, glm::vec4> balls[] = {{"normal", data.Color("look.ball")},
                                                       {"fever", data.Color("ball._feverColor")}};
    for (const glm::ivec4& wall8 : data.themeColors) {
        // Wall colours are stored as integers from 0 to 255, while Luminance expects channels from
        // 0 to 1.
        const glm::vec4 wall = glm::vec4(wall8) / 255.0f;
        for (const auto& [state, ball] : balls) {
            SCOPED_TRACE(std::string(state) + " ball on wall " + std::to_string(wall8.r) + "," + std::to_string(wall8.g) +
                         "," + std::to_string(wall8.b));
            // One of the two contrasts is enough. A white ball manages alone up to a wall
            // luminance of 0.30, since 1.05 / 0.35 = 3; on lighter walls the rim has to carry it.
            EXPECT_GE(std::max(Contrast(ball, wall), Contrast(rim, wall)), 3.0);
        }
    }
}

// The game's designed values. The scene data may tune what the game leaves open, but
// these are the game as designed: a change here is a change of the game, made on purpose.
TEST(SceneData, TheShippedFileCarriesTheDesignedValues) {
    const app::SceneData data = app::LoadSceneData(std::string(BRICKROLL_SOURCE_DIR) + "/data/scene.toml");
    const std::pair<const char*, float> designed[] = {
        {"level._maxLevelCount", 150},
        {"level._minLevelDuration", 3},
        {"level._maxLevelDuration", 40},
        {"level._smallestIntervalDurationStart", 0.8f},
        {"level._smallestIntervalDurationEnd", 0.2f},
        {"level._largestIntervalDurationStart", 2.5f},
        {"level._largestIntervalDurationEnd", 0.8f},
        {"level._percentageOfSmallestIntervals", 0.2f},
        {"level._percentageOfLargestIntervals", 0.2f},
        {"level._maxPercentageOfMovingHazardRows", 0.25f},
        {"generator._maxCreatedRowCount", 10},
        {"generator._rowCountAfterPlayerToClear", 15},
        {"theme._rotationProbability", 0.2f},
        {"ball._feverSpeed", 10},
        {"ball.deltaScaleX", 0.2f},
        {"ball.deltaScaleZ", 0.1f},
        {"ball._scaleAnimDuration", 0.2f},
        {"ball._maxDyingDuration", 0.5f},
        {"ball.cubesInRow", 5},
        {"ball.cubeSize", 0.2f},
        {"ball.explosionForce", 50},
        {"ball.explosionRadius", 4},
        {"ball.explosionUpward", 0.4f},
        {"camera._smoothTime", 0.3f},
        {"camera._shakeMagnitude", 0.01f},
        // The scene's own threshold: above the camera's speed when it catches up with the ball.
        {"fever._particlePlayAfterVelocityZ", 10.5f},
        {"finishLine._rowCount", 2},
        {"finishLine._heightCount", 2},
        {"finishLine._lineCount", 13},
        {"finishLine._explosionForce", 13},
        {"finishLine._explosionRadius", 7},
        {"arrows._stepDuration", 0.5f},
        {"arrows._shift", 0.25f},
    };
    for (const auto& [key, value] : designed) EXPECT_FLOAT_EQ(data.Number(key), value) << key;
}

TEST(SceneData, DamagedCopiesGiveOneMessageNamingTheKey) {
    const std::string text = ShippedText();
    const std::pair<std::string, std::string> cases[][1] = {
        {{Replace(text, "_maxLevelCount = 150", "_maxLevelCount = 0"), "key 'level._maxLevelCount': expected an integer between 1 and 100000"}},
        {{Replace(text, "_blackBrickSpawnProbabilty = 0.08", "_blackBrickSpawnProbabilty = 1.5"), "key 'generator._blackBrickSpawnProbabilty'"}},
        {{Replace(text, "_minLevelDuration = 3", "_minLevelDuration = 50"), "key 'level._minLevelDuration': expected at most _maxLevelDuration"}},
        {{Replace(text, "Arrow = { size = 2560, expand = true }\n", ""), "key 'pool.Arrow': missing"}},
        {{Replace(text, "Wall = { size = 760, expand = true }\n", ""), "key 'pool.Wall': missing"}},
        {{Replace(text, "[scatter]", "[scatter]\nscatterPowerW = 1"), "key 'scatter.scatterPowerW': unknown key"}},
        {{Replace(text, "_minAngle = 12", "_minAngle = 40"), "key 'theme._minAngle': expected at most _maxAngle"}},
        {{Replace(text, "_fixedBlockIndex = -1", "_fixedBlockIndex = 7"), "key 'theme._fixedBlockIndex'"}},
        {{Replace(text, "ball = [255, 255, 255, 255]", "ball = [255, 255, 255]"), "key 'look.ball'"}},
        {{Replace(text, "nearFadeEnd = 3.0", "nearFadeEnd = 8.0"), "key 'look.nearFadeEnd': expected at most nearFadeStart"}},
        {{Replace(text, "minPixelRatio = 0.75", "minPixelRatio = 2.5"), "key 'look.minPixelRatio': expected at most maxPixelRatio"}},
        {{Replace(text, "seeThroughOpacity = 0.1", "seeThroughOpacity = 2"), "key 'look.seeThroughOpacity'"}},
        {{Replace(text, "_durationCurve = [[0.0, 0.0, 0.0, 0.6], [1.0, 1.0, 1.4, 0.0]]", "_durationCurve = [[0.0, 3.0]]"), "key 'level._durationCurve'"}},
        {{text.substr(0, text.size() / 2) + "\n[[[", "data/scene.toml: line"}},
        // A key the game reads no more says where its text goes now.
        {{Replace(text, "\ncontrolsHintMouse = ", "\ncontrolsHint = \"Hold to roll\"\ncontrolsHintMouse = "),
          "key 'screens.controlsHint': no longer read; the hint is in the words of the player's device: set controlsHintMouse"}},
        {{Replace(text, "tutorialControlsGamepad = ", "tutorialControlsGamepad = 3 #"),
          "key 'screens.tutorialControlsGamepad'"}},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorFor(c[0].first);
        EXPECT_NE(error.find(c[0].second), std::string::npos) << "expected: " << c[0].second << "\n got: " << error;
    }
}

}  // namespace
