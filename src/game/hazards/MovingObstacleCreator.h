// SPDX-License-Identifier: MIT
// Places the moving and rotating hazards of a level and clears them again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/tween/Ease.h"
#include "game/hazards/ObstacleMovingInfo.h"

namespace game {

class LevelManager;
class ObjectPool;

// The three ways a hazard is placed: one sideways mover, a wave of smaller movers on
// consecutive rows, or a bar swinging about a column off the safe lane.
enum class MovingHazardKind { Single, Across, Swinging };

// What one placed hazard was told to do, kept beside it for tools and tests.
struct MovingHazardPlacement {
    MovingHazardKind kind = MovingHazardKind::Single;
    // World row taken as the filled level's row 0, and the hazard's row counted from it.
    int startIndex = 0;
    int row = 0;
    // Position in its wave (0 for the first mover) and movers in that wave (1 unless Across).
    int groupIndex = 0;
    int groupSize = 1;
    // Column of a swinging bar; -1 for movers, which start at an outer edge.
    int column = -1;
    // World x where it was placed.
    float x = 0.0f;
    // Movers: the world x where they turn back. Bars: the local y angle they swing to,
    // and the one they started from.
    float endX = 0.0f;
    float startRotationY = 0.0f;
    float endRotationY = 0.0f;
    // Seconds of one slide or swing, and of the rest before each.
    float duration = 0.0f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::Linear;
};

// Decides, row by row, where a freshly generated level gets its moving hazards: single
// sideways movers, groups of movers sweeping across the track as a wave, and swinging
// bars. Takes them from the pool, places them, starts their motion and clears them when
// the level is rebuilt or left behind.
// Note: the safe path stays passable by timing alone: no hazard starts on a row next to
// a turn, across groups only go where the path runs straight past them, and a swinging
// bar never stands in the safe lane of its row.
class MovingObstacleCreator : public engine::Component {
public:
    // Source of hazard objects.
    ObjectPool* _objectPool = nullptr;
    // Its world y is the hazards' height.
    engine::SceneObject* _levelContainer = nullptr;
    // The current level index gates the hazard kinds.
    LevelManager* _levelManager = nullptr;
    // From this level index on, movers use random easings.
    int _minLevelToChangeRandomPatternsEase = 0;
    // From this level index on, across groups may appear.
    int _minLevelToShowAcrossObstacles = 0;
    // From this level index on, swinging bars may appear.
    int _minLevelToShowRotatingObstacles = 0;
    // Level index after which across groups grow by one mover per level.
    int _maxLevelToIncreassAcrossMovingCount = 0;
    // Chance slice (0..1) of an across group.
    float _acrossTypeProbability = 0.0f;
    // Chance slice (0..1) of a swinging bar, right after the across slice.
    float _rotatingTypeProbability = 0.0f;
    // Easings drawn for movers from _minLevelToChangeRandomPatternsEase on.
    std::vector<engine::Ease> _easeTypes{engine::Ease::Linear,     engine::Ease::InSine,     engine::Ease::OutSine,
                                         engine::Ease::OutBounce,  engine::Ease::InOutCubic, engine::Ease::InBack};

    // Sets the two across directions and the six crossings of single movers.
    void Wake() override;

    // Fills one level: rowCount rows whose row 0 lies at world row startIndex, a budget of
    // movingHazardRowCount hazards, and the level's safe lane per row.
    void CreateMovingHazards(int rowCount, int startIndex, int movingHazardRowCount, const std::vector<int>& safePath);
    // Gives every hazard back to the pool.
    void ClearMovingObsticles();
    // Gives back the hazards that lie before world z nextLevelStartPosition.
    void ClearOldMovingObstacles(float nextLevelStartPosition);

    // Hazards handed out and not yet cleared, in creation order.
    const std::vector<engine::SceneObject*>& MovingObstacles() const { return _movingObstacles; }
    // How each of those hazards was placed, element for element.
    const std::vector<MovingHazardPlacement>& Placements() const { return _placements; }

private:
    void CreateMovingHazards(int startIndex);
    void CalculateAcrossMovingCount();
    int CalculateTypeIndex();
    bool IsEnoughSafeRang() const;
    bool IsMovingHazardNearToTurnRow(int index) const;
    void CreateRandomMovingHazards(int startIndex);
    void CreateAcrossMovingHazards(int startIndex);
    void CreateRotatingHazards(int startIndex);
    engine::Ease GetEaseType() const;
    int CalculateColumnIndexForRotatingObstacle() const;
    int LevelIndex() const;
    void Take(engine::SceneObject* hazard, int rows, const MovingHazardPlacement& placement);

    ObstacleMovingInfo _moveFromLeft{-3.5f, 3.5f, 0.0f};
    ObstacleMovingInfo _moveFromRight{3.5f, -3.5f, 0.0f};
    int _emptyRowCount = 0;
    int _currentRowIndex = 0;
    int _movingHazardsCountToCreate = 0;
    int _currentAcrossMovingCount = 0;
    std::vector<engine::SceneObject*> _movingObstacles;
    std::vector<MovingHazardPlacement> _placements;  // beside _movingObstacles, same order
    std::vector<ObstacleMovingInfo> _obstacleMovingInfo;
    std::vector<int> _safePath;
};

}  // namespace game
