// SPDX-License-Identifier: MIT
// Lays out the current and the next level and streams their bricks around the ball.
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/ball/PlayerControl.h"
#include "game/hazards/ForceArrowsDrawer.h"
#include "game/hazards/MovingObstacleCreator.h"
#include "game/hazards/ThemeManager.h"
#include "game/level/BrickCreator.h"
#include "game/level/FinishLineWall.h"
#include "game/level/PathLineDrawer.h"
#include "game/session/LevelData.h"
#include "game/session/LevelManager.h"

namespace game {

void LevelGenerator::Wake() {
    _rowPerSecond = _playerControl->GetMaxSpeed();
    _finishLineWall = _finishLine->GetComponent<FinishLineWall>();
}

// ---- Layout ----

void LevelGenerator::GenerateLevel(const LevelData& levelData, const LevelData& nextLevelData) {
    _levelData = levelData;
    _nextLevelData = nextLevelData;
    InitializeGrid(levelData, _brickGrid, _safePath, _turningRowsInPath, true);
    PopulateGridWithBrickTypes(levelData, *_brickGrid, _safePath, _turningRowsInPath, _currentPathLineDrawer,
                               _currentForceArrowsDrawer, 0);
    _levelStartIndex = 0;
    _levelEndIndex = _brickGrid->RowCount();

    InitializeGrid(nextLevelData, _nextBrickGrid, _nextSafePath, _nextTurningRowsInPath, false);
    PopulateGridWithBrickTypes(nextLevelData, *_nextBrickGrid, _nextSafePath, _nextTurningRowsInPath,
                               _nextPathLineDrawer, _nextForceArrowsDrawer, _levelEndIndex);
    _nextLevelStartIndex = _levelEndIndex + 1;
    _nextLevelEndIndex = _levelEndIndex + _nextBrickGrid->RowCount();

    // A rebuild in the same frame as an earlier one must not build the first rows twice.
    if (_createBricksRoutine != 0) StopRoutine(_createBricksRoutine);
    _createBricksRoutine = StartRoutine(CreateBricksCo());

    _movingObstacleCreator->CreateMovingHazards(levelData.GetTotalDuration() * _rowPerSecond, 0,
                                                levelData.GetMovingHazardRowCount(), _safePath);
    _lastCreatedRowIndex = _maxCreatedRowCount - 1;
    CreateNextLevelHazards(nextLevelData);
    FixFinishLinePosition(static_cast<float>(_levelEndIndex) - 0.5f);
}

void LevelGenerator::InitializeGrid(const LevelData& levelData, std::unique_ptr<Grid>& grid,
                                    std::vector<int>& safePath, std::vector<int>& turningRowsInPath,
                                    bool isCurrentLevel) {
    auto creator = std::make_shared<BrickCreator>(_levelContainer, _objectPool, _wallGroupFactory, isCurrentLevel);
    grid = std::make_unique<Grid>(_rowPerSecond * levelData.GetTotalDuration(), _rowWidth,
                                  _blackBrickSpawnProbabilty, std::move(creator), this);
    safePath.clear();
    turningRowsInPath.clear();
}

void LevelGenerator::PopulateGridWithBrickTypes(const LevelData& levelData, Grid& grid, std::vector<int>& safePath,
                                                std::vector<int>& turningRows, PathLineDrawer* pathLineDrawer,
                                                ForceArrowsDrawer* forceArrowsDrawer, int startIndex) {
    // The running start stays a float so that truncation never adds up over the stretches.
    float a = static_cast<float>(startIndex);
    const std::vector<float>& intervals = levelData.GetIntervals();
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const int lane = GetRandomLaneColumn();
        const float e = a + intervals[i] * static_cast<float>(_rowPerSecond);
        const bool isLast = i + 1 == intervals.size();
        GenerateInterval(grid, safePath, turningRows, lane, static_cast<int>(std::trunc(e)),
                         static_cast<int>(std::trunc(a)), startIndex, !isLast);
        a = e;
    }
    pathLineDrawer->DrawPath(safePath, _levelContainer, startIndex);
    forceArrowsDrawer->DrawArrows(safePath, startIndex);
}

void LevelGenerator::GenerateInterval(Grid& grid, std::vector<int>& safePath, std::vector<int>& turningRows,
                                      int laneColumnIndex, int laneEndRowIndex, int laneStartRowIndex,
                                      int startIndex, bool shouldFinalizeWithBlack) {
    DetectTurningRows(turningRows, laneEndRowIndex, shouldFinalizeWithBlack);
    for (int r = laneStartRowIndex; r < laneEndRowIndex; ++r) {
        safePath.push_back(laneColumnIndex);
        grid.SetElementType(r - startIndex, laneColumnIndex, BrickType::White);
    }
    // The end row is the next stretch's first row, in another lane; after the last
    // stretch it lies past the safe path and the grid grows to hold it.
    grid.SetElementType(laneEndRowIndex - startIndex, laneColumnIndex,
                        shouldFinalizeWithBlack ? BrickType::Black : BrickType::White);
}

