// SPDX-License-Identifier: MIT
// Level dump: what the generator and the theme hold, written as JSON.
#include "app/LevelDump.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/Json.h"
#include "app/SceneAssembly.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/FinishLineWall.h"
#include "game/level/Grid.h"
#include "game/level/LevelGenerator.h"
#include "game/session/LevelData.h"
#include "game/session/LevelManager.h"

namespace app {

namespace {

const char* KindName(game::MovingHazardKind kind) {
    switch (kind) {
        case game::MovingHazardKind::Single:
            return "single";
        case game::MovingHazardKind::Across:
            return "across";
        case game::MovingHazardKind::Swinging:
            return "swinging";
    }
    return "single";
}

void Hazard(Json& j, const game::MovingHazardPlacement& h, int baseRow) {
    const int worldRow = h.startIndex + h.row;
    j.BeginObject();
    j.Key("kind").Value(KindName(h.kind));
    // Row within the level's grid and safe path, and along the whole track.
    j.Key("row").Value(worldRow - baseRow);
    j.Key("worldRow").Value(worldRow);
    // The row the creator counted it at, from the start index it was given.
    j.Key("startIndex").Value(h.startIndex);
    j.Key("placementRow").Value(h.row);
    j.Key("column").Value(static_cast<int>(std::lround(h.x + 3.5f)));
    j.Key("x").Value(h.x);
    j.Key("groupIndex").Value(h.groupIndex);
    j.Key("groupSize").Value(h.groupSize);
    j.Key("motion").BeginObject();
    if (h.kind == game::MovingHazardKind::Swinging) {
        j.Key("startRotationY").Value(h.startRotationY);
        j.Key("endRotationY").Value(h.endRotationY);
    } else {
        j.Key("endX").Value(h.endX);
    }
    j.Key("duration").Value(h.duration);
    j.Key("delay").Value(h.delay);
    j.Key("ease").Value(engine::EaseName(h.ease));
    j.EndObject();
    j.EndObject();
}

struct LevelView {
    const game::Grid* grid;
    const std::vector<int>& safePath;
    const std::vector<int>& turningRows;
    const game::LevelData* data;
    int baseRow;     // world row of the level's row 0
    int startIndex;  // the generator's start index of the level
    int endIndex;    // and its end index, under whichever rule set them
};

void Level(Json& j, const LevelView& level, const std::vector<game::MovingHazardPlacement>& hazards,
           int nextHazardStartIndex, bool isNext) {
    j.BeginObject();
    j.Key("startRow").Value(level.baseRow);
    j.Key("levelStartIndex").Value(level.startIndex);
    j.Key("levelEndIndex").Value(level.endIndex);
    if (level.data) {
        j.Key("duration").Value(level.data->GetTotalDuration());
        j.Key("intervals").BeginArray();
        for (float t : level.data->GetIntervals()) j.Value(t);
        j.EndArray();
        j.Key("movingHazardRowCount").Value(level.data->GetMovingHazardRowCount());
    } else {
        j.Key("duration").Null();
        j.Key("intervals").BeginArray().EndArray();
        j.Key("movingHazardRowCount").Null();
    }
    j.Key("rows").BeginArray();
    if (level.grid) {
        for (int r = 0; r < level.grid->RowCount(); ++r) {
            std::string row;
            for (int c = 0; c < 8; ++c)
                row += level.grid->GetElementType(r, c) == game::BrickType::Black ? 'B' : 'W';
            j.Value(row);
        }
    }
    j.EndArray();
    j.Key("safePath").BeginArray();
    for (int lane : level.safePath) j.Value(lane);
    j.EndArray();
    j.Key("turningRows").BeginArray();
    for (int row : level.turningRows) j.Value(row);
    j.EndArray();
    // The next level's hazards are those placed from its start index; the rest still out
    // belong to the current level.
    j.Key("hazards").BeginArray();
    for (const game::MovingHazardPlacement& h : hazards)
        if ((h.startIndex == nextHazardStartIndex) == isNext) Hazard(j, h, level.baseRow);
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
    const std::vector<game::MovingHazardPlacement>& hazards = world.hazards->Placements();
    // The next level's rows start one before its start index; its hazards are placed from
    // the start index itself. A level that became current by a swap keeps the start index
    // its hazards were placed with, one past its first row.
    const int nextBase = g.NextLevelStartIndex() - 1;
    j.Key("current");
    Level(j,
          {g.BrickGrid(), g.SafePath(), g.GetTurningRows(), g.CurrentLevelData(),
           g.LevelStartIndex(), g.LevelStartIndex(), g.LevelEndIndex()},
          hazards, g.NextLevelStartIndex(), false);
    j.Key("next");
    Level(j,
          {g.NextBrickGrid(), g.NextSafePath(), g.NextTurningRows(), g.NextLevelData(), nextBase,
           g.NextLevelStartIndex(), g.NextLevelEndIndex()},
          hazards, g.NextLevelStartIndex(), true);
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
    j.Key("angle").Value(t.CurrentAngle());
    j.Key("period").Value(t.CurrentRowCount());
    j.EndObject();
    j.EndObject();
    j.EndObject();
    return j.Text();
}

}  // namespace app
