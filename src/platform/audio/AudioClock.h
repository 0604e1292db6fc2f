// SPDX-License-Identifier: MIT
// Lets the mixer write a WAV file in step with the game's frames.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneSystem.h"
#include "platform/audio/MixerAudio.h"

namespace platform {

// Once a frame, after every event of that frame, the mixer writes the file up to the
// frame's end on the unscaled clock (which stands still while no frame runs).
class AudioClock : public engine::SceneSystem {
public:
    AudioClock(const engine::Scene& scene, MixerAudio& audio) : _scene(scene), _audio(audio) {}
    void Advance(float /*scaledStep*/, float /*unscaledStep*/) override {
        _audio.AdvanceTo(_scene.GetTime().UnscaledTime());
    }

private:
    const engine::Scene& _scene;
    MixerAudio& _audio;
};

}  // namespace platform
