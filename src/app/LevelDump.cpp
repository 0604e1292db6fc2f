// SPDX-License-Identifier: MIT
// Level dump: what the generator and the theme hold, written as JSON.
#include "app/LevelDump.h"

#include "app/Json.h"
#include "app/SceneAssembly.h"
#include "engine/render/Material.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/FinishLineWall.h"
#include "game/level/Grid.h"
#include "game/level/LevelGenerator.h"
#include "game/session/LevelManager.h"
#include "engine/SceneObject.h"

namespace app {

namespace {

void Level(Json& j, const game::Grid* grid, const std::vector<int>& safePath, const std::vector<int>& turningRows,
           int startRow, int startIndex, int endIndex) {
    j.BeginObject();
    j.Key("startRow").Value(startRow);
    j.Key("levelStartIndex").Value(startIndex);
    j.Key("levelEndIndex").Value(endIndex);
    j.Key("rows").BeginArray();
    if (grid) {
        for (int r = 0; r < grid->RowCount(); ++r) {
            std::string row;
            for (int c = 0; c < 8; ++c) row += grid->GetElementType(r, c) == game::BrickType::Black ? 'B' : 'W';
            j.Value(row);
        }
    }
    j.EndArray();
    j.Key("safePath").BeginArray();
    for (int lane : safePath) j.Value(lane);
    j.EndArray();
    j.Key("turningRows").BeginArray();
    for (int row : turningRows) j.Value(row);
    j.EndArray();
    j.EndObject();
}

void Color(Json& j, const engine::Material* m) {
    j.BeginArray();
    for (int i = 0; i < 4; ++i) j.Value(m ? static_cast<int>(m->Color()[i] * 255.0f + 0.5f) : 0);
    j.EndArray();
}

}  // namespace

std::string DumpLevel(const GameWorld& world) {
    const game::LevelGenerator& g = *world.generator;
    Json j;
    j.BeginObject();
    j.Key("levelIndex").Value(world.levelManager->CurrentLevelIndex());
    j.Key("rowPerSecond").Value(g.RowPerSecond());
    j.Key("current");
    Level(j, g.BrickGrid(), g.SafePath(), g.GetTurningRows(), g.LevelStartIndex(), g.LevelStartIndex(),
          g.LevelEndIndex());
    j.Key("next");
    Level(j, g.NextBrickGrid(), g.NextSafePath(), g.NextTurningRows(), g.NextLevelStartIndex(),
          g.NextLevelStartIndex(), g.NextLevelEndIndex());
    j.Key("finishLineZ").Value(world.finishLine->GetTransform().Position().z);
    const game::ThemeManager& t = *world.theme;
    j.Key("theme").BeginObject();
    j.Key("currentGroup").Value(t.CurrentBlockGroupIndex());
    j.Key("nextGroup").Value(t.NextBlockGroupIndex());
    j.Key("currentColor");
    Color(j, t.GetMaterial(true));
    j.Key("nextColor");
    Color(j, t.GetMaterial(false));
    j.Key("rotation").BeginObject();
    j.Key("active").Value(t.ShouldRotate());
    j.Key("angle").Value(static_cast<double>(t.CurrentAngle()));
    j.Key("period").Value(static_cast<double>(t.CurrentRowCount()));
    j.EndObject();
    j.EndObject();
    j.Key("hazards").BeginArray();
    j.EndArray();
    j.EndObject();
    return j.Text();
}

}  // namespace app
