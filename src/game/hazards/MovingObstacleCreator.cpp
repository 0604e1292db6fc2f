// SPDX-License-Identifier: MIT
// Places the moving and rotating hazards of a level and clears them again.
#include "game/hazards/MovingObstacleCreator.h"

#include <cstdlib>

#include <algorithm>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/hazards/MovingObstacleController.h"
#include "game/level/ObjectPool.h"
#include "game/session/LevelManager.h"

namespace game {

namespace {

constexpr float AcrossMoverScale = 0.5f;
// One short of a right angle: both swings take the shorter way, so the bar sweeps
// through the track's axis and back instead of spinning round.
constexpr float RotatingEndAngle = 89.0f;
constexpr float RotatingStartAngle = -90.0f;
// Rows a swinging bar takes, besides the free row after every placement.
constexpr int RotatingRowCount = 3;

}  // namespace

void MovingObstacleCreator::Wake() {
    _moveFromLeft = ObstacleMovingInfo(-3.5f, 3.5f, 0.0f);
    _moveFromRight = ObstacleMovingInfo(3.5f, -3.5f, 0.0f);
    _obstacleMovingInfo = {
        ObstacleMovingInfo(-3.5f, 3.5f, 3.0f), ObstacleMovingInfo(-3.5f, 3.5f, 4.0f),
        ObstacleMovingInfo(-3.5f, 3.5f, 4.0f), ObstacleMovingInfo(3.5f, -3.5f, 3.0f),
        ObstacleMovingInfo(3.5f, -3.5f, 4.0f), ObstacleMovingInfo(3.5f, -3.5f, 4.0f),
    };
}

// ---- One level ----

void MovingObstacleCreator::CreateMovingHazards(int rowCount, int startIndex, int movingHazardRowCount,
                                                const std::vector<int>& safePath) {
    _emptyRowCount = rowCount;
    _currentRowIndex = 0;
    _movingHazardsCountToCreate = movingHazardRowCount;
    _safePath = safePath;
    if (movingHazardRowCount < 1) return;

    const float p = static_cast<float>(movingHazardRowCount) / static_cast<float>(rowCount);
    while (_emptyRowCount > 0) {
        // Rows by a turn draw nothing, so the player never meets a hazard while steering; the
        // first row too, where the level begins with a short stretch, and for the level laid
        // out behind another, right after the finish line. Only the path's last two rows,
        // which have no rows after them to look at, are not tested.
        if (!IsMovingHazardNearToTurnRow(_currentRowIndex) && engine::Random::Value() < p)
            CreateMovingHazards(startIndex);
        --_emptyRowCount;
        ++_currentRowIndex;
        if (_movingHazardsCountToCreate < 1) return;
    }
}

void MovingObstacleCreator::CreateMovingHazards(int startIndex) {
    CalculateAcrossMovingCount();
    switch (CalculateTypeIndex()) {
        case 1:
            CreateAcrossMovingHazards(startIndex);
            break;
        case 2:
            CreateRotatingHazards(startIndex);
            break;
        default:
            CreateRandomMovingHazards(startIndex);
            break;
    }
}

// ---- Choosing a placement ----

void MovingObstacleCreator::CalculateAcrossMovingCount() {
    const int levelIndex = LevelIndex();
    int upper = 3;
    if (_maxLevelToIncreassAcrossMovingCount < levelIndex)
        upper = 3 + std::min(5, levelIndex - _maxLevelToIncreassAcrossMovingCount);
    const int drawn = engine::Random::Range(2, upper);
    _currentAcrossMovingCount = std::min(_emptyRowCount, drawn);
}

int MovingObstacleCreator::CalculateTypeIndex() {
    const float v = engine::Random::Value();
    const int levelIndex = LevelIndex();
    if (levelIndex >= _minLevelToShowRotatingObstacles && _acrossTypeProbability <= v &&
        v <= _acrossTypeProbability + _rotatingTypeProbability)
        return 2;
    // An across group that does not fit the straight stretch becomes a single mover.
    if (levelIndex >= _minLevelToShowAcrossObstacles && v < _acrossTypeProbability && IsEnoughSafeRang()) return 1;
    return 0;
}

bool MovingObstacleCreator::IsEnoughSafeRang() const {
    const int c = _currentRowIndex;
    const int n = _currentAcrossMovingCount;
    if (c + n + 2 >= static_cast<int>(_safePath.size())) return false;
    // A group's movers rest at the outer lanes between crossings, one after the other on
    // every row of the group: on a stretch in an outer lane they would stand on the way for
    // most of each loop, leaving moments too short to pass all of them.
    const float laneX = static_cast<float>(_safePath[static_cast<std::size_t>(c)]) - 3.5f;
    if (laneX == _moveFromLeft.StartX() || laneX == _moveFromLeft.EndX()) return false;
    for (int row = c + 1; row <= c + n + 1; ++row)
        if (_safePath[static_cast<std::size_t>(row)] != _safePath[static_cast<std::size_t>(c)]) return false;
    return true;
}

bool MovingObstacleCreator::IsMovingHazardNearToTurnRow(int index) const {
    if (index < 0 || index >= static_cast<int>(_safePath.size()) - 2) return false;
    // From the row before to two rows after; row 0 has no row before it.
    for (int row = std::max(index - 1, 0); row < index + 2; ++row)
        if (_safePath[static_cast<std::size_t>(row)] != _safePath[static_cast<std::size_t>(row + 1)]) return true;
    return false;
}

engine::Ease MovingObstacleCreator::GetEaseType() const {
    // An empty list from the scene leaves the movers linear rather than reading past it.
    if (LevelIndex() < _minLevelToChangeRandomPatternsEase || _easeTypes.empty()) return engine::Ease::Linear;
    return _easeTypes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_easeTypes.size())))];
}

