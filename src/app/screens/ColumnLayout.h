// SPDX-License-Identifier: MIT
// A column of controls that closes up: a hidden row gives its place to the rows under it.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace app {

// Keeps the rows of a card's column where they were built while all are shown; a hidden
// row's place (from its top to the next row's) goes to the rows under it, so the column
// has no gap (Restart on a pause screen opened outside play, Later on the feedback
// request).
// Note: lays the rows out when the card appears and every frame it is shown, so a row
// hidden while the card is up closes at once; a still frame (the pause screen) runs no
// frame hooks, which is why appearing counts too.
class ColumnLayout : public engine::Component {
public:
    // The rows, top to bottom, in their places with every row shown.
    void SetRows(std::vector<engine::SceneObject*> rows);
    // Places the rows shown now.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Tick() override { Refresh(); }

private:
    std::vector<engine::SceneObject*> _rows;
    std::vector<glm::vec2> _places;
};

}  // namespace app
