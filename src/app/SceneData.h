// SPDX-License-Identifier: MIT
// Every value the scene sets, read and checked from data/scene.toml at start-up.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/DataTable.h"
#include "engine/Curve.h"

namespace app {

// One piece of a wall shape: which pooled brick, where in the cell, how big.
struct PieceData {
    std::string tag;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f};
};

// One wall shape (block group): its pieces, and whether it may carry a rotation wave.
struct BlockGroupData {
    std::string name;
    bool rotates = false;
    std::vector<PieceData> pieces;
};

// Copies made at start-up for one pool key, and whether more may be made later.
struct PoolEntryData {
    int size = 0;
    bool expand = true;
};

// The scene's data. Single values are looked up by "section.key" (the key as the
// component names its field); each is declared once, with its range, in SceneData.cpp,
// and the file must give exactly the declared keys.
class SceneData {
public:
    float Number(std::string_view key) const;
    int Int(std::string_view key) const { return static_cast<int>(Number(key)); }
    bool Flag(std::string_view key) const { return Number(key) != 0.0f; }
    glm::vec4 Color(std::string_view key) const;
    const std::string& Text(std::string_view key) const;
    const engine::Curve& CurveOf(std::string_view key) const;

    // Wall colours of the theme (0..255 channels), wall shapes and pool sizes.
    std::vector<glm::ivec4> themeColors;
    std::vector<BlockGroupData> blockGroups;
    std::map<std::string, PoolEntryData, std::less<>> pool;
    std::string file;

private:
    friend void ReadSceneData(DataTable root, SceneData& out);
    std::map<std::string, float, std::less<>> _numbers;
    std::map<std::string, glm::vec4, std::less<>> _colors;
    std::map<std::string, std::string, std::less<>> _texts;
    std::map<std::string, engine::Curve, std::less<>> _curves;
};

// Pool keys the game asks for besides the piece tags of the wall shapes.
extern const std::vector<std::string> kRequiredPoolKeys;

// Fills `out` from the root table of a scene data file; throws DataError with the file,
// the key and what was expected.
void ReadSceneData(DataTable root, SceneData& out);
// Reads and checks a scene data file.
SceneData LoadSceneData(const std::string& path);

}  // namespace app
