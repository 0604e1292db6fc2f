// SPDX-License-Identifier: MIT
// What the pause screen may do to the game beyond stopping it.
#include "app/PauseActions.h"

#include "app/SceneAssembly.h"
#include "engine/Scene.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/fever/FeverManager.h"
#include "game/screens/SecondChanceManager.h"
#include "game/session/GameManager.h"

namespace app {

bool LevelInPlay(const GameWorld& world) {
    // The ball's frame tick runs only from the start button until a death or the finish
    // line; the time scale is below 1 only in the sequences between levels.
    return world.player->IsEnabled() && !world.dying->IsInDyingState() && !world.dying->IsGameOver() &&
           world.scene->GetTime().TimeScale() == 1.0f;
}

bool RestartLevel(GameWorld& world) {
    if (!LevelInPlay(world)) return false;
    if (world.fever->IsFeverOn()) world.fever->OnFeverEnd();
    world.secondChance->OnRunAbandoned();
    world.gameManager->GiveUpLevel();
    return true;
}

}  // namespace app