void LevelGenerator::DetectTurningRows(std::vector<int>& turningRowsInPath, int laneEndRowIndex,
                                       bool shouldFinalizeWithBlack) {
    if (shouldFinalizeWithBlack) turningRowsInPath.push_back(laneEndRowIndex - 1);
}

int LevelGenerator::GetRandomLaneColumn() {
    int lane = engine::Random::Range(0, _rowWidth);
    while (lane == _prevLaneColumn) lane = engine::Random::Range(0, _rowWidth);
    _prevLaneColumn = lane;
    return lane;
}

float LevelGenerator::GetLaneColumnByZ(float positionZ) const {
    const int f = static_cast<int>(std::floor(positionZ));
    const bool inCurrent = f + 1 <= _levelEndIndex;
    const std::vector<int>* path = inCurrent ? &_safePath : &_nextSafePath;
    int k = inCurrent ? f + 1 - _levelStartIndex : f + 1 - _nextLevelStartIndex;
    // A level too short for a single stretch has no path; the other level's lane is the
    // best guess, and column 0 if neither has one.
    if (path->empty()) path = inCurrent ? &_nextSafePath : &_safePath;
    const float containerX = _levelContainer->GetTransform().LocalPosition().x;
    if (path->empty()) return containerX;
    k = std::clamp(k, 0, static_cast<int>(path->size()) - 1);
    return containerX + static_cast<float>((*path)[static_cast<std::size_t>(k)]);
}

// The level behind takes its hazards from one row past its first row on, so the lanes the
// hazard rules read must start there too: with the level's own path a hazard would be
// kept clear of the turns one row before it, and could stand right beside a turn.
void LevelGenerator::CreateNextLevelHazards(const LevelData& nextLevelData) {
    const std::size_t offset = std::min(static_cast<std::size_t>(_nextLevelStartIndex - _levelEndIndex),
                                        _nextSafePath.size());
    const std::vector<int> lanes(_nextSafePath.begin() + static_cast<std::ptrdiff_t>(offset), _nextSafePath.end());
    _movingObstacleCreator->CreateMovingHazards(nextLevelData.GetTotalDuration() * _rowPerSecond, _nextLevelStartIndex,
                                                nextLevelData.GetMovingHazardRowCount(), lanes);
}

void LevelGenerator::FixFinishLinePosition(float positionZ) {
    _finishLineWall->Init();
    engine::Transform& t = _finishLine->GetTransform();
    const glm::vec3 p = t.Position();
    t.SetPosition(glm::vec3(p.x, p.y, positionZ));
    _finishLineCollider->SetEnabled(true);
}

// ---- Streaming ----

int LevelGenerator::GetPlayerRow(const glm::vec3& playerPosition) {
    return static_cast<int>(std::floor(playerPosition.z + 0.5f));
}

void LevelGenerator::OnPlayerUpdate(const glm::vec3& playerPosition) {
    const int row = GetPlayerRow(playerPosition);
    if (row > _lastAffectedRow) PlayerRowChange(playerPosition, row);
}

void LevelGenerator::PlayerRowChange(const glm::vec3& playerPosition, int row) {
    OnPlayerUpdate(playerPosition, row);
    UpdateProgress(row);
    CreateNewBlocks(row);
}

void LevelGenerator::OnPlayerUpdate(const glm::vec3& playerPosition, int row) {
    // The last processed row is tested again: a row that blocked the ball may burst now
    // that the ball has glided to a free lane.
    for (int i = _lastAffectedRow; i <= row; ++i) {
        if (_levelStartIndex <= i && i < _levelEndIndex - 1) {
            _brickGrid->EnableRowPhysics(playerPosition, i - _levelStartIndex);
        } else if (_nextLevelStartIndex <= i && i < _nextLevelEndIndex - 1) {
            _nextBrickGrid->EnableRowPhysics(playerPosition, i - _nextLevelStartIndex);
        }
    }
}

void LevelGenerator::UpdateProgress(int row) {
    _lastAffectedRow = row;
    const float p = std::clamp(static_cast<float>(row - _levelStartIndex) /
                                   static_cast<float>(_levelEndIndex - _levelStartIndex),
                               0.0f, 1.0f);
    // The one finish line still stands at the previous level's end, behind the ball.
    if (p > 0.5f && _shouldFixFinishLine) {
        _shouldFixFinishLine = false;
        FixFinishLinePosition(static_cast<float>(_levelEndIndex) - 0.5f);
    }
    ProgressUpdatedEvent.Invoke(p);
}

