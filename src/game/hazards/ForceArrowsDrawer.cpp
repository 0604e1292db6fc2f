// SPDX-License-Identifier: MIT
// The rows of arrows that mark the turns of one level's safe path.
#include "game/hazards/ForceArrowsDrawer.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ObjectPool.h"

namespace game {

// Turns each lane change of a path into a row of pooled arrows and sends a lit arrow along every
// row. DrawArrows appends to three parallel vectors, so one index means the same row in _rows,
// _renderers and _rowAnimationIndexes, and ClearPath empties them together. Tick highlights what
// is drawn once, then lets a timer repaint the rows and move their indexes on. Drawing adds to the
// rows already there, so a path that replaces another needs ClearPath first.
void ForceArrowsDrawer::Tick() {
    if (!_isHighlighted) {
        _isHighlighted = true;
        Highlight(true);
    }
    ShowAnimation();
}

void ForceArrowsDrawer::DrawArrows(const std::vector<int>& safePath, int startIndex) {
    for (std::size_t i = 0; i + 1 < safePath.size(); ++i) {
        const int oldLane = safePath[i];
        const int newLane = safePath[i + 1];
        if (oldLane == newLane) continue;
        // With no rotation an arrow points towards increasing x.
        const glm::quat rotation = oldLane < newLane
                                       ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                       : glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        _rows.emplace_back();
        // This reference stays valid because _renderers does not grow again until the next turn.
        // AddArrow fills it along with _rows.back(), so both must be appended before the first
        // arrow.
        std::vector<engine::SpriteRenderer*>& row = _renderers.emplace_back();
        _rowAnimationIndexes.push_back(0);
        // The arrows lie on the last row of the old lane, where a stopped ball is carried across.
        const int turningRow = startIndex + static_cast<int>(i);
        // The new lane itself gets no arrow, as the loops stop short of it. Lanes 2 to 4 with a
        // shift of 0.25 give eight arrows, at x = 2 to 3.75.
        const float to = static_cast<float>(newLane);
        if (oldLane < newLane) {
            for (float x = static_cast<float>(oldLane); x < to; x += _shift) AddArrow(x, turningRow, row, rotation);
        } else {
            for (float x = static_cast<float>(oldLane); x > to; x -= _shift) AddArrow(x, turningRow, row, rotation);
        }
    }
}

void ForceArrowsDrawer::ClearPath() {
    for (const auto& row : _rows)
        for (engine::SceneObject* arrow : row) arrow->SetActive(false);
    _rows.clear();
    _renderers.clear();
    _rowAnimationIndexes.clear();
}

void ForceArrowsDrawer::Highlight(bool isHighlighted) {
    const glm::vec4& color = isHighlighted ? _highlightColor : _normalColor;
    for (const auto& row : _renderers)
        for (engine::SpriteRenderer* renderer : row)
            if (renderer) renderer->SetColor(color);
}

void ForceArrowsDrawer::ShowAnimation() {
    // The time is tested before it is added to, so a step adds nothing. With a duration of 0.5 and
    // frames of 0.2 s, three calls reach 0.6 and the fourth steps.
    if (_elapsedTime > _stepDuration) {
        AnimateArrows();
        _elapsedTime = 0.0f;
    } else {
        _elapsedTime += GetTime().DeltaTime();
    }
}

void ForceArrowsDrawer::AnimateArrows() {
    for (std::size_t k = 0; k < _renderers.size(); ++k) {
        const int n = static_cast<int>(_renderers[k].size());
        // Painting comes before the index moves, so the first step lights arrow 0. Three arrows
        // run through 0, 1, 2, 3 and back to 0.
        AnimateRow(n, static_cast<int>(k));
        // One step past the last arrow lights none, a pause before the run starts over.
        int& index = _rowAnimationIndexes[k];
        ++index;
        if (index > n) index = 0;
    }
}

void ForceArrowsDrawer::AnimateRow(int arrowCountInLine, int i) {
    const std::vector<engine::SpriteRenderer*>& row = _renderers[static_cast<std::size_t>(i)];
    const int lit = _rowAnimationIndexes[static_cast<std::size_t>(i)];
    for (int j = 0; j < arrowCountInLine; ++j)
        if (engine::SpriteRenderer* renderer = row[static_cast<std::size_t>(j)])
            renderer->SetColor(j == lit ? _animateColor : _highlightColor);
}

void ForceArrowsDrawer::AddArrow(float x, int row, std::vector<engine::SpriteRenderer*>& currentRowRenderers,
                                 const glm::quat& rotation) {
    engine::SceneObject* arrow = CreateArrow(Object(), glm::vec3(x, 0.0f, static_cast<float>(row) + 0.1f), rotation);
    // A pool that ran dry leaves the arrow out rather than stop the game.
    if (!arrow) return;
    engine::SceneObject* view = arrow->FindChild("View");
    engine::SpriteRenderer* renderer = view ? view->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) renderer->SetColor(_normalColor);
    // A missing renderer is stored as null too, which keeps sprites and arrows at matching places;
    // code that walks _renderers has to test for it.
    currentRowRenderers.push_back(renderer);
    _rows.back().push_back(arrow);
}

engine::SceneObject* ForceArrowsDrawer::CreateArrow(engine::SceneObject& parent, const glm::vec3& pathCellPosition,
                                                    const glm::quat& rotation) {
    return _objectPool->Get("Arrow", &parent, pathCellPosition, rotation);
}

}  // namespace game
