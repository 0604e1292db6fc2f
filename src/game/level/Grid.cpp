// SPDX-License-Identifier: MIT
// One level's brick layout: rows of cells, each white (a wall) or black (an obstacle).
#include "game/level/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LevelGenerator.h"

namespace game {

Grid::Grid(int rowCount, int columnCount, float blackBrickSpawnProbabilty,
           std::shared_ptr<IBrickCreator> brickCreator, LevelGenerator* lvlGenerator)
    : _columnCount(columnCount),
      _blackBrickSpawnProbabilty(blackBrickSpawnProbabilty),
      _brickCreator(std::move(brickCreator)),
      _lvlGenerator(lvlGenerator) {
    // One throw for the whole level, so all of its bricks fly alike.
    _verticalForceMultiplier = engine::Random::Range(0.0f, 1.2f);
    _forcePosition = glm::vec3(engine::Random::Value() - 0.5f, 0.0f, 0.0f);
    _previousClearedRow = -1;
    // Room for a brick's bodies, taken now rather than in the frame the first row bursts.
    _bodies.reserve(8);
    Initialize(rowCount);
}

void Grid::SetAsCurrent() { _brickCreator->SetAsCurrent(); }

void Grid::Initialize(int rowCount) {
    _cells = {};
    _rowCount = 0;
    // Laying out the path adds a row past the last one.
    _cells.reserve(static_cast<std::size_t>(std::max(rowCount + 1, 0)) * static_cast<std::size_t>(_columnCount));
    for (int r = 0; r < rowCount; ++r) AddRowWithRandomBricks();
}

void Grid::AddRowWithRandomBricks() {
    for (int column = 0; column < _columnCount; ++column) _cells.push_back(GridElem{GetRandomBrickColor(), nullptr});
    ++_rowCount;
}

GridElem& Grid::Cell(int row, int column) {
    return _cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columnCount) + static_cast<std::size_t>(column)];
}

const GridElem& Grid::Cell(int row, int column) const {
    return _cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columnCount) + static_cast<std::size_t>(column)];
}

BrickType Grid::GetRandomBrickColor() const {
    return engine::Random::Value() < _blackBrickSpawnProbabilty ? BrickType::Black : BrickType::White;
}

bool Grid::HasCell(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < _columnCount;
}

BrickType Grid::GetElementType(int row, int column) const {
    if (!HasCell(row, column)) return BrickType::White;
    return Cell(row, column).type;
}

void Grid::SetElementType(int row, int column, BrickType type) {
    while (row >= RowCount()) AddRowWithRandomBricks();
    if (!HasCell(row, column)) return;
    Cell(row, column).type = type;
}

engine::SceneObject* Grid::GetElementObject(int row, int column) const {
    if (!HasCell(row, column)) return nullptr;
    return Cell(row, column).gameObject;
}

void Grid::CreateBricksRow(int row, int startIndex) {
    const int local = row - startIndex;
    if (local < 0 || local >= RowCount()) return;
    for (int column = 0; column < _columnCount; ++column) {
        GridElem& cell = Cell(local, column);
        cell.gameObject = _brickCreator->CreateBrick(row, column, cell.type);
    }
}

void Grid::CreateBricks(int initialRowCount) {
    for (int r = 0; r < initialRowCount; ++r) CreateBricksRow(r, 0);
}

void Grid::CreateBricks(int fromRow, int toRow, int startIndex) {
    for (int r = fromRow; r < toRow; ++r) CreateBricksRow(r, startIndex);
}

void Grid::ReleaseCell(GridElem& cell) {
    engine::SceneObject* object = cell.gameObject;
    if (!object) return;
    switch (cell.type) {
        case BrickType::White:
            // The wall's bricks are pooled on their own: give each back, then take them
            // out of the wall so that the empty wall can be handed out again.
            for (engine::SceneObject* brick : object->Children()) brick->SetActive(false);
            while (!object->Children().empty()) object->Children().back()->SetParent(nullptr, true);
            object->SetActive(false);
            break;
        case BrickType::Black:
            object->SetActive(false);
            break;
    }
    cell.gameObject = nullptr;
}

