// SPDX-License-Identifier: MIT
// Builds a wall: an empty pooled container filled with pooled bricks after the theme.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ObjectPool;
class ThemeManager;

// Builds the walls of white cells. A wall is a pooled "WallGroup" container holding
// pooled bricks laid out after the current theme's block group template; the template
// is never copied as a whole, it only says which pieces to borrow and where they go.
class WallGroupFactory : public engine::Component {
public:
    // Pool key of the empty wall container.
    static constexpr std::string_view WallGroupTag = "WallGroup";

    // References, set by the scene.
    ObjectPool* _objectPool = nullptr;
    ThemeManager* _themeManager = nullptr;

    // Gives every pooled wall container, made before play, room for the largest wall of
    // any theme, so that filling one in play never grows its list of children.
    void Start() override;

    // A complete wall for world row `row` with the look of the level being played
    // (isCurrentLevel) or of the next one; all its renderers share that level's material.
    engine::SceneObject* CreateBrickGroup(bool isCurrentLevel, int row, int column);
    // Fills parent with one pooled brick per child of the template, placed like that
    // child (shifted by positionShift) and turned by the theme's rotation for the row.
    engine::SceneObject* CreateBrickGroup(const engine::SceneObject& blockGroupTemplate, engine::SceneObject* parent,
                                          int row, int column, const glm::vec3& positionShift);

private:
    std::vector<engine::MeshRenderer*> _renderers;  // reused for every wall
};

}  // namespace game
