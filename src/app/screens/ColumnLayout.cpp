// SPDX-License-Identifier: MIT
// A column of controls that closes up.
#include "app/screens/ColumnLayout.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

// Lays out a column by remembered positions: SetRows records where each row was built, and Refresh
// offsets from those records, so repeated calls never drift.
engine::RectTransform& RectOf(engine::SceneObject& object) { return *object.GetComponent<engine::RectTransform>(); }

}  // namespace

void ColumnLayout::SetRows(std::vector<engine::SceneObject*> rows) {
    _rows = std::move(rows);
    _places.clear();
    for (engine::SceneObject* row : _rows) _places.push_back(RectOf(*row).AnchoredPosition());
}

void ColumnLayout::Refresh() {
    float lift = 0.0f;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        engine::SceneObject& row = *_rows[i];
        RectOf(row).SetAnchoredPosition(_places[i] + glm::vec2(0.0f, lift));
        // With places 220, 20, -180 and the second row hidden, lift becomes 200 and the third
        // moves to 20.
        if (!row.ActiveSelf() && i + 1 < _rows.size()) lift += _places[i].y - _places[i + 1].y;
    }
}


}  // namespace app
