// SPDX-License-Identifier: MIT
// Each level's look: wall shape, wall colour and the optional rotation wave of its walls.
#include "game/hazards/ThemeManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// A colour on a material matches a listed colour when it is its conversion.
bool SameColor(const glm::vec4& color, const Color32& listed) {
    const glm::vec4 d = glm::abs(color - listed.ToColor());
    return std::max({d.r, d.g, d.b, d.a}) < 0.5f / 255.0f;
}

}  // namespace

void ThemeManager::Initialize(int currentLevelIndex) {
    ChangeBlockGroup(currentLevelIndex);
    InitializeMaterialColor();
}

void ThemeManager::OnLevelUp(int nextLevelIndex) {
    _currentBlockGroupIndex = _nextBlockGroupIndex;
    _nextBlockGroupIndex = GetBlockGroupIndex(nextLevelIndex);
    SwapMaterials();
}

void ThemeManager::OnNextLevelBlocksCreationStarted(int nextLevelIndex) {
    CalculateRotation(nextLevelIndex, _nextBlockGroupIndex);
}

engine::SceneObject* ThemeManager::GetBlockGroup(bool isCurrent) const {
    return isCurrent ? GetCurrentBlockGroup() : GetNextBlockGroup();
}

engine::SceneObject* ThemeManager::GetCurrentBlockGroup() const {
    return _groups[static_cast<std::size_t>(_currentBlockGroupIndex)];
}

engine::SceneObject* ThemeManager::GetNextBlockGroup() const {
    return _groups[static_cast<std::size_t>(_nextBlockGroupIndex)];
}

engine::Material* ThemeManager::GetMaterial(bool isCurrent) const {
    return isCurrent ? _currentWallMaterial : _nextWallMaterial;
}

glm::vec3 ThemeManager::GetRotation(int row, int /*column*/) const {
    if (!_shouldRotate) return _defaultRotation;
    // In phase with the world row, so the wave runs on unbroken from level to level.
    const float radians = static_cast<float>(2 * row) * std::numbers::pi_v<float> / _currentRowCount;
    return glm::vec3(0.0f, _currentAngle * std::sin(radians), 0.0f);
}

void ThemeManager::ChangeBlockGroup(int currentLevelIndex) {
    _currentBlockGroupIndex = GetBlockGroupIndex(currentLevelIndex);
    _nextBlockGroupIndex = GetBlockGroupIndex(currentLevelIndex + 1);
    CalculateRotation(currentLevelIndex, _currentBlockGroupIndex);
    InitializeMaterials();
}

int ThemeManager::GetBlockGroupIndex(int levelIndex) const {
    const int count = static_cast<int>(_groups.size());
    int index = levelIndex;
    // The first levels show the groups in list order; later ones never repeat the
    // group just played.
    if (levelIndex >= count) {
        index = engine::Random::Range(0, count);
        while (count > 1 && index == _currentBlockGroupIndex) index = engine::Random::Range(0, count);
    }
    return _fixedBlockIndex >= 0 ? _fixedBlockIndex : index;
}

void ThemeManager::CalculateRotation(int levelIndex, int blockIndex) {
    _defaultRotation = glm::vec3(0.0f);
    _shouldRotate = false;
    if (engine::Random::Value() >= _rotationProbability || levelIndex < _maxLevelToStartRotation) return;
    const engine::SceneObject* group = _groups[static_cast<std::size_t>(blockIndex)];
    if (std::find(_groupToRotate.begin(), _groupToRotate.end(), group) == _groupToRotate.end()) return;
    _shouldRotate = true;
    _currentAngle = static_cast<float>(engine::Random::Range(_minAngle, _maxAngle + 1));
    _currentRowCount = static_cast<float>(engine::Random::Range(_minRowCountForRotation, _maxRowCountForRotation + 1));
}

engine::Material* ThemeManager::CopyMaterialOf(int blockIndex) {
    const engine::SceneObject* group = _groups[static_cast<std::size_t>(blockIndex)];
    const auto* renderer = group->GetComponentInChildren<engine::MeshRenderer>(true);
    const engine::Material* source = renderer ? renderer->SharedMaterial() : nullptr;
    _materialCopies.push_back(source ? source->Copy() : std::make_unique<engine::Material>());
    return _materialCopies.back().get();
}

void ThemeManager::InitializeMaterials() {
    _currentWallMaterial = CopyMaterialOf(_currentBlockGroupIndex);
    _nextWallMaterial = CopyMaterialOf(_nextBlockGroupIndex);
}

void ThemeManager::InitializeMaterialColor() {
    _currentWallMaterial->SetColor(GetRandomColor().ToColor());
    _nextWallMaterial->SetColor(GetRandomColor().ToColor());
}

void ThemeManager::SwapMaterials() {
    // The walls of the level now played already use the next level's copy.
    _currentWallMaterial = _nextWallMaterial;
    _nextWallMaterial = CopyMaterialOf(_nextBlockGroupIndex);
    _nextWallMaterial->SetColor(GetRandomColor().ToColor());
}

Color32 ThemeManager::GetRandomColor() const {
    const int count = static_cast<int>(_colors.size());
    Color32 color = _colors[static_cast<std::size_t>(engine::Random::Range(0, count))];
    if (!_currentWallMaterial) return color;
    const glm::vec4 current = _currentWallMaterial->Color();
    // A list without any other colour would keep this loop drawing for ever.
    const bool anotherExists = std::any_of(_colors.begin(), _colors.end(),
                                           [&](const Color32& c) { return !SameColor(current, c); });
    while (anotherExists && SameColor(current, color))
        color = _colors[static_cast<std::size_t>(engine::Random::Range(0, count))];
    return color;
}

}  // namespace game