void Grid::ClearRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    for (int column = 0; column < _columnCount; ++column) ReleaseCell(Cell(row, column));
}

void Grid::ClearLevel() {
    for (int r = 0; r < RowCount(); ++r) ClearRow(r);
    _cells.clear();
    _rowCount = 0;
}

void Grid::ClearRowWhiteBlocksOnly(int row) {
    const int last = std::min(row, RowCount() - 1);
    for (int r = std::max(_previousClearedRow + 1, 0); r <= last; ++r)
        for (int column = 0; column < _columnCount; ++column)
            if (GridElem& cell = Cell(r, column); cell.type == BrickType::White) ReleaseCell(cell);
    // The mark follows the caller, even downward.
    _previousClearedRow = row;
}

void Grid::ClearWhiteBlocksOnly() {
    ClearRowWhiteBlocksOnly(RowCount() - 1);
    _cells.clear();
    _rowCount = 0;
}

void Grid::EnableRowPhysics(const glm::vec3& playerPosition, int row) {
    if (row < 0 || row >= RowCount()) return;
    // A ball off the track counts as over the nearest edge lane.
    const int column = std::clamp(static_cast<int>(std::floor(playerPosition.x + 3.5f)), 0, _columnCount - 1);
    const engine::SceneObject* under = Cell(row, column).gameObject;

    // The ball is held up in this row: it bursts later, with the first row that lets
    // the ball through.
    if (under && (under->CompareTag("Obstacle") || under->CompareTag("MovingObstacle") ||
                  under->CompareTag("RotatingObstacle"))) {
        _isHitObstacle = true;
        _hitObstacleRow = row;
        return;
    }

    // Knock the remembered row away first
    if (_isHitObstacle) {
        EnableRowPhysicsWhenHitWall(_hitObstacleRow, playerPosition);
        _isHitObstacle = false;
    }
    EnableRowPhysicsWhenHitWall(row, playerPosition);
    _hitObstacleRow = row;
}

void Grid::EnableRowPhysicsWhenHitWall(int row, const glm::vec3& playerPosition) {
    if (row < 0 || row >= RowCount()) return;
    for (int column = 0; column < _columnCount; ++column) {
        engine::SceneObject* object = Cell(row, column).gameObject;
        if (!object || !object->ActiveSelf()) continue;
        _bodies.clear();
        object->GetComponentsInChildren<engine::Rigidbody>(_bodies, false);
        for (engine::Rigidbody* body : _bodies) {
            if (!body->IsEnabled()) continue;
            const float dx = body->Position().x - playerPosition.x;
            body->SetKinematic(false);
            const float side = dx >= 0.0f ? 1.0f : -1.0f;
            // Closer bricks fly harder (1 / sqrt of the distance) and sooner, so the
            // burst ripples outward from the ball.
            const float m = std::max(std::fabs(dx), 0.5f);
            const float k = (8.0f / std::sqrt(m * 0.125f)) * 0.3f;
            const glm::vec3 force(0.8f * side * k, _verticalForceMultiplier * k, 0.0f);
            const float delay = 0.04f * m;
            static_cast<engine::Component*>(_lvlGenerator)->StartRoutine(ApplyForce(body, force, delay));
        }
    }
}

engine::Routine Grid::ApplyForce(engine::Rigidbody* body, glm::vec3 force, float delay) {
    // Copied before the wait: the grid may be gone by the time the push lands.
    const glm::vec3 offset = _forcePosition;
    co_await engine::WaitForSeconds{delay};
    // Off the centre by up to half a unit, so the brick spins as it flies.
    body->AddForceAtPosition(force, body->Position() + offset, engine::ForceMode::VelocityChange);
}

}  // namespace game
