// SPDX-License-Identifier: MIT
// Every key the game keeps in the preferences, with its default and the values it accepts.
#include "app/SavedKeys.h"

#include <climits>

#include "app/screens/SettingsPanel.h"
#include "game/screens/AcceptPrivacyPolicy.h"
#include "game/screens/LevelLoseView.h"
#include "game/screens/RateUsComponent.h"
#include "game/screens/VibrationManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/AnimTutorialController.h"
#include "game/session/LevelManager.h"

namespace app {

std::vector<engine::PrefsKey> SavedKeys() {
    using namespace game;
    // Counters stop at the top of their range (they never wrap round); switches are 0 or 1.
    return {
        //  key                                      default  min  max
        {LevelManager::CurrenLevelKey,                  0,    0,  LevelManager::MaxLevelIndex},
        {LevelLoseView::BestScore,                      0,    0,  INT_MAX},
        {AnimTutorialController::ShouldSkipKey,         0,    0,  1},
        {RateUsComponent::SessionFinishedCountKey,      0,    0,  INT_MAX},
        {VibrationManager::IsVibrationOnKey,            1,    0,  1},
        {AcceptPrivacyPolicy::DontShowPPPopupKey,       0,    0,  1},
        {AnalyticsManager::gameSessionIndexName,        1,    1,  INT_MAX},
        {kSoundSetting.key,                             kSoundSetting.defaultValue,          0,  1},
        {kMusicSetting.key,                             kMusicSetting.defaultValue,          0,  1},
        {kReducedMotionSetting.key,                     kReducedMotionSetting.defaultValue,  0,  1},
        {kFullscreenSetting.key,                        kFullscreenSetting.defaultValue,     0,  1},
    };
}

}  // namespace app
