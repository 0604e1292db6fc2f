// SPDX-License-Identifier: MIT
// Each level's look: wall shape, wall colour and the optional rotation wave of its walls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"

namespace game {

// A colour of 8-bit channels, as the scene lists the wall colours.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // The colour as floats 0..1 (each channel / 255).
    glm::vec4 ToColor() const { return glm::vec4(r, g, b, a) / 255.0f; }
    // The nearest colour to floats 0..1; channels outside that range are clamped first.
    static Color32 FromColor(const glm::vec4& c) {
        auto channel = [](float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return Color32{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    bool operator==(const Color32&) const = default;
};

// Chooses the block group (wall shape), wall colour and rotation wave of the level being
// played (current) and of the level already built behind it (next). Each of the two has
// its own copy of the wall material, shared by all of that level's walls, so
// recolouring a copy recolours the whole level at once. There is one rotation wave, and
// it always describes the walls being built at the moment.
class ThemeManager : public engine::Component {
public:
    // Tunables, set by the scene (see the limits on each).

    // Block group templates: inactive trees whose children are the pieces of one wall;
    // the first mesh renderer in a template carries the material that is copied. At least one.
    std::vector<engine::SceneObject*> _groups;
    // The block groups that may carry a rotation wave (a subset of _groups).
    std::vector<engine::SceneObject*> _groupToRotate;
    // Wall colours; at least two different ones (suggested: six to eight bright colours
    // that stand apart from the black obstacles and the background).
    std::vector<Color32> _colors;
    // 0 or more: every level uses this block group; -1: none fixed.
    int _fixedBlockIndex = -1;
    // Level index from which rotation waves may appear (a lower bound, despite the name;
    // suggested 5, so the first levels stay calm).
    int _maxLevelToStartRotation = 0;
    // Amplitude of a wave in degrees, both ends included; _minAngle <= _maxAngle
    // (suggested 15 to 35).
    int _minAngle = 0;
    int _maxAngle = 0;
    // Period of a wave in rows, both ends included; at least 1, min <= max (suggested
    // 10 to 30).
    int _minRowCountForRotation = 1;
    int _maxRowCountForRotation = 1;
    // Chance of a wave on a level that may have one.
    float _rotationProbability = 0.2f;

    // A level is (re)started: picks both block groups, the wave of level
    // currentLevelIndex, and both materials with two different colours.
    void Initialize(int currentLevelIndex);
    // Play moved on: the next level's look becomes current (walls already built keep it)
    // and a new look is prepared for nextLevelIndex, the level after the one now played.
    void OnLevelUp(int nextLevelIndex);
    // The rows of the next level start being built: draws that level's wave.
    void OnNextLevelBlocksCreationStarted(int nextLevelIndex);

    // Block group template of the level being played (isCurrent) or of the next one.
    engine::SceneObject* GetBlockGroup(bool isCurrent) const;
    // Block group template of the level being played.
    engine::SceneObject* GetCurrentBlockGroup() const;
    // Block group template of the next level.
    engine::SceneObject* GetNextBlockGroup() const;
    // The wall material of the level being played (isCurrent) or of the next one.
    engine::Material* GetMaterial(bool isCurrent) const;
    // Extra rotation (Euler degrees) for the pieces of a wall at world row `row`; zero
    // unless a wave is active. The column plays no part.
    glm::vec3 GetRotation(int row, int column) const;

    // Whether a rotation wave is active, with its amplitude (degrees) and period (rows).
    bool ShouldRotate() const { return _shouldRotate; }
    float CurrentAngle() const { return _currentAngle; }
    float CurrentRowCount() const { return _currentRowCount; }
    // Indices into _groups of the two levels' block groups.
    int CurrentBlockGroupIndex() const { return _currentBlockGroupIndex; }
    int NextBlockGroupIndex() const { return _nextBlockGroupIndex; }

private:
    void ChangeBlockGroup(int currentLevelIndex);
    int GetBlockGroupIndex(int levelIndex) const;
    void CalculateRotation(int levelIndex, int blockIndex);
    void InitializeMaterials();
    void InitializeMaterialColor();
    void SwapMaterials();
    Color32 GetRandomColor() const;
    engine::Material* CopyMaterialOf(int blockIndex);

    engine::Material* _currentWallMaterial = nullptr;
    engine::Material* _nextWallMaterial = nullptr;
    int _currentBlockGroupIndex = 0;
    int _nextBlockGroupIndex = 0;
    float _currentAngle = 0.0f;
    float _currentRowCount = 1.0f;
    glm::vec3 _defaultRotation{0.0f};
    bool _shouldRotate = false;
    // Every copy made, kept for the life of the scene: pooled bricks that were given
    // back may still point at an old level's material, and a copy is tiny.
    std::vector<std::unique_ptr<engine::Material>> _materialCopies;
};

}  // namespace game
