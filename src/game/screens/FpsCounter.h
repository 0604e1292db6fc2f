// SPDX-License-Identifier: MIT
// The content of the frame-rate panel: frames per second of real time.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace game {

// Counts the frames drawn and shows their rate, averaged over a short stretch of real
// time, while the panel is shown.
// Note: measures real time, so a frozen game (time scale 0) still shows its true rate.
class FpsCounter : public engine::Component {
public:
    // The text that shows the rate (set by the scene).
    engine::Text* _text = nullptr;
    // What comes before the number.
    std::string _label = "FPS ";
    // Real seconds over which the rate is averaged before it is shown again.
    float _refreshInterval = 0.5f;

    // Starts a fresh count each time the panel is shown.
    void OnEnable() override;
    // Counts the frame; shows the average once the stretch is over.
    void Tick() override;

private:
    int _frames = 0;
    float _elapsed = 0.0f;
    std::string _shown;  // kept, so that a short text is rebuilt without allocating
};

}  // namespace game
