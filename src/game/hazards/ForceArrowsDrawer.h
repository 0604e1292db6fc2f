// SPDX-License-Identifier: MIT
// The rows of arrows that mark the turns of one level's safe path.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class ObjectPool;
class PlayerControl;

// Marks every turn of a level's safe path with a row of pooled arrows pointing from the
// old lane towards the new one, and runs a lit arrow along each row, over and over.
// Note: the drawer's object sits where the level container sits; arrows are placed in
// its local space (x = lane column, z = world row). The animation steps on scaled time.
class ForceArrowsDrawer : public engine::Component {
public:
    // Source of the arrows.
    ObjectPool* _objectPool = nullptr;
    // The ball (not read by the arrows).
    PlayerControl* _playerControl = nullptr;
    // Colour of a freshly drawn arrow.
    glm::vec4 _normalColor{1.0f};
    // Colour of the arrows of an animated row.
    glm::vec4 _highlightColor{1.0f};
    // Colour of the one lit arrow of a row.
    glm::vec4 _animateColor{1.0f};
    // Seconds between two steps of the lit arrow.
    float _stepDuration = 0.5f;
    // Spacing of the arrows within a row, units; greater than 0.
    float _shift = 0.25f;

    // Highlights the arrows on the first frame, then steps the lit arrows.
    void Tick() override;

    // Adds the arrow rows of every turn of a path whose first row is world row startIndex.
    void DrawArrows(const std::vector<int>& safePath, int startIndex);
    // Gives every arrow back to the pool and forgets all rows.
    void ClearPath();
    // Colours every arrow of the drawer in the highlight colour (true) or the normal one.
    void Highlight(bool isHighlighted);

    // Arrow rows drawn, one per turn, each from the old lane towards the new one.
    const std::vector<std::vector<engine::SceneObject*>>& Rows() const { return _rows; }
    // The arrows' sprites, row by row, in the same order as Rows().
    const std::vector<std::vector<engine::SpriteRenderer*>>& Renderers() const { return _renderers; }
    // Per row, the place of the lit arrow; the row's arrow count lights none.
    const std::vector<int>& RowAnimationIndexes() const { return _rowAnimationIndexes; }

private:
    void ShowAnimation();
    void AnimateArrows();
    void AnimateRow(int arrowCountInLine, int i);
    void AddArrow(float x, int row, std::vector<engine::SpriteRenderer*>& currentRowRenderers,
                  const glm::quat& rotation);
    engine::SceneObject* CreateArrow(engine::SceneObject& parent, const glm::vec3& pathCellPosition,
                                     const glm::quat& rotation);

    std::vector<std::vector<engine::SpriteRenderer*>> _renderers;
    std::vector<int> _rowAnimationIndexes;
    float _elapsedTime = 0.0f;
    bool _isHighlighted = false;
    // The arrow objects behind _renderers; an arrow template without a "View" still
    // goes back to the pool.
    std::vector<std::vector<engine::SceneObject*>> _rows;
};

}  // namespace game