int MovingObstacleCreator::CalculateColumnIndexForRotatingObstacle() const {
    // Rows past the end of the path (a level may be a row longer than its stretches)
    // keep clear of the lane the path ends in.
    if (_safePath.empty()) return engine::Random::Range(0, 8);
    const std::size_t row = std::min(static_cast<std::size_t>(std::max(_currentRowIndex, 0)), _safePath.size() - 1);
    const int safeLane = _safePath[row];
    // Drawn as ever, off the safe lane, and again until it stands next to it: a bar
    // further off would swing where the ball never goes (its blade reaches the lanes
    // beside its column), and a blade long enough to reach the route from further off
    // would sweep as many rows ahead and behind, over the turns there.
    int column = engine::Random::Range(0, 8);
    while (column == safeLane || std::abs(column - safeLane) > 1) column = engine::Random::Range(0, 8);
    return column;
}

int MovingObstacleCreator::LevelIndex() const { return _levelManager->CurrentLevelIndex(); }

// ---- Placing ----

void MovingObstacleCreator::CreateRandomMovingHazards(int startIndex) {
    engine::SceneObject* hazard = _objectPool->Get("MovingObstacle");
    // A pool that ran dry leaves the rows free rather than stop the game.
    if (!hazard) return Take(nullptr, 1, {});
    const ObstacleMovingInfo& info = _obstacleMovingInfo[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_obstacleMovingInfo.size())))];
    engine::Transform& t = hazard->GetTransform();
    t.SetPosition({info.StartX(), _levelContainer->GetTransform().Position().y,
                   static_cast<float>(startIndex + _currentRowIndex)});
    t.SetLocalScale(glm::vec3(1.0f));
    const engine::Ease ease = GetEaseType();
    const float delay = 2.0f * engine::Random::Value();
    hazard->GetComponent<MovingObstacleController>()->Move(info.EndX(), info.Duration(), delay, ease);
    MovingHazardPlacement placement;
    placement.kind = MovingHazardKind::Single;
    placement.startIndex = startIndex;
    placement.row = _currentRowIndex;
    placement.x = info.StartX();
    placement.endX = info.EndX();
    placement.duration = info.Duration();
    placement.delay = delay;
    placement.ease = ease;
    Take(hazard, 1, placement);
}

