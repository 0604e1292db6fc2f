// SPDX-License-Identifier: MIT
// One level's brick layout: rows of cells, each white (a wall) or black (an obstacle).
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/level/BrickType.h"
#include "game/level/GridElem.h"
#include "game/level/IBrickCreator.h"

namespace engine {
class Rigidbody;
}

namespace game {

class LevelGenerator;

// The cells of one level, by local row (0 = the level's first row) and column. The grid
// never makes objects itself: its brick creator builds a row's objects shortly before
// the ball needs them, and the grid gives them back to the pool by deactivating them.
// It also knocks a row's bricks away when the ball enters the row.
// Note: rows and columns passed in lie within the grid, except for SetElementType,
// which grows it; anything else is ignored.
class Grid {
public:
    // rowCount random rows of columnCount cells; a cell is black with the given
    // probability. The level generator runs the routines that push knocked-away bricks.
    Grid(int rowCount, int columnCount, float blackBrickSpawnProbabilty, std::shared_ptr<IBrickCreator> brickCreator,
         LevelGenerator* lvlGenerator);

    // Number of rows.
    int RowCount() const { return _rowCount; }
    // From now on the creator builds with the look of the level being played.
    void SetAsCurrent();
    // Replaces every row with rowCount new random rows.
    void Initialize(int rowCount);
    // Appends one row of random cells.
    void AddRowWithRandomBricks();
    // One random cell type.
    BrickType GetRandomBrickColor() const;
    // Type of a cell (local row).
    BrickType GetElementType(int row, int column) const;
    // Sets a cell's type, first appending random rows until the row exists.
    void SetElementType(int row, int column, BrickType type);
    // The object built for a cell, or nullptr (local row).
    engine::SceneObject* GetElementObject(int row, int column) const;

    // Builds the objects of world row `row`, whose local row is row - startIndex.
    void CreateBricksRow(int row, int startIndex);
    // Builds local rows 0 .. initialRowCount - 1 as world rows.
    void CreateBricks(int initialRowCount);
    // Builds local rows fromRow .. toRow - 1 of a level starting at world row startIndex.
    void CreateBricks(int fromRow, int toRow, int startIndex);

    // Gives back every cell object of a local row.
    void ClearRow(int row);
    // Gives back every cell object of the level and empties the row list.
    void ClearLevel();
    // Gives back the walls of every row up to `row` not yet cleared; obstacle bricks stay.
    void ClearRowWhiteBlocksOnly(int row);
    // Gives back the walls of all remaining rows and empties the row list; the obstacle
    // bricks stay active in the scene and find their own way back to the pool.
    void ClearWhiteBlocksOnly();

    // The ball (world position) entered local row `row`: knocks the row away unless the
    // cell under the ball is an obstacle; a row that blocked the ball bursts together
    // with the next row in which the ball is free.
    void EnableRowPhysics(const glm::vec3& playerPosition, int row);
    // Throws every brick of a local row sideways away from the ball and upward, harder
    // the closer it is, the pushes spreading outward from the ball.
    void EnableRowPhysicsWhenHitWall(int row, const glm::vec3& playerPosition);
    // Waits `delay` scaled seconds, then pushes the body off-centre as a velocity change.
    // Note: runs on the level generator; it touches nothing of the grid after its wait,
    // so a grid dropped meanwhile does no harm.
    engine::Routine ApplyForce(engine::Rigidbody* body, glm::vec3 force, float delay);

private:
    bool HasCell(int row, int column) const;
    // A cell within the grid.
    GridElem& Cell(int row, int column);
    const GridElem& Cell(int row, int column) const;
    static void ReleaseCell(GridElem& cell);

    const int _columnCount;
    // Row after row in one block: a level of hundreds of rows is laid out, and given up,
    // with one allocation instead of one per row.
    std::vector<GridElem> _cells;
    int _rowCount = 0;
    const float _blackBrickSpawnProbabilty;
    const std::shared_ptr<IBrickCreator> _brickCreator;
    LevelGenerator* _lvlGenerator;
    int _hitObstacleRow = 0;
    bool _isHitObstacle = false;
    glm::vec3 _forcePosition{0.0f};
    float _verticalForceMultiplier = 0.0f;
    int _previousClearedRow = -1;
    std::vector<engine::Rigidbody*> _bodies;  // reused while knocking a row away
};

}  // namespace game
