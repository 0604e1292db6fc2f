// SPDX-License-Identifier: MIT
// The game's sound through SDL2_mixer, to the speakers or into a WAV file.
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <ctime>

#include "engine/Log.h"
#include "platform/audio/Music.h"
#include "platform/audio/SoundBank.h"

namespace platform {

namespace {

// Held channels: the two loop voices.
constexpr int FeverVoiceChannel = 0;
constexpr int DyingVoiceChannel = 1;
constexpr int HeldChannels = 2;
// Level of every effect and loop channel: the headroom that keeps a fever run (bursts
// twenty times a second over the fever loop and the music with its lift) from clipping.
constexpr int EffectVolume = MIX_MAX_VOLUME * 5 / 8;
// Longest wait for one buffer of the disk driver before the file gives up.
constexpr Uint32 BufferTimeoutMs = 5000;

#ifndef __EMSCRIPTEN__
// ALSA writes its own lines to standard error for every device it fails to find (eight of
// them on a machine without a sound card), where the game says once, in its log, that it
// plays without sound. Its error handler is set to one that keeps quiet, in the library
// SDL loads itself; the library stays loaded for that.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}
#else
void QuietAlsa() {}
#endif

// The one audio device open is the mixer's: the lowest id in use.
SDL_AudioDeviceID MixerDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// Sets an environment variable for as long as it lives, then puts the old value back.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~EnvironmentSetting() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace

MixerAudio::MixerAudio() = default;

MixerAudio::~MixerAudio() { Close(); }

int MixerAudio::LoopChannel(game::SoundLoop loop) {
    switch (loop) {
        case game::SoundLoop::DyingWarning:
            return DyingVoiceChannel;
        case game::SoundLoop::Fever:
        case game::SoundLoop::FeverEnding:
            return FeverVoiceChannel;
    }
    return FeverVoiceChannel;
}

Mix_Chunk* MixerAudio::Chunk(const std::vector<std::int16_t>& samples) {
    // The chunk points into the bank's samples, which live as long as the mixer.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                                         static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (chunk) _chunks.push_back(chunk);
    return chunk;
}

bool MixerAudio::OpenMixer() {
    if (Mix_OpenAudioDevice(SoundBank::SampleRate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) != 0) {
        _error = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(ChannelCount);
    Mix_ReserveChannels(HeldChannels);
    Mix_Volume(-1, EffectVolume);

    // Every sound is synthesized now, once.
    const std::clock_t synthStart = std::clock();
    _bank = std::make_unique<SoundBank>();
    const auto synthMs = static_cast<long>((std::clock() - synthStart) * 1000 / CLOCKS_PER_SEC);
    engine::Log::Info("sound: every sound synthesized in " + std::to_string(synthMs) + " ms of processor time");
    for (int step = 0; step < game::IAudio::WallBurstSteps; ++step)
        _wallBursts.push_back(Chunk(_bank->Effect(game::SoundEffect::WallBurst, step).samples));
    for (int e = 0; e < SoundBank::EffectCount; ++e)
        _effects.push_back(Chunk(_bank->Effect(static_cast<game::SoundEffect>(e)).samples));
    for (int l = 0; l < SoundBank::LoopCount; ++l)
        _loops.push_back(Chunk(_bank->Loop(static_cast<game::SoundLoop>(l)).samples));
    const std::clock_t musicStart = std::clock();
    _music = std::make_unique<Music>(_musicSeed);
    const auto musicMs = static_cast<long>((std::clock() - musicStart) * 1000 / CLOCKS_PER_SEC);
    engine::Log::Info("sound: the music's notes synthesized in " + std::to_string(musicMs) + " ms of processor time");

    // The music plays from the first buffer on, silent until the game sets its levels.
    _device = MixerDevice();
    if (_device != 0) SDL_LockAudioDevice(_device);
    Mix_HookMusic(&MixerAudio::MixMusic, this);
    if (_device != 0) SDL_UnlockAudioDevice(_device);
    _open = true;
    return true;
}

bool MixerAudio::OpenDevice() {
    Close();
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _error = std::string("no audio device (") + SDL_GetError() + ")";
        return false;
    }
    if (!OpenMixer()) return false;
    engine::Log::Info(std::string("sound: ") + SDL_GetCurrentAudioDriver() + ", " +
                      std::to_string(BufferFrames) + " frames a buffer");
    return true;
}

bool MixerAudio::OpenFile(const std::filesystem::path& wavPath) {
    Close();
    _fileError.clear();
    if (!_writer.Open(wavPath, SoundBank::SampleRate, 2)) {
        _error = _writer.Error();
        return false;
    }
    // The disk driver mixes as fast as it is let through and writes its copy nowhere;
    // the buffers reach the file from the mixer's post-mix hook. The driver is chosen
    // through the environment, which is put back once the device is open, so that
    // programs this one starts never inherit it.
    const EnvironmentSetting driver("SDL_AUDIODRIVER", "disk");
    const EnvironmentSetting file("SDL_DISKAUDIOFILE", "/dev/null");
    const EnvironmentSetting delay("SDL_DISKAUDIODELAY", "0");
    // The driver warns loudly that it writes to a file; here that is the point.
    const SDL_LogPriority audioLog = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const bool mixer = started && OpenMixer();
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, audioLog);
    if (!started) {
        _error = std::string("cannot start the audio driver for the sound file (") + SDL_GetError() + ")";
        _writer.Discard();
        return false;
    }
    if (!mixer || _device == 0) {
        if (_open) Close();
        _writer.Discard();
        if (_error.empty()) _error = "cannot find the mixer's audio device";
        return false;
    }
    _bufferDone = SDL_CreateSemaphore(0);
    // From now on the main thread holds the mixer, except while AdvanceTo lets one buffer
    // through; the device stays paused between buffers.
    SDL_LockAudioDevice(_device);
    SDL_PauseAudioDevice(_device, 1);
    _toFile = true;
    _recording = true;
    Mix_SetPostMix(&MixerAudio::PostMix, this);
    return true;
}

void MixerAudio::PostMix(void* self, std::uint8_t* stream, int length) {
    // On the mixer's thread, inside the mixer lock, while AdvanceTo waits.
    auto& audio = *static_cast<MixerAudio*>(self);
    if (!audio._recording) return;
    audio._writer.Write(reinterpret_cast<const std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
    SDL_PauseAudioDevice(audio._device, 1);
    SDL_SemPost(audio._bufferDone);
}

void MixerAudio::MixMusic(void* self, std::uint8_t* stream, int length) {
    // On the mixer's thread, before the channels are mixed over it.
    auto& audio = *static_cast<MixerAudio*>(self);
    audio._music->Render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 4);
}

void MixerAudio::AdvanceTo(double seconds) {
    if (!_toFile || !_recording) return;
    const auto target = static_cast<std::uint64_t>(std::max(0.0, std::round(seconds * SoundBank::SampleRate)));
    while (_writer.Frames() < target) {
        SDL_PauseAudioDevice(_device, 0);
        SDL_UnlockAudioDevice(_device);
        const bool mixed = SDL_SemWaitTimeout(_bufferDone, BufferTimeoutMs) == 0;
        SDL_LockAudioDevice(_device);
        if (!mixed) {
            engine::Log::Error("sound file: the mixer stopped mixing; the rest of the run is not in the file");
            _recording = false;
            return;
        }
    }
}

void MixerAudio::Close() {
    if (!_open) return;
    if (_toFile) {
        _recording = false;
        Mix_SetPostMix(nullptr, nullptr);
        SDL_UnlockAudioDevice(_device);
    }
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    _music.reset();
    for (Mix_Chunk* chunk : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
    _wallBursts.clear();
    _effects.clear();
    _loops.clear();
    _bank.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (_bufferDone) SDL_DestroySemaphore(_bufferDone);
    _bufferDone = nullptr;
    if (_toFile && !_writer.Close()) {
        _fileError = _writer.Error();
        engine::Log::Error("sound file: " + _fileError);
    }
    _toFile = false;
    _device = 0;
    _voiceLoops = {};
    _paused = false;
    _open = false;
}

void MixerAudio::PlayEffect(game::SoundEffect effect, int step) {
    // A click starts on a channel of its own, which the pause did not freeze.
    if (!_open || (_paused && !game::IsInterfaceSound(effect))) return;
    Mix_Chunk* chunk = effect == game::SoundEffect::WallBurst
                           ? _wallBursts[static_cast<std::size_t>(std::clamp(step, 0, WallBurstSteps - 1))]
                           : _effects[static_cast<std::size_t>(effect)];
    // With every effect channel busy the new sound is dropped: a moment later it would
    // be late anyway.
    Mix_PlayChannel(-1, chunk, 0);
}

void MixerAudio::PlayLoop(game::SoundLoop loop) {
    if (!_open) return;
    const int channel = LoopChannel(loop);
    auto& playing = _voiceLoops[static_cast<std::size_t>(channel - FeverVoiceChannel)];
    if (playing == loop && Mix_Playing(channel)) return;
    playing = loop;
    Mix_PlayChannel(channel, _loops[static_cast<std::size_t>(loop)], -1);
    if (_paused) Mix_Pause(channel);
}

void MixerAudio::StopLoop(game::SoundLoop loop) {
    if (!_open) return;
    const int channel = LoopChannel(loop);
    auto& playing = _voiceLoops[static_cast<std::size_t>(channel - FeverVoiceChannel)];
    if (playing != loop) return;
    playing.reset();
    Mix_HaltChannel(channel);
}

void MixerAudio::SetMusicVolumes(float play, float lift) {
    if (!_open) return;
    _music->SetLevels(play, lift);
}

void MixerAudio::SetMusicMood(int levelIndex) {
    if (!_open) return;
    _music->SetMood(Music::MoodOfLevel(levelIndex));
}

void MixerAudio::SetPaused(bool paused) {
    if (!_open || paused == _paused) return;
    _paused = paused;
    _music->SetPaused(paused);
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace platform