void LevelGenerator::CreateNewBlocks(int row) {
    const int target = row + _maxCreatedRowCount;
    const int end = _levelEndIndex;
    if (target >= end) {
        _shouldSkipFrame = true;
        // The ball crossed several rows at once near the level's end, so the step that
        // finishes the current level was jumped over: finish it now, leaving row end - 1
        // empty before the finish line, and tell the theme once.
        if (_lastCreatedRowIndex < end - 1) {
            for (int r = _lastCreatedRowIndex + 1; r <= end - 2; ++r) _brickGrid->CreateBricksRow(r, _levelStartIndex);
            _lastCreatedRowIndex = end - 1;
            _themeManager->OnNextLevelBlocksCreationStarted(_levelManager->CurrentLevelIndex() + 1);
        }
        // The next level's grid starts at world row `end`.
        for (int r = _lastCreatedRowIndex + 1; r <= target; ++r) _nextBrickGrid->CreateBricksRow(r, end);
    } else {
        if (_shouldSkipFrame) {
            _shouldSkipFrame = false;
            return;
        }
        for (int r = _lastCreatedRowIndex + 1; r < target; ++r) _brickGrid->CreateBricksRow(r, _levelStartIndex);
        _lastCreatedRowIndex = target - 1;
        if (target == end - 1) {
            // Row end - 1 stays empty: the gap before the finish line.
            _lastCreatedRowIndex = end - 1;
            _themeManager->OnNextLevelBlocksCreationStarted(_levelManager->CurrentLevelIndex() + 1);
            return;
        }
        _brickGrid->CreateBricksRow(target, _levelStartIndex);
    }

    // Clear the walls the ball has left far enough behind
    _lastCreatedRowIndex = target;
    const int c = target - _maxCreatedRowCount - _rowCountAfterPlayerToClear - _levelStartIndex;
    if (c >= 0) _brickGrid->ClearRowWhiteBlocksOnly(c);
}

engine::Routine LevelGenerator::CreateBricksCo() {
    co_await engine::NextFrame{};
    _createBricksRoutine = 0;
    for (int r = 0; r < _maxCreatedRowCount; ++r) _brickGrid->CreateBricksRow(r, 0);
}

void LevelGenerator::ClearLevel() {
    if (_brickGrid) _brickGrid->ClearLevel();
    if (_nextBrickGrid) _nextBrickGrid->ClearLevel();
    _currentPathLineDrawer->ClearPath();
    _currentForceArrowsDrawer->ClearPath();
    _nextPathLineDrawer->ClearPath();
    _nextForceArrowsDrawer->ClearPath();
    _movingObstacleCreator->ClearMovingObsticles();
    ClearLeftBehindObstacles();
    _lastAffectedRow = -1;
    _levelStartIndex = 0;
}

// Levels left behind by a swap keep their obstacle bricks in the scene, and no grid knows
// them any more. They normally go back to the pool once the camera has passed them, but a
// rebuild puts the camera back at the start, so those still ahead of it would stand in
// the rebuilt level, maybe on its safe path.
void LevelGenerator::ClearLeftBehindObstacles() {
    for (engine::SceneObject* child : _levelContainer->Children())
        if (child->ActiveSelf() && child->CompareTag("Obstacle")) child->SetActive(false);
}

void LevelGenerator::SwapLevels(const LevelData& nextLevelData) {
    LevelData kept = nextLevelData;  // the argument may be the copy about to move on
    _levelData = std::move(_nextLevelData);
    _nextLevelData = std::move(kept);
    // Under this rule the current level's end index is its last row, not one past it.
    _levelStartIndex = _nextLevelStartIndex - 1;
    _levelEndIndex = _nextLevelEndIndex - 1;
    if (_brickGrid) _brickGrid->ClearWhiteBlocksOnly();
    ClearOldLevelPaths();
    SwapReferences();
    InitializeGrid(nextLevelData, _nextBrickGrid, _nextSafePath, _nextTurningRowsInPath, false);
    PopulateGridWithBrickTypes(nextLevelData, *_nextBrickGrid, _nextSafePath, _nextTurningRowsInPath,
                               _nextPathLineDrawer, _nextForceArrowsDrawer, _levelEndIndex);
    _nextLevelStartIndex = _levelEndIndex + 1;
    _nextLevelEndIndex = _levelEndIndex + _nextBrickGrid->RowCount();
    CreateNextLevelHazards(nextLevelData);
    UpdateProgress(_levelStartIndex);
    _shouldFixFinishLine = true;
}

void LevelGenerator::ClearOldLevelPaths() {
    _currentPathLineDrawer->ClearPath();
    _currentForceArrowsDrawer->ClearPath();
    _safePath.clear();
    _safePath.insert(_safePath.end(), _nextSafePath.begin(), _nextSafePath.end());
    _turningRowsInPath.clear();
    _turningRowsInPath.insert(_turningRowsInPath.end(), _nextTurningRowsInPath.begin(),
                              _nextTurningRowsInPath.end());
}

void LevelGenerator::SwapReferences() {
    _brickGrid = std::move(_nextBrickGrid);
    _brickGrid->SetAsCurrent();
    std::swap(_currentPathLineDrawer, _nextPathLineDrawer);
    std::swap(_currentForceArrowsDrawer, _nextForceArrowsDrawer);
    _movingObstacleCreator->ClearOldMovingObstacles(static_cast<float>(_nextLevelStartIndex));
}

}  // namespace game
