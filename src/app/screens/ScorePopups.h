// SPDX-License-Identifier: MIT
// What each row is worth, seen as it is scored: a rising "+5" or "+10" by the score, and
// a "×2" beside it while fever doubles the points.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace game {
class FeverManager;
class ScoreManager;
}  // namespace game

namespace app {

// Follows the score: every gain rises beside the score digits and fades. Gains that come
// closer together than _gap seconds (fever's rows, a quick run) add up in the newest one,
// so that the risers stay apart and readable; the fever's mark shows while fever lasts. The pieces are children of
// the score text, so they go wherever the HUD puts it.
// Note: a steady frame allocates nothing (the texts are short enough to live in place).
class ScorePopups : public engine::Component {
public:
    static constexpr std::size_t PopupCount = 6;

    // Set by the scene.
    game::ScoreManager* _scoreManager = nullptr;
    game::FeverManager* _feverManager = nullptr;
    std::array<engine::Text*, PopupCount> _popups{};
    engine::Text* _multiplier = nullptr;
    // Seconds a gain stays up, and how far it rises (canvas units).
    float _lifetime = 0.6f;
    // Within the score's own row: higher, a riser would run into the level bar above it.
    float _rise = 70.0f;
    // Shortest time between two risers.
    float _gap = 0.25f;

    void Start() override;
    void Tick() override;
    void OnDestroy() override;

    // The gain shown by a riser now ("" when it is down), for tests.
    const std::string& PopupText(std::size_t i) const;
    // Whether fever's mark shows.
    bool MultiplierShown() const;

private:
    void OnScore(int score);

    engine::Connection _scoreConnection = 0;
    int _lastScore = 0;
    // The newest riser's gain so far, and the riser (PopupCount: none yet).
    int _newestGain = 0;
    std::size_t _newest = PopupCount;
    std::size_t _next = 0;
    std::string _label;
    std::array<float, PopupCount> _ages{};
    std::array<float, PopupCount> _baseY{};
};

}  // namespace app
