// SPDX-License-Identifier: MIT
// Lays out the current and the next level and streams their bricks around the ball.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "game/level/BrickType.h"
#include "game/level/Grid.h"
#include "game/session/LevelData.h"

namespace engine {
class BoxCollider;
}

namespace game {

class FinishLineWall;
class ForceArrowsDrawer;
class LevelData;
class LevelManager;
class MovingObstacleCreator;
class ObjectPool;
class PathLineDrawer;
class PlayerControl;
class ThemeManager;
class WallGroupFactory;

// The track is one endless strip of rows along +z. The level being played starts at world
// row 0 when it is generated; the next level lies right behind it so that the ball rolls
// on without a pause once the finish line is passed. Each level has a grid of cell types
// with a safe path through it (one lane per row, a new lane after every stretch, a black
// brick closing each stretch). Brick objects exist only from about 15 rows behind the ball
// to 10 rows ahead of it: each new row the ball enters knocks the rows entered apart,
// reports the level's progress, builds one row ahead and clears the walls of one row
// behind.
// Note: world row R has its centre at z = R; the ball's row is floor(z + 0.5).
class LevelGenerator : public engine::Component {
public:
    // Progress 0..1 of the current level: raised once in every frame in which the ball
    // entered a new row, and once with 0 when the levels are swapped.
    engine::Event<float> ProgressUpdatedEvent;

    // Chance (0..1) that a cell off the safe path is black.
    float _blackBrickSpawnProbabilty = 0.0f;
    // Parent of all bricks and path cells; its local x is the x of column 0.
    engine::SceneObject* _levelContainer = nullptr;
    // Source of every level object.
    ObjectPool* _objectPool = nullptr;
    // Places and clears the moving and rotating hazards.
    MovingObstacleCreator* _movingObstacleCreator = nullptr;
    // Builds the white walls.
    WallGroupFactory* _wallGroupFactory = nullptr;
    // The ball; its top speed is the number of rows per second of level time.
    PlayerControl* _playerControl = nullptr;
    // The finish line; it carries a FinishLineWall.
    engine::SceneObject* _finishLine = nullptr;
    // The finish line's collider (tagged "FinishLine"); the ball's contact switches it off.
    engine::BoxCollider* _finishLineCollider = nullptr;
    // Path lines of the current and the next level (they change roles at every swap).
    PathLineDrawer* _currentPathLineDrawer = nullptr;
    PathLineDrawer* _nextPathLineDrawer = nullptr;
    // Turn arrows of the current and the next level (they change roles at every swap).
    ForceArrowsDrawer* _currentForceArrowsDrawer = nullptr;
    ForceArrowsDrawer* _nextForceArrowsDrawer = nullptr;
    // The current level index, for the theme of the level built behind.
    LevelManager* _levelManager = nullptr;
    // Told when the rows of the next level start to be built.
    ThemeManager* _themeManager = nullptr;
    // Rows built ahead of the ball.
    int _maxCreatedRowCount = 10;
    // Rows behind the ball that keep their walls.
    int _rowCountAfterPlayerToClear = 15;

    // Takes the ball's top speed as the rows per second.
    void Wake() override;

    // Lays out the current level from world row 0 and the next level right behind it,
    // places their path lines, arrows and hazards and the finish line; the first rows of
    // bricks are built one frame later. Call ClearLevel first when rebuilding.
    void GenerateLevel(const LevelData& levelData, const LevelData& nextLevelData);
    // World x of the safe lane just ahead of depth positionZ. Any z before the level
    // gives the first lane.
    float GetLaneColumnByZ(float positionZ) const;
    // World row indices of the current level's turning rows (the last row of every
    // stretch but the last).
    const std::vector<int>& GetTurningRows() const { return _turningRowsInPath; }

    // The ball's world position, every frame while it takes input.
    void OnPlayerUpdate(const glm::vec3& playerPosition);
    // Removes both levels' objects, path lines, arrows and hazards.
    void ClearLevel();
    // The level behind the finish line becomes the current one and nextLevelData is laid
    // out behind it; raises ProgressUpdatedEvent once with 0.
    void SwapLevels(const LevelData& nextLevelData);