void MovingObstacleCreator::CreateAcrossMovingHazards(int startIndex) {
    const float baseDuration = engine::Random::Range(2.0f, 3.0f);
    const float spread = engine::Random::Range(0.1f, 0.3f);
    const float baseDelay = engine::Random::Range(1.0f, 2.0f);
    const bool fromLeft = engine::Random::Value() > 0.5f;
    const bool alternate = engine::Random::Value() > 0.5f;
    const engine::Ease ease = GetEaseType();
    const int n = _currentAcrossMovingCount;

    const float duration = baseDuration + (alternate ? 1.0f : 0.0f);
    const float delayStep = spread / static_cast<float>(n);
    const float y = _levelContainer->GetTransform().Position().y;
    // The group has one mover more than its size, on consecutive rows.
    for (int i = 0; i <= n; ++i) {
        const ObstacleMovingInfo& direction =
            alternate ? (_currentRowIndex % 2 == 0 ? _moveFromLeft : _moveFromRight)
                      : (fromLeft ? _moveFromLeft : _moveFromRight);
        engine::SceneObject* hazard = _objectPool->Get("MovingObstacle");
        if (!hazard) {
            Take(nullptr, 1, {});
            continue;
        }
        engine::Transform& t = hazard->GetTransform();
        t.SetPosition({direction.StartX(), y, static_cast<float>(startIndex + _currentRowIndex)});
        t.SetLocalScale(glm::vec3(AcrossMoverScale));
        const float delay = baseDelay + delayStep * static_cast<float>(i);
        hazard->GetComponent<MovingObstacleController>()->Move(direction.EndX(), duration, delay,
                                                               ease);
        MovingHazardPlacement placement;
        placement.kind = MovingHazardKind::Across;
        placement.startIndex = startIndex;
        placement.row = _currentRowIndex;
        placement.groupIndex = i;
        placement.groupSize = n + 1;
        placement.x = direction.StartX();
        placement.endX = direction.EndX();
        placement.duration = duration;
        placement.delay = delay;
        placement.ease = ease;
        Take(hazard, 1, placement);
    }
    // As many free rows behind the wave as it has rows.
    _emptyRowCount -= n;
    _currentRowIndex += n;
}

void MovingObstacleCreator::CreateRotatingHazards(int startIndex) {
    engine::SceneObject* hazard = _objectPool->Get("RotatingObstacle");
    if (!hazard) return Take(nullptr, RotatingRowCount, {});
    const int column = CalculateColumnIndexForRotatingObstacle();
    engine::Transform& t = hazard->GetTransform();
    t.SetPosition({static_cast<float>(column) - 3.5f, _levelContainer->GetTransform().Position().y,
                   static_cast<float>(startIndex + _currentRowIndex)});
    t.SetLocalEulerAngles({0.0f, RotatingStartAngle, 0.0f});
    const float duration = engine::Random::Range(2.0f, 4.0f);
    const float delay = engine::Random::Range(1.0f, 3.0f);
    hazard->GetComponent<MovingObstacleController>()->Rotate(RotatingEndAngle, duration, delay,
                                                             engine::Ease::OutBounce);
    MovingHazardPlacement placement;
    placement.kind = MovingHazardKind::Swinging;
    placement.startIndex = startIndex;
    placement.row = _currentRowIndex;
    placement.column = column;
    placement.x = static_cast<float>(column) - 3.5f;
    placement.startRotationY = RotatingStartAngle;
    placement.endRotationY = RotatingEndAngle;
    placement.duration = duration;
    placement.delay = delay;
    placement.ease = engine::Ease::OutBounce;
    Take(hazard, RotatingRowCount, placement);
}

void MovingObstacleCreator::Take(engine::SceneObject* hazard, int rows,
                                 const MovingHazardPlacement& placement) {
    // No hazard (its pool ran dry): the rows it would take are used up all the same.
    if (hazard) {
        _movingObstacles.push_back(hazard);
        _placements.push_back(placement);
    }
    _emptyRowCount -= rows;
    _currentRowIndex += rows;
    --_movingHazardsCountToCreate;
}

// ---- Clearing ----

void MovingObstacleCreator::ClearMovingObsticles() {
    for (engine::SceneObject* hazard : _movingObstacles) hazard->SetActive(false);
    _movingObstacles.clear();
    _placements.clear();
}

void MovingObstacleCreator::ClearOldMovingObstacles(float nextLevelStartPosition) {
    // Hazards are appended level by level, so those of the level left form the head.
    std::size_t n = 0;
    while (n < _movingObstacles.size() && _movingObstacles[n]->GetTransform().Position().z < nextLevelStartPosition) {
        _movingObstacles[n]->SetActive(false);
        ++n;
    }
    _movingObstacles.erase(_movingObstacles.begin(), _movingObstacles.begin() + static_cast<std::ptrdiff_t>(n));
    _placements.erase(_placements.begin(), _placements.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace game
