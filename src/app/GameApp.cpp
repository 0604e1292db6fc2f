// SPDX-License-Identifier: MIT
// Start-up, the run loop with its stop conditions, the level dump and the statistics.
#include "app/GameApp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/DataLocation.h"
#include "app/DesktopServices.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/KeyNavigation.h"
#include "app/screens/AttractMark.h"
#include "app/screens/PauseMenu.h"
#include "app/screens/SettingsPanel.h"
#include "app/Json.h"
#include "app/LevelDump.h"
#include "app/PauseActions.h"
#include "app/PlayRecord.h"
#include "app/Progress.h"
#include "app/SceneAssembly.h"
#include "app/SavedKeys.h"
#include "app/SceneData.h"
#include "app/ShownText.h"
#include "app/SightMeter.h"
#include "app/WorstFrames.h"
#include "app/ScriptPlayer.h"
#include "engine/Allocations.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/SceneObject.h"
#include "game/ball/PlayerControl.h"
#include "game/fever/FeverManager.h"
#include "game/level/ObjectPool.h"
#include "game/level/PoolableItemDescription.h"
#include "game/screens/ScoreManager.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "platform/Device.h"
#include "platform/UserFolder.h"
#include "platform/audio/MixerAudio.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/SdlApp.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Levels the bot plays when the game was started for a window that cannot be opened.
constexpr int kLevelsWithoutWindow = 3;

// Settled frames that report what happened in them, and the cost above which a frame counts as slow.
constexpr std::size_t kWorstFramesKept = 8;
constexpr double kSlowFrameMs = 4.0;

// What the run counts for its statistics, from the game's own events.
struct RunCounts {
    int levelsWon = 0;
    int deaths = 0;
    int feverStarts = 0;
    std::int64_t frames = 0;
    double workMsTotal = 0.0;
    double workMsMax = 0.0;
    // Headless frame costs after the first second of the run (the start-up is not play).
    std::vector<double> settledMs;
    // The dearest of those frames with what happened in them, the most CPU time a settled
    // frame took, and how many took longer than a frame may.
    WorstFrames worstFrames{kWorstFramesKept};
    double settledCpuMsMax = 0.0;
    std::int64_t slowFrames = 0;
    // Play frames after the first level won, and the allocations made in them.
    std::int64_t playFrames = 0;
    std::uint64_t playAllocations = 0;
};

// Seconds at the start of a run whose frames the worst-frame figures leave out: loading,
// the first layout and the first rows are built then.
constexpr double kSettleSeconds = 1.0;

// The frame cost at the given share (0..1) of the sorted costs.
double Percentile(std::vector<double> ms, double share) {
    if (ms.empty()) return 0.0;
    const auto k = static_cast<std::size_t>(share * static_cast<double>(ms.size() - 1) + 0.5);
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(k), ms.end());
    return ms[k];
}

// Resident memory of this process in kB, from /proc (0 where there is none).
long long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