    // Read access for tools and tests.
    // Safe lane column per local row of the current and of the next level.
    const std::vector<int>& SafePath() const { return _safePath; }
    const std::vector<int>& NextSafePath() const { return _nextSafePath; }
    // Turning rows of the next level (world rows).
    const std::vector<int>& NextTurningRows() const { return _nextTurningRowsInPath; }
    // Grids of the current and the next level (nullptr before the first level).
    const Grid* BrickGrid() const { return _brickGrid.get(); }
    const Grid* NextBrickGrid() const { return _nextBrickGrid.get(); }
    // Where the two levels lie, in world rows.
    int LevelStartIndex() const { return _levelStartIndex; }
    int LevelEndIndex() const { return _levelEndIndex; }
    int NextLevelStartIndex() const { return _nextLevelStartIndex; }
    int NextLevelEndIndex() const { return _nextLevelEndIndex; }
    // World row up to which rows have been built or passed over.
    int LastCreatedRowIndex() const { return _lastCreatedRowIndex; }
    // Rows of level time per second.
    int RowPerSecond() const { return _rowPerSecond; }
    // Parameters and drawn stretches the current and the next level were laid out from
    // (nullptr before the first level).
    const LevelData* CurrentLevelData() const { return _levelData ? &*_levelData : nullptr; }
    const LevelData* NextLevelData() const { return _nextLevelData ? &*_nextLevelData : nullptr; }

private:
    static constexpr int _rowWidth = 8;

    // Layout
    void InitializeGrid(const LevelData& levelData, std::unique_ptr<Grid>& grid, std::vector<int>& safePath,
                        std::vector<int>& turningRowsInPath, bool isCurrentLevel);
    void PopulateGridWithBrickTypes(const LevelData& levelData, Grid& grid, std::vector<int>& safePath,
                                    std::vector<int>& turningRows, PathLineDrawer* pathLineDrawer,
                                    ForceArrowsDrawer* forceArrowsDrawer, int startIndex);
    void GenerateInterval(Grid& grid, std::vector<int>& safePath, std::vector<int>& turningRows, int laneColumnIndex,
                          int laneEndRowIndex, int laneStartRowIndex, int startIndex, bool shouldFinalizeWithBlack);
    static void DetectTurningRows(std::vector<int>& turningRowsInPath, int laneEndRowIndex,
                                  bool shouldFinalizeWithBlack);
    int GetRandomLaneColumn();
    void CreateNextLevelHazards(const LevelData& nextLevelData);
    void FixFinishLinePosition(float positionZ);

    // Streaming
    static int GetPlayerRow(const glm::vec3& playerPosition);
    void PlayerRowChange(const glm::vec3& playerPosition, int row);
    void OnPlayerUpdate(const glm::vec3& playerPosition, int row);
    void UpdateProgress(int row);
    void CreateNewBlocks(int row);
    engine::Routine CreateBricksCo();
    void ClearOldLevelPaths();
    void SwapReferences();
    void ClearLeftBehindObstacles();

    int _lastCreatedRowIndex = 0;
    int _prevLaneColumn = 0;
    int _rowPerSecond = 10;
    std::unique_ptr<Grid> _brickGrid;
    std::unique_ptr<Grid> _nextBrickGrid;
    std::vector<int> _safePath;
    std::vector<int> _nextSafePath;
    std::vector<int> _turningRowsInPath;
    std::vector<int> _nextTurningRowsInPath;
    int _lastAffectedRow = -1;
    int _levelStartIndex = 0;
    int _levelEndIndex = 0;
    int _nextLevelStartIndex = 0;
    int _nextLevelEndIndex = 0;
    bool _shouldSkipFrame = false;
    bool _shouldFixFinishLine = false;
    std::optional<LevelData> _levelData;      // copies kept for read access only
    std::optional<LevelData> _nextLevelData;

    FinishLineWall* _finishLineWall = nullptr;  // the component on _finishLine, taken when waking
    engine::RoutineId _createBricksRoutine = 0;
};

}  // namespace game
