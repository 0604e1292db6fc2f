// SPDX-License-Identifier: MIT
// The game's sound through SDL2_mixer: synthesized sounds on mixer channels, to the
// speakers or, in step with the game's clock, into a WAV file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/IAudio.h"
#include "platform/audio/WavFile.h"

struct Mix_Chunk;
struct SDL_semaphore;

namespace platform {

class Music;
class SoundBank;

// Plays the SoundBank's sounds with SDL2_mixer: effects on free channels, each loop on
// its voice's own channel, and the Music as the mixer's music stream, under them.
// Two ways out:
// - Device: the system's audio device, with a buffer of BufferFrames (under 12 ms).
// - File: SDL's disk driver, writing nowhere, whose mixing thread is let through one
//   buffer at a time by AdvanceTo, so the mixed buffers land in the WAV file at the
//   clock the program gives (the run's own, once a frame) however fast or slow the
//   frames run. Between two AdvanceTo calls the mixer is held, and so is its thread.
// Note: one MixerAudio open at a time; every call comes from the main thread.
class MixerAudio : public game::IAudio {
public:
    // Sample frames of one mixing buffer: 512 at 44.1 kHz is 11.6 ms of latency.
    static constexpr int BufferFrames = 512;
    // Mixer channels: two held for the loop voices, the rest for effects.
    static constexpr int ChannelCount = 20;

    MixerAudio();
    // Seeds the music's choices; set before opening (the same seed plays the same music).
    void SetMusicSeed(std::uint32_t seed) { _musicSeed = seed; }
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the system's audio device. False where there is none (Error() says why in one
    // line); the game then goes on silently.
    bool OpenDevice();
    // Opens the mixer on the disk driver and starts the WAV file. False with Error().
    bool OpenFile(const std::filesystem::path& wavPath);
    // Stops the sound; a WAV file gets its final header and takes its place.
    void Close();
    // Why the WAV file could not be written whole (empty when it was, or when there is none).
    const std::string& FileError() const { return _fileError; }
    bool IsOpen() const { return _open; }
    const std::string& Error() const { return _error; }

    // File output: mixes buffers until `seconds` of the run are in the file (at most one
    // buffer more); call it after every frame. Device output: nothing to do, the device
    // keeps time.
    void AdvanceTo(double seconds);
    // Sample frames written to the WAV file so far.
    std::uint64_t FramesWritten() const { return _writer.Frames(); }

    void PlayEffect(game::SoundEffect effect, int step) override;
    void PlayLoop(game::SoundLoop loop) override;
    void StopLoop(game::SoundLoop loop) override;
    void SetMusicVolumes(float play, float lift) override;
    void SetMusicMood(int levelIndex) override;
    void SetPaused(bool paused) override;

private:
    bool OpenMixer();
    static void PostMix(void* self, std::uint8_t* stream, int length);
    static void MixMusic(void* self, std::uint8_t* stream, int length);
    static int LoopChannel(game::SoundLoop loop);
    Mix_Chunk* Chunk(const std::vector<std::int16_t>& samples);

    std::unique_ptr<SoundBank> _bank;
    std::vector<Mix_Chunk*> _chunks;
    std::vector<Mix_Chunk*> _wallBursts;
    std::vector<Mix_Chunk*> _effects;
    std::vector<Mix_Chunk*> _loops;
    std::unique_ptr<Music> _music;
    std::uint32_t _musicSeed = 1;
    // The loop each voice channel is playing.
    std::array<std::optional<game::SoundLoop>, 2> _voiceLoops{};

    std::string _error;
    std::string _fileError;
    bool _open = false;
    bool _paused = false;
    // File output.
    bool _toFile = false;
    bool _recording = false;
    std::uint32_t _device = 0;
    SDL_semaphore* _bufferDone = nullptr;
    WavWriter _writer;
};

}  // namespace platform