// Writes text to standard output ("-") or to a file (whole or not at all), and says so
// on standard error if it could not be written whole (a missing folder, a full disk, a
// closed pipe).
bool WriteOutput(const std::string& path, const std::string& what, const std::string& text) {
    if (path != "-") {
        engine::OutputFile file;
        std::string error;
        if (file.Open(path, error) && (file.Write(text.data(), text.size()), file.Commit(error))) return true;
        std::fprintf(stderr, "brickroll: %s were not written: %s\n", what.c_str(), ShownPath(error).c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    ok = std::fflush(stdout) == 0 && ok;
    const int error = errno;
    if (!ok)
        std::fprintf(stderr, "brickroll: cannot write %s to standard output (%s)\n", what.c_str(),
                     std::strerror(error ? error : EIO));
    return ok;
}

// The folder of a file written at the run's end (the statistics, the screenshot) must be
// there before the run starts, not found missing once it is over.
bool OutputFolderExists(const char* option, const std::string& path) {
    if (path.empty() || path == "-") return true;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    std::fprintf(stderr, "brickroll: %s: the folder %s does not exist\n", option, ShownPath(folder.string()).c_str());
    return false;
}

bool WriteStats(const Options& options, const GameWorld& world, const RunCounts& counts, const SightFigures& sight,
                const PlayRecord* record, const platform::SdlApp* sdl) {
    const engine::Scene& scene = *world.scene;
    Json j;
    j.BeginObject();
    j.Key("frames").Value(static_cast<long long>(counts.frames));
    j.Key("seconds").Value(scene.GetTime().UnscaledTime());
    j.Key("levelIndex").Value(world.levelManager->CurrentLevelIndex());
    j.Key("score").Value(world.score->GetScore());
    j.Key("deaths").Value(counts.deaths);
    j.Key("levelsWon").Value(counts.levelsWon);
    j.Key("feverStarts").Value(counts.feverStarts);
    j.Key("meanFrameMs").Value(counts.frames > 0 ? counts.workMsTotal / static_cast<double>(counts.frames) : 0.0);
    j.Key("maxFrameMs").Value(counts.workMsMax);
    j.Key("rssKb").Value(ResidentKb());
    // How readable play was: lines of sight from the camera (see SightMeter).
    j.Key("ballHiddenShare").Value(sight.BallHiddenShare());
    j.Key("hazardsReached").Value(sight.hazardsReached);
    j.Key("hazardsSeenLate").Value(sight.hazardsSeenLate);
    j.Key("turnsReached").Value(sight.turnsReached);
    j.Key("turnsSeenLate").Value(sight.turnsSeenLate);
    // To a ten-thousandth: the same figure from every build of the same run.
    j.Key("minTrackMarginShare").Value(std::round(static_cast<double>(sight.minTrackMarginShare) * 1e4) / 1e4);
    j.Key("allocationsPerFrame")
        .Value(counts.playFrames > 0
                   ? static_cast<double>(counts.playAllocations) / static_cast<double>(counts.playFrames)
                   : 0.0);
    if (!sdl) {
        j.Key("p99FrameMs").Value(Percentile(counts.settledMs, 0.99));
        j.Key("maxSettledFrameMs")
            .Value(counts.settledMs.empty() ? 0.0 : *std::max_element(counts.settledMs.begin(), counts.settledMs.end()));
        j.Key("maxSettledFrameCpuMs").Value(counts.settledCpuMsMax);
        j.Key("slowFrames").Value(static_cast<long long>(counts.slowFrames));
        auto frames = [&j](const char* key, const std::vector<FrameRecord>& records) {
            j.Key(key).BeginArray();
            for (const FrameRecord& r : records) {
                j.BeginObject();
                j.Key("frame").Value(static_cast<long long>(r.frame));
                j.Key("atSeconds").Value(r.seconds);
                j.Key("ms").Value(r.ms);
                j.Key("cpuMs").Value(r.cpuMs);
                j.Key("preempted").Value(static_cast<long long>(r.preempted));
                j.Key("waited").Value(static_cast<long long>(r.waited));
                j.Key("what").Value(r.notes.Describe());
                j.EndObject();
            }
            j.EndArray();
        };
        frames("worstFrames", counts.worstFrames.ByWallTime());
        frames("worstCpuFrames", counts.worstFrames.ByCpuTime());
    }
    if (sdl) {
        const platform::FrameSummary s = sdl->Stats().Summary();
        j.Key("fps").Value(s.fps);
        j.Key("p50FrameMs").Value(s.p50Ms);
        j.Key("p99FrameMs").Value(s.p99Ms);
        j.Key("pixelRatio").Value(sdl->Scale().PixelRatio());
        j.Key("renderScaleChanges").Value(static_cast<long long>(sdl->Scale().Changes()));
    }
    // Attempts, deaths and their causes, and fever's share, per level index
    if (record) record->Write(j);
    j.Key("pool").BeginObject();
    for (const game::PoolableItemDescription& d : world.pool->_descriptions) {
        const std::string& tag = d.ReferenceObject->Tag();
        j.Key(tag).Value(static_cast<long long>(world.pool->Copies(tag).size()));
    }
    j.EndObject();
    j.EndObject();

    return WriteOutput(options.statsFile, "the statistics", j.Text() + "\n");
}

// The saves as they stand in the file, in a store that lives in memory: nothing this run
// does reaches the file, and a damaged file is left for the copy that writes it.
std::unique_ptr<engine::Prefs> SavesReadOnly(const fs::path& file) {
    auto prefs = std::make_unique<engine::Prefs>(fs::path{}, SavedKeys());
    std::string text, problem;
    engine::Prefs::Values values;
    std::vector<std::string> damaged;
    if (engine::ReadFileText(file, 1 << 20, engine::FileKind::PlainOnly, text, problem) &&
        engine::Prefs::Parse(text, SavedKeys(), values, damaged, problem))
        for (const auto& [key, value] : values) prefs->SetInt(key, value);
    return prefs;
}

// One run of the game, from loading the data to the statistics. Everything the run uses
// lives here, on the heap: in a browser the page calls the frames long after RunGame has
// returned.
class GameRun {
public:
    explicit GameRun(const Options& options) : _options(options) {}

    // Loads and assembles everything; an exit code if the run ends here (bad input, a
    // level dump).
    std::optional<int> Start();
    bool Windowed() const { return _windowed; }
    void PlayHeadless();
    // Plays in the window and calls `finished` after the last frame (see SdlApp::Run).
    void PlayWindowed(std::function<void()> finished);
    // Ends the scene and writes the statistics.
    int Finish();

private:
    bool StopNow() const;
    // Runs `hold` with the recording deaf: a held key is recorded as the key, not the pointer.
    void HoldQuietly(const std::function<void()>& hold) {
        if (_recorder) _recorder->SetMuted(true);
        hold();
        if (_recorder) _recorder->SetMuted(false);
    }
    // The run's clock: the scene's real time, and the time the pause screen stood still.
    double Clock() const { return _scene.GetTime().UnscaledTime() + _stillSeconds; }
    // A recorded command of the given kind, stamped with the run's clock.
    ScriptCommand Recorded(ScriptAction action) const {
        ScriptCommand c;
        c.seconds = Clock();
        c.action = action;
        return c;
    }
    void TellSavesFail(const std::string& reason);
    // The full-screen switch and setting follow what the window is.
    void FollowFullscreen();

    const Options _options;
    fs::path _dataDir;
    // Held while the run may write the saves.
    platform::DataFolderLock _folderLock;
    SceneData _data;
    std::vector<ScriptCommand> _script;
    std::unique_ptr<engine::Prefs> _prefs;
    // The sound outlives the scene that plays it.
    platform::MixerAudio _audio;
    engine::Scene _scene;
    std::unique_ptr<DesktopServices> _services;
    std::unique_ptr<GameWorld> _world;
    std::unique_ptr<SightMeter> _sight;
    std::unique_ptr<PlayRecord> _record;
    std::unique_ptr<InputRecorder> _recorder;
    bool _toldSavesFail = false;
    RunCounts _counts;
    // What the frame being run has done so far (see WorstFrames).
    FrameNotes _notes;
    std::unique_ptr<ScriptPlayer> _player;
    std::unique_ptr<Autoplay> _bot;
    // Attract mode: the bot plays in a window under its sign until the player's first
    // touch, click, key or button takes the game over.
    engine::SceneObject* _attractMark = nullptr;
    std::optional<int> _levelLimit;
    bool _showProgress = false;
    double _stillSeconds = 0.0;
    bool _nobodyPlayed = false;
    platform::SdlApp _sdl;
    bool _windowed = false;
    float _frameStep = 0.0f;
    std::chrono::steady_clock::time_point _lastFrame;
};

// Saves that cannot be written (a read-only folder, a full disk): said once on standard
// error and on screen, and play goes on with the progress kept in memory.
void GameRun::TellSavesFail(const std::string& reason) {
    if (_toldSavesFail) return;
    _toldSavesFail = true;
    std::fprintf(stderr, "brickroll: progress cannot be saved: cannot write %s (%s); playing on\n",
                 ShownPath(_prefs->File().string()).c_str(), ShownPath(reason).c_str());
    if (_world && _world->saveNotice) _world->saveNotice->SetActive(true);
}

std::optional<int> GameRun::Start() {
    const Options& options = _options;
    // Where saves, the log and analytics go
    std::string error;
    _dataDir = platform::UserDataFolder(options.dataDir, error);
    if (_dataDir.empty()) {
        std::fprintf(stderr, "brickroll: %s\n", ShownPath(error).c_str());
        return 2;
    }
    engine::Log::Open((_dataDir / "brickroll.log").string(), false);
    engine::Log::Info("Brickroll starting; data folder " + _dataDir.string());

    // Everything outside input is checked before anything runs
    if (!OutputFolderExists("--stats", options.statsFile) || !OutputFolderExists("--screenshot", options.screenshot))
        return 2;
    std::string config = options.config;
    if (config.empty()) {
        config = FindSceneData(SceneDataPlaces(ProgramFile()), error).string();
        if (config.empty()) {
            std::fprintf(stderr, "brickroll: %s\n", error.c_str());
            return 2;
        }
    }
    try {
        _data = LoadSceneData(config);
    } catch (const DataError& e) {
        std::fprintf(stderr, "brickroll: %s\n", e.what());
        return 2;
    }
    if (!options.inputScript.empty() && !LoadInputScript(options.inputScript, _script, error)) {
        std::fprintf(stderr, "brickroll: %s\n", error.c_str());
        return 2;
    }
    // The seed: asked for, or the one a recorded script was played with; a recording needs
    // one it can write down.
    std::optional<std::uint32_t> seed = options.seed;
    if (!seed && !_script.empty() && _script.front().action == ScriptAction::Seed) seed = _script.front().seed;
    if (!seed && !options.recordFile.empty()) seed = std::random_device{}();
    if (seed) engine::Random::Seed(*seed);
    else engine::Random::SeedFromEntropy();
    // The music composes from a seed of its own, so the same seed plays the same music
    // without drawing on the game's generator.
    _audio.SetMusicSeed(seed ? *seed : std::random_device{}());
    if (!options.recordFile.empty()) {
        // The script being played is never written over by its own recording.
        if (!options.inputScript.empty() && engine::SameFile(options.inputScript, options.recordFile)) {
            std::fprintf(stderr, "brickroll: --record: %s is the script --input plays; record into another file\n",
                         ShownPath(options.recordFile).c_str());
            return 2;
        }
        _recorder = std::make_unique<InputRecorder>(options.recordFile, *seed);
        if (!_recorder->Open(error)) {
            std::fprintf(stderr, "brickroll: %s\n", ShownPath(error).c_str());
            return 2;
        }
    }

    // A level dump plays a stored index without touching the player's saves.
    // The bot never plays on the player's own saves: unless a data folder is named, its
    // progress stays in memory.
    const bool savesInMemory = options.dumpLevel || (options.autoplay && options.dataDir.empty());
    // Two copies on one data folder would each write their whole progress over the
    // other's: the second one plays on the saves as they are, and keeps its own in memory.
    if (!savesInMemory && !_folderLock.Take(_dataDir)) {
        std::fprintf(stderr,
                     "brickroll: another copy of the game is playing on the data folder %s; this one plays without "
                     "saving\n",
                     ShownPath(_dataDir.string()).c_str());
        _prefs = SavesReadOnly(_dataDir / "prefs.toml");
    } else {
        _prefs = std::make_unique<engine::Prefs>(savesInMemory ? fs::path{} : _dataDir / "prefs.toml", SavedKeys());
    }
    if (!_prefs->Damage().empty()) {
        const std::string kept = _prefs->DamagedCopy().empty() ? "no copy could be kept"
                                                               : "a copy is kept at " + ShownPath(_prefs->DamagedCopy().string());
        std::fprintf(stderr, "brickroll: damaged saves in %s: %s; %s; %s\n", ShownPath(_prefs->File().string()).c_str(),
                     _prefs->Damage().c_str(), kept.c_str(),
                     _prefs->WholeFileDamaged() ? "starting from defaults"
                                                : "those values start from their defaults, the rest is kept");
    }
    if (options.dumpLevel) _prefs->SetInt(game::LevelManager::CurrenLevelKey, *options.dumpLevel);
    // A player whose system asks for less motion starts with the game's reduced motion on;
    // the switch decides from then on.
    if (!_prefs->HasKey(kReducedMotionSetting.key) && platform::SystemPrefersReducedMotion())
        _prefs->SetInt(kReducedMotionSetting.key, 1);

    // A sound file replaces the speakers and is written at the game's clock; headless runs
    // without one are silent.
    if (!options.audioOut.empty() && !options.dumpLevel && !_audio.OpenFile(options.audioOut)) {
        std::fprintf(stderr, "brickroll: --audio-out: %s\n", ShownPath(_audio.Error()).c_str());
        return 2;
    }

    _scene.SetPrefs(_prefs.get());
    // A level dump reports nothing to analytics.
    _services = std::make_unique<DesktopServices>(_scene, _data, options.dumpLevel ? fs::path{} : _dataDir, options.ads);
    SceneServices sceneServices = _services->Services();
    sceneServices.debug = options.debug;
    sceneServices.audio = &_audio;
    _world = AssembleScene(_scene, _data, sceneServices);

    _prefs->SetWriteFailedHandler([this](const std::string& reason) { TellSavesFail(reason); });
    _prefs->SetWrittenHandler(platform::KeepUserFiles);
    if (!_prefs->LastWriteSucceeded()) TellSavesFail("the damaged values could not be written over");
    if (!_prefs->ReadFailure().empty()) {
        // Not damage: the saves may be whole, so they are neither moved nor written over, and
        // the player sees that this run's progress is not kept.
        _toldSavesFail = true;
        std::fprintf(stderr,
                     "brickroll: saves in %s cannot be read: the file %s; playing from defaults, and nothing is "
                     "saved this run so that the file stays as it is\n",
                     ShownPath(_prefs->File().string()).c_str(), ShownPath(_prefs->ReadFailure()).c_str());
        if (_world->saveNotice) _world->saveNotice->SetActive(true);
    }
    // From here on a save never holds up a frame: the disk is written beside the game, and
    // what became of each write is heard after the frame.
    _prefs->WriteInBackground();

    _world->gameManager->LevelUpEvent.Subscribe([this] {
        ++_counts.levelsWon;
        ++_notes.levelsWon;
    });
    _world->player->PlayerHitObstacleEvent.Subscribe([this] {
        ++_counts.deaths;
        ++_notes.deaths;
    });
    _world->gameManager->GameStartEvent.Subscribe([this] { ++_notes.levelsBuilt; });
    _world->gameManager->StartNextLevelEvent.Subscribe([this] { ++_notes.levelsSwapped; });
    _world->fever->FeverModeStartEvent.Subscribe([this] { ++_counts.feverStarts; });

    if (options.dumpLevel) {
        platform::HeadlessRunner runner(_scene);
        _scene.Begin();
        runner.Step(2);  // the first frame lays the levels out, the next builds their first rows
        return WriteOutput("-", "the level", DumpLevel(*_world) + "\n") ? 0 : 1;
    }

    // A tap must name a control of this scene; a typo is refused before anything runs.
    if (!CheckTapTargets(_script, _world->ui->ControlNames(), options.inputScript, error)) {
        std::fprintf(stderr, "brickroll: %s\n", error.c_str());
        return 2;
    }
    // Lines of sight are only cast when someone reads the statistics.
    if (!options.statsFile.empty())
        _sight = std::make_unique<SightMeter>(*_world, _data.Number("look.fogStart"), _data.Number("look.fogEnd"));
    if (!options.statsFile.empty()) _record = std::make_unique<PlayRecord>(*_world);

    _player = std::make_unique<ScriptPlayer>(std::move(_script), options.inputScript);
    if (options.autoplay) {
        std::optional<HumanSettings> human;
        if (options.human.on) {
            human.emplace();
            human->reactionMin = static_cast<float>(options.human.reactionMinMs) / 1000.0f;
            human->reactionMax = static_cast<float>(options.human.reactionMaxMs) / 1000.0f;
            human->jitter = static_cast<float>(options.human.jitterMs) / 1000.0f;
            human->misread = static_cast<float>(options.human.misread);
            human->sight = static_cast<float>(_data.Number("look.fogStart") + _data.Number("look.fogEnd")) * 0.5f;
            human->seed = seed ? *seed : std::random_device{}();
        }
        _bot = std::make_unique<Autoplay>(*_world, human);
    }
    _levelLimit = options.levels;
    _showProgress = options.progress;

    // A recording hears every input where it reaches the game: the pointer, taps on named
    // controls, keys and leaving the window.
    KeyNavigation& keys = *_world->navigation;
    if (_recorder) {
        _scene.GetInput().SetObserver([this](bool down, glm::vec2 position) {
            if (_recorder->Muted()) return;
            ScriptCommand c = Recorded(down ? ScriptAction::Press : ScriptAction::Release);
            c.point = position;
            c.hasPoint = true;
            _recorder->Add(c);
        });
        _world->ui->SetTapObserver([this](std::string_view name) {
            ScriptCommand c = Recorded(ScriptAction::Tap);
            c.target = std::string(name);
            _recorder->Add(c);
        });
        keys._keyObserver = [this](engine::Key key, bool down) {
            ScriptCommand c = Recorded(down ? ScriptAction::KeyDown : ScriptAction::KeyUp);
            c.key = key;
            _recorder->Add(c);
        };
        keys._leaveObserver = [this] { _recorder->Add(Recorded(ScriptAction::Pause)); };
    }
    // Space and gamepad A holding the ball are recorded as the keys, not as the pointer.
    keys._holdPointer = [this](bool held) {
        HoldQuietly([this, held] {
            if (held) _scene.GetInput().Press();
            else _scene.GetInput().Release();
        });
    };

    // The window, unless asked not to or none can be opened
    _windowed = !options.headless;
    if (_windowed) {
        platform::AppOptions appOptions;
        appOptions.window.vsync = options.vsync;
        if (options.window) {
            appOptions.window.width = options.window->x;
            appOptions.window.height = options.window->y;
        }
        appOptions.window.fullscreen = _world->settings->IsOn(kFullscreenSetting);
        appOptions.window.multisamples = options.msaa == Options::Msaa::Off ? 0 : 4;
        appOptions.window.multisampleInSoftware = options.msaa == Options::Msaa::On;
        appOptions.fontPath = NamedFile(_data.file, _data.Text("look.font"));
        appOptions.renderScale = options.renderScale;
        appOptions.renderScaleSettings.maxPixelRatio = _data.Number("look.maxPixelRatio");
        appOptions.renderScaleSettings.minPixelRatio = _data.Number("look.minPixelRatio");
        appOptions.safeArea = options.safeArea;
        if (!_sdl.Open(appOptions)) {
            // A page has nobody to show a headless run to: the page says why the game stopped.
            if (platform::RunsInPage()) {
                std::fprintf(stderr, "brickroll: the game cannot draw here (%s)\n", _sdl.Error().c_str());
                return 1;
            }
            _windowed = false;
            if (!_bot && options.inputScript.empty() && !options.frames && !options.seconds) {
                // Nobody could play: the bot shows the game works, a few levels long.
                _bot = std::make_unique<Autoplay>(*_world);
                if (options.dataDir.empty()) {
                    _prefs = std::make_unique<engine::Prefs>(fs::path{}, SavedKeys());
                    _scene.SetPrefs(_prefs.get());
                }
                if (!_levelLimit) _levelLimit = kLevelsWithoutWindow;
                _showProgress = true;
                std::fprintf(stderr, "brickroll: no window can be opened (%s); the bot plays %d levels headless instead\n",
                             ShownPath(_sdl.Error()).c_str(), *_levelLimit);
            } else {
                std::fprintf(stderr, "brickroll: no window can be opened (%s); playing headless instead\n",
                             ShownPath(_sdl.Error()).c_str());
            }
        }
    }
    if (_windowed && !_audio.IsOpen() && !_audio.OpenDevice())
        engine::Log::Info("sound: " + _audio.Error() + "; playing on without sound");

    // Headless, the screen's points are its pixels.
    if (!_windowed && options.safeArea) _scene.GetInput().SetSafeInsets(*options.safeArea);
    _scene.Begin();
    return std::nullopt;
}

bool GameRun::StopNow() const {
    if (_scene.QuitRequested()) return true;
    if (_options.frames && _counts.frames >= *_options.frames) return true;
    if (_options.seconds && Clock() >= *_options.seconds - 1e-9) return true;
    if (_levelLimit && _counts.levelsWon >= *_levelLimit) return true;
    return false;
}

void GameRun::PlayWindowed(std::function<void()> finished) {
    _services->SetWindow(&_sdl);
    _player->SetWindowed(true);
    KeyNavigation& keys = *_world->navigation;
    _sdl.SetKeyHandler([&keys](engine::Key key, bool down) {
        if (down) keys.KeyDown(key);
        else keys.KeyUp(key);
    });
    // The bot in a window with no script is a demo: it says so, and the player's first
    // input takes over (that input then does what it does, a tap on TAP TO PLAY plays).
    if (_bot && _options.inputScript.empty()) _attractMark = &BuildAttractMark(_scene, *_world->canvas);
    _sdl.SetDeviceHandler([this, &keys](engine::InputDevice device) {
        if (_attractMark) {
            if (_scene.GetInput().RawHeld()) _scene.GetInput().Release();
            _bot.reset();
            _attractMark->SetActive(false);
            _attractMark = nullptr;
            engine::Log::Info("attract mode: the player took over");
        }
        keys.PointerUsed(device);
    });
    _sdl.SetLeaveHandler([&keys] { keys.WindowLeft(); });
    keys._holdPointer = [this](bool held) { HoldQuietly([this, held] { _sdl.HoldPointerByKeys(_scene, held); }); };
    _world->settings->FullscreenChangedEvent.Subscribe([this](bool on) { _sdl.SetFullscreen(on); });
    _sdl.SetFullscreenHandler([this](bool on) {
        if (engine::Prefs* p = _scene.GetPrefs()) p->SetInt(kFullscreenSetting.key, on ? 1 : 0);
    });
    platform::RunOptions run;
    run.screenshotPath = _options.screenshot;
    // Scripted runs take the same steps as headless ones, so that they play alike.
    if (!_options.inputScript.empty() || _recorder) run.fixedStep = 1.0f / 60.0f;
    run.beforeFrame = [this](float step) {
        _frameStep = step;
        if (_recorder) _recorder->Screen(Clock(), _scene.GetInput().ScreenSize());
        _player->Apply(_scene, _world->ui, _world->navigation, Clock());
        if (_bot) _bot->BeforeFrame();
    };
    run.still = [this] {
        if (!_world->pause->IsOpen()) return false;
        _stillSeconds += _frameStep;
        return true;
    };
    _lastFrame = std::chrono::steady_clock::now();
    run.stop = [this](const engine::Scene&) {
        ++_counts.frames;
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - _lastFrame).count();
        _lastFrame = now;
        _counts.workMsTotal += ms;
        _counts.workMsMax = std::max(_counts.workMsMax, ms);
        _audio.AdvanceTo(Clock());
        _prefs->Poll();
        FollowFullscreen();
        if (_sight) _sight->AfterFrame();
        if (_record) _record->AfterFrame(_frameStep);
        return StopNow();
    };
    run.finished = std::move(finished);
    _sdl.Run(_scene, run);
}

void GameRun::FollowFullscreen() {
    // A switch the browser refused, or full screen left by the browser's own Esc, turns the
    // switch off; it never shows on while the game is not in full screen.
    if (_sdl.FullscreenPending()) return;
    const bool full = _sdl.IsFullscreen();
    if (_world->settings->IsOn(kFullscreenSetting) == full) return;
    if (engine::Prefs* p = _scene.GetPrefs()) p->SetInt(kFullscreenSetting.key, full ? 1 : 0);
    _world->settings->Refresh();
}

void GameRun::PlayHeadless() {
    platform::HeadlessRunner runner(_scene);
    // Levels won, deaths and pace on one line of standard error, redrawn in place
    ProgressLine progress(stderr, ProgressLine::WantedOnStandardError(_showProgress));
    const auto runStart = std::chrono::steady_clock::now();
    auto figures = [&] {
        return ProgressFigures{_counts.levelsWon, _levelLimit, _counts.deaths, _scene.GetTime().UnscaledTime(),
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count()};
    };
    while (!StopNow()) {
        if (progress.Enabled()) progress.Update(figures());
        if (_recorder) _recorder->Screen(Clock(), _scene.GetInput().ScreenSize());
        // The frame's input is part of its cost: a tap on a screen's button runs what the
        // button does (the next level's start, a replay) right here.
        _notes = FrameNotes{};
        const std::int64_t borrowedBefore = _world->pool->BorrowedCount();
        const std::int64_t madeBefore = _world->pool->MadeCount();
        const std::int64_t linesBefore = _services->AnalyticsLines();
        const std::int64_t savesBefore = _prefs->SaveCount();
        const ThreadClock clockBefore = ThreadClock::Now();
        const auto inputStart = std::chrono::steady_clock::now();
        _player->Apply(_scene, _world->ui, _world->navigation, Clock());
        if (_bot) _bot->BeforeFrame();
        // A script's quit ends the run before the frame, where the recorded run stopped.
        if (_scene.QuitRequested()) break;
        // A play frame: the ball is under the player's control, after the first level
        const bool play = _counts.levelsWon >= 1 && _world->player->IsEnabled();
        const std::uint64_t allocationsBefore = engine::Allocations::Count();
        const auto start = std::chrono::steady_clock::now();
        if (_world->pause->IsOpen()) {
            _scene.RunStillFrame();
            _stillSeconds += runner.FrameStep();
        } else {
            runner.Step();
        }
        // The sound file follows the run's clock, so a pause is heard as silence.
        _audio.AdvanceTo(Clock());
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        const double withInputMs = std::chrono::duration<double, std::milli>(end - inputStart).count();
        const std::uint64_t allocations = engine::Allocations::Count() - allocationsBefore;
        const ThreadClock clockAfter = ThreadClock::Now();
        if (play) {
            ++_counts.playFrames;
            _counts.playAllocations += allocations;
        }
        ++_counts.frames;
        _counts.workMsTotal += ms;
        _counts.workMsMax = std::max(_counts.workMsMax, ms);
        if (_scene.GetTime().UnscaledTime() > kSettleSeconds) {
            _counts.settledMs.push_back(withInputMs);
            FrameRecord record;
            record.frame = _counts.frames;
            record.seconds = _scene.GetTime().UnscaledTime();
            record.ms = withInputMs;
            record.cpuMs = clockAfter.cpuMs - clockBefore.cpuMs;
            record.preempted = clockAfter.preempted - clockBefore.preempted;
            record.waited = clockAfter.waited - clockBefore.waited;
            record.notes = _notes;
            record.notes.borrowed = static_cast<int>(_world->pool->BorrowedCount() - borrowedBefore);
            record.notes.copiesMade = static_cast<int>(_world->pool->MadeCount() - madeBefore);
            record.notes.analyticsLines = static_cast<int>(_services->AnalyticsLines() - linesBefore);
            record.notes.prefsWrites = static_cast<int>(_prefs->SaveCount() - savesBefore);
            record.notes.allocations = allocations;
            _counts.worstFrames.Add(record);
            _counts.settledCpuMsMax = std::max(_counts.settledCpuMsMax, record.cpuMs);
            if (withInputMs > kSlowFrameMs) ++_counts.slowFrames;
        }
        _prefs->Poll();
        if (_sight) _sight->AfterFrame();
        if (_record) _record->AfterFrame(runner.FrameStep());
        // Nobody plays a headless run but the bot: without a frame or time limit, a run
        // with no bot stops a minute into the game once its script is done.
        if (!_bot && !_options.frames && !_options.seconds && Clock() >= 60.0 && _player->Finished()) {
            _nobodyPlayed = true;
            break;
        }
    }
    progress.Finish(figures());
}

int GameRun::Finish() {
    if (!_scene.QuitRequested()) _scene.Quit();
    _audio.Close();
    // Every save is in the file (or said to have failed) before the run reports.
    _prefs->Flush();

    // What the run was asked for and did not do is said, and the run fails
    int exitCode = 0;
    if (!_options.audioOut.empty() && !_audio.FileError().empty()) {
        std::fprintf(stderr, "brickroll: the sound file was not written: %s\n", ShownPath(_audio.FileError()).c_str());
        exitCode = 1;
    }
    if (!_options.statsFile.empty() &&
        !WriteStats(_options, *_world, _counts, _sight ? _sight->Figures() : SightFigures{}, _record.get(),
                    _windowed ? &_sdl : nullptr))
        exitCode = 1;
    for (const std::string& miss : _player->MissedTaps()) {
        std::fprintf(stderr, "brickroll: %s\n", miss.c_str());
        exitCode = 1;
    }
    if (const std::int64_t untold = _player->MissedTapCount() - static_cast<std::int64_t>(_player->MissedTaps().size());
        untold > 0)
        std::fprintf(stderr, "brickroll: and %lld more taps pressed nothing (%lld in all)\n",
                     static_cast<long long>(untold), static_cast<long long>(_player->MissedTapCount()));
    if (_nobodyPlayed && _levelLimit && _counts.levelsWon < *_levelLimit) {
        std::fprintf(stderr, "brickroll: stopped a minute into the game with nobody playing; %d of %d levels won\n",
                     _counts.levelsWon, *_levelLimit);
        exitCode = 1;
    }
    if (!_options.screenshot.empty() && !(_windowed && _sdl.ScreenshotWritten())) {
        std::fprintf(stderr, "brickroll: the screenshot %s was not written (%s)\n", ShownPath(_options.screenshot).c_str(),
                     _windowed ? ("see " + ShownPath(engine::Log::WhereErrorsGo())).c_str() : "no window");
        exitCode = 1;
    }
    std::string error;
    if (_recorder && !_recorder->Write(Clock(), error)) {
        std::fprintf(stderr, "brickroll: %s\n", ShownPath(error).c_str());
        exitCode = 1;
    }
    engine::Log::Info("Brickroll stopping");
    return exitCode;
}

}  // namespace

int RunGame(const Options& options) {
    auto run = std::make_shared<GameRun>(options);
    if (const auto exitCode = run->Start()) return *exitCode;
    if (!run->Windowed()) {
        run->PlayHeadless();
        return run->Finish();
    }
    // The callback keeps the run alive until its last frame, wherever the frames come from.
    // On the desktop every frame has run when PlayWindowed returns.
    auto exitCode = std::make_shared<int>(0);
    run->PlayWindowed([run, exitCode] { *exitCode = run->Finish(); });
    return *exitCode;
}

}  // namespace app
