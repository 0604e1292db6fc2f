// SPDX-License-Identifier: MIT
// The warning sign beside the fever gauge that blinks as fever mode runs out.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

// Blinks the warning sign three times during the warning phase of fever mode.
class WarningIconController : public engine::Component {
public:
    // The sign, shown and hidden by enabling it (set by the scene).
    engine::Text* _warningIcon = nullptr;
    // Reduced motion: the sign stays lit over the same time instead of blinking.
    bool _steady = false;

    // Hides the sign.
    void Start() override;

    // Blinks the sign three times over waitTime seconds; it ends hidden.
    // Note: scaled time, so the blinking halts while the game is frozen.
    void SetActve(float waitTime);

    // Stops a blinking under way and hides the sign.
    void Stop();

private:
    engine::Routine Blink(float waitTime);
};

}  // namespace game
