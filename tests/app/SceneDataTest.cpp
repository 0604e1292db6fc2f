// SPDX-License-Identifier: MIT
// The shipped scene data loads, and damaged copies of it are refused with one message.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/SceneData.h"

namespace {

std::string ShippedText() {
    std::ifstream in(std::string(BRICKROLL_SOURCE_DIR) + "/data/scene.toml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ErrorFor(const std::string& text) {
    try {
        app::SceneData data;
        app::ReadSceneData(app::ParseDataText(text, "data/scene.toml"), data);
    } catch (const app::DataError& e) {
        return e.what();
    }
    return "";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SceneData, TheShippedFileLoadsWithEveryPoolKeyAndShape) {
    const app::SceneData data = app::LoadSceneData(std::string(BRICKROLL_SOURCE_DIR) + "/data/scene.toml");
    EXPECT_GE(data.blockGroups.size(), 3u);
    EXPECT_GE(data.themeColors.size(), 5u);
    for (const std::string& key : app::kRequiredPoolKeys) EXPECT_TRUE(data.pool.count(key)) << key;
    EXPECT_TRUE(data.pool.count("Wall"));
    EXPECT_EQ(data.Int("generator._maxCreatedRowCount"), 10);
}

TEST(SceneData, DamagedCopiesGiveOneMessageNamingTheKey) {
    const std::string text = ShippedText();
    const std::pair<std::string, std::string> cases[][1] = {
        {{Replace(text, "_maxLevelCount = 120", "_maxLevelCount = 0"), "key 'level._maxLevelCount': expected an integer between 1 and 100000"}},
        {{Replace(text, "_blackBrickSpawnProbabilty = 0.08", "_blackBrickSpawnProbabilty = 1.5"), "key 'generator._blackBrickSpawnProbabilty'"}},
        {{Replace(text, "_minLevelDuration = 7", "_minLevelDuration = 70"), "key 'level._minLevelDuration': expected at most _maxLevelDuration"}},
        {{Replace(text, "Arrow = { size = 120, expand = true }\n", ""), "key 'pool.Arrow': missing"}},
        {{Replace(text, "Wall = { size = 760, expand = true }\n", ""), "key 'pool.Wall': missing"}},
        {{Replace(text, "[scatter]", "[scatter]\nscatterPowerW = 1"), "key 'scatter.scatterPowerW': unknown key"}},
        {{Replace(text, "_minAngle = 12", "_minAngle = 40"), "key 'theme._minAngle': expected at most _maxAngle"}},
        {{Replace(text, "_fixedBlockIndex = -1", "_fixedBlockIndex = 7"), "key 'theme._fixedBlockIndex'"}},
        {{Replace(text, "ball = [255, 255, 255, 255]", "ball = [255, 255, 255]"), "key 'look.ball'"}},
        {{Replace(text, "_durationCurve = [[0.0, 0.0, 0.0, 0.6], [1.0, 1.0, 1.4, 0.0]]", "_durationCurve = [[0.0, 3.0]]"), "key 'level._durationCurve'"}},
        {{text.substr(0, text.size() / 2) + "\n[[[", "data/scene.toml: line"}},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorFor(c[0].first);
        EXPECT_NE(error.find(c[0].second), std::string::npos) << "expected: " << c[0].second << "\n got: " << error;
    }
}

}  // namespace
