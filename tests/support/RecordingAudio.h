// SPDX-License-Identifier: MIT
// A sound system for tests: remembers every effect and loop asked for, and the music.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/common/IAudio.h"

namespace testing_support {

// Every call in order, as text ("effect WallBurst 3", "loop Fever", "stop Fever",
// "pause", "resume"); the music's last volumes; the loops playing now.
class RecordingAudio : public game::IAudio {
public:
    // The text returned here becomes part of each entry in `calls`, and Effects builds its prefix
    // from it, so renaming a case changes what Count has to be given.
    static const char* Name(game::SoundEffect e) {
        switch (e) {
            case game::SoundEffect::WallBurst: return "WallBurst";
            case game::SoundEffect::ObstacleHit: return "ObstacleHit";
            case game::SoundEffect::Explosion: return "Explosion";
            case game::SoundEffect::FeverStart: return "FeverStart";
            case game::SoundEffect::FinishLineBurst: return "FinishLineBurst";
            case game::SoundEffect::LevelComplete: return "LevelComplete";
            case game::SoundEffect::NewBest: return "NewBest";
            case game::SoundEffect::ButtonPress: return "ButtonPress";
            case game::SoundEffect::Switch: return "Switch";
            case game::SoundEffect::CountdownTick: return "CountdownTick";
            case game::SoundEffect::RewardGranted: return "RewardGranted";
        }
        // Reached only by a value that has no case above; a real string keeps the concatenations
        // in the callers valid.
        return "?";
    }
    static const char* Name(game::SoundLoop l) {
        switch (l) {
            case game::SoundLoop::DyingWarning: return "DyingWarning";
            case game::SoundLoop::Fever: return "Fever";
            case game::SoundLoop::FeverEnding: return "FeverEnding";
        }
        return "?";
    }

    // The step is kept for wall bursts alone: WallBurst with step 3 logs "effect WallBurst 3" and
    // adds 3 to `steps`, while Switch with step 3 logs just "effect Switch".
    void PlayEffect(game::SoundEffect effect, int step) override {
        std::string call = std::string("effect ") + Name(effect);
        if (effect == game::SoundEffect::WallBurst) {
            call += " " + std::to_string(step);
            steps.push_back(step);
        }
        calls.push_back(call);
    }
    void PlayLoop(game::SoundLoop loop) override {
        calls.push_back(std::string("loop ") + Name(loop));
        // A loop started twice is listed twice.
        playing.push_back(loop);
    }
    void StopLoop(game::SoundLoop loop) override {
        calls.push_back(std::string("stop ") + Name(loop));
        // Removes every entry of the loop, so one stop ends it however often it was started;
        // stopping a loop that isn't playing is still logged.
        playing.erase(std::remove(playing.begin(), playing.end(), loop), playing.end());
    }
    // Volumes and mood overwrite the last value and leave no entry in `calls`.
    void SetMusicVolumes(float playVolume, float liftVolume) override {
        play = playVolume;
        lift = liftVolume;
    }
    void SetMusicMood(int levelIndex) override { musicLevel = levelIndex; }
    void SetPaused(bool isPaused) override {
        paused = isPaused;
        calls.push_back(isPaused ? "pause" : "resume");
    }

    // How many calls are exactly `call`.
    int Count(const std::string& call) const {
        // Compares the whole text, so "effect WallBurst" doesn't count "effect WallBurst 3";
        // Effects does.
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // How many effects of that kind, whatever their step.
    int Effects(game::SoundEffect effect) const {
        const std::string prefix = std::string("effect ") + Name(effect);
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            // The name must end the text or be followed by a space: in "effect WallBurst 3" the
            // prefix takes 16 characters and c[16] is the space. A longer name that merely begins
            // the same way is not counted.
            return c.compare(0, prefix.size(), prefix) == 0 && (c.size() == prefix.size() || c[prefix.size()] == ' ');
        }));
    }
    bool Playing(game::SoundLoop loop) const {
        return std::find(playing.begin(), playing.end(), loop) != playing.end();
    }
    // Forgets the log but not the state: loops still playing, volumes, mood and pause carry over.
    void Clear() {
        calls.clear();
        steps.clear();
    }

    std::vector<std::string> calls;
    std::vector<int> steps;
    std::vector<game::SoundLoop> playing;
    // The -1 values last until the first matching call.
    float play = -1.0f;
    float lift = -1.0f;
    int musicLevel = -1;
    bool paused = false;
};

}  // namespace testing_support
