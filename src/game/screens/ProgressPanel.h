// SPDX-License-Identifier: MIT
// The HUD's view: the level bar with the current and next level numbers, and the live score.
#pragma once

#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// Draws what the controller feeds it: the bar glides towards each new progress, the level
// boxes show the numbers of the level being played and of the next, and the score text
// pops whenever it shows a new value.
// Note: both animations are made on first use and then changed and restarted, so play
// makes no new tween. They run on scaled time and stand still while the game is frozen.
class ProgressPanel : public engine::Component {
public:
    // The level bar, 0..1 (set by the scene).
    engine::Slider* _currentProgressSlider = nullptr;
    // A second bar for a best-progress mark; only ever reset during play (set by the scene).
    engine::Slider* _bestProgressSlider = nullptr;
    // Numbers of the current and the next level (set by the scene).
    engine::Text* _currentLevelText = nullptr;
    engine::Text* _nextLevelText = nullptr;
    // The live score (set by the scene).
    engine::Text* _bestScoreInSessionText = nullptr;
    // The bar's fill and background, and the two level boxes (set by the scene).
    engine::Image* _fillImage = nullptr;
    engine::Image* _bgImage = nullptr;
    engine::Image* _currentLevelBox = nullptr;
    engine::Image* _nextLevelBox = nullptr;

    // Empties the score text; the current level's box takes the colour of the bar's fill.
    void Start() override;

    // Moves the bar towards endValue, 2 s of scaled time per full bar of distance.
    void UpdateProgressBar(float endValue);
    // Stops the bar where its glide is and empties it.
    void ResetCurrentProgressSlider();
    // Shows the level index as the player counts: index + 1, and index + 2 for the next.
    void UpdateCurrentLevelText(int currentLevelIndex);
    // Shows a new score and pops the text; the score already shown changes nothing.
    void UpdateBestScoreInSession(int currentBestScoreInSession);
    // Shows "0" and forgets the score last shown.
    void ResetBestScoreInSessionText();
    // Empties the best-progress bar.
    void ResetBestProgressSlider();
    // Shows the best-progress bar at bestProgress / levelLength once there is a best
    // progress (above 0); otherwise changes nothing.
    void BestProgressUpdated(int bestProgress, int levelLength);

private:
    engine::Tween _progressBarUpdateTween;
    engine::Tween _scaleUpTween;
    int _oldBestScoreInSession = 0;
};

}  // namespace game
