// SPDX-License-Identifier: MIT
// Start-up, the run loop with its stop conditions, the level dump and the statistics.
#include "app/GameApp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/DesktopServices.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/KeyNavigation.h"
#include "app/screens/PauseMenu.h"
#include "app/screens/SettingsPanel.h"
#include "app/Json.h"
#include "app/LevelDump.h"
#include "app/PauseActions.h"
#include "app/Progress.h"
#include "app/SceneAssembly.h"
#include "app/SavedKeys.h"
#include "app/SceneData.h"
#include "app/SightMeter.h"
#include "app/ScriptPlayer.h"
#include "engine/Allocations.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/fever/FeverManager.h"
#include "game/level/ObjectPool.h"
#include "game/level/PoolableItemDescription.h"
#include "game/screens/ScoreManager.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"
#include "platform/UserFolder.h"
#include "platform/audio/MixerAudio.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/SdlApp.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Levels the bot plays when the game was started for a window that cannot be opened.
constexpr int kLevelsWithoutWindow = 3;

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

// Writes text to standard output ("-") or to a file, and says so on standard error if it
// could not be written whole (a missing folder, a full disk, a closed pipe).
bool WriteOutput(const std::string& path, const std::string& what, const std::string& text) {
    const bool toStdout = path == "-";
    std::FILE* out = toStdout ? stdout : std::fopen(path.c_str(), "wb");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = out && std::fflush(out) == 0 && ok;
    const int error = errno;
    if (out && !toStdout) ok = std::fclose(out) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "brickroll: cannot write %s to %s (%s)\n", what.c_str(),
                     toStdout ? "standard output" : path.c_str(), std::strerror(error ? error : EIO));
    return ok;
}

// The statistics file's folder must be there before a run starts, not found missing at its end.
bool StatsFolderExists(const std::string& path) {
    if (path.empty() || path == "-") return true;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    std::fprintf(stderr, "brickroll: --stats: the folder %s does not exist\n", folder.c_str());
    return false;
}

bool WriteStats(const Options& options, const GameWorld& world, const RunCounts& counts, const SightFigures& sight,
                const platform::SdlApp* sdl) {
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
    j.Key("allocationsPerFrame")
        .Value(counts.playFrames > 0
                   ? static_cast<double>(counts.playAllocations) / static_cast<double>(counts.playFrames)
                   : 0.0);
    if (!sdl) {
        j.Key("p99FrameMs").Value(Percentile(counts.settledMs, 0.99));
        j.Key("maxSettledFrameMs")
            .Value(counts.settledMs.empty() ? 0.0 : *std::max_element(counts.settledMs.begin(), counts.settledMs.end()));
    }
    if (sdl) {
        const platform::FrameSummary s = sdl->Stats().Summary();
        j.Key("fps").Value(s.fps);
        j.Key("p50FrameMs").Value(s.p50Ms);
        j.Key("p99FrameMs").Value(s.p99Ms);
    }
    j.Key("pool").BeginObject();
    for (const game::PoolableItemDescription& d : world.pool->_descriptions) {
        const std::string& tag = d.ReferenceObject->Tag();
        j.Key(tag).Value(static_cast<long long>(world.pool->Copies(tag).size()));
    }
    j.EndObject();
    j.EndObject();

    return WriteOutput(options.statsFile, "the statistics", j.Text() + "\n");
}

// The default scene data is found from the working folder, or else from the program's
// place in the build tree (build/<preset>/brickroll), so the game starts from anywhere.
std::string SceneDataPath(const std::string& configured) {
    if (configured != Options{}.config || fs::exists(configured)) return configured;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return configured;
    const fs::path beside = exe.parent_path().parent_path().parent_path() / configured;
    return fs::exists(beside) ? beside.string() : configured;
}

}  // namespace

int RunGame(const Options& options) {
    // Where saves, the log and analytics go
    std::string error;
    const fs::path dataDir = platform::UserDataFolder(options.dataDir, error);
    if (dataDir.empty()) {
        std::fprintf(stderr, "brickroll: %s\n", error.c_str());
        return 2;
    }
    engine::Log::Open((dataDir / "brickroll.log").string(), false);
    engine::Log::Info("Brickroll starting; data folder " + dataDir.string());

    // Everything outside input is checked before anything runs
    if (!StatsFolderExists(options.statsFile)) return 2;
    SceneData data;
    try {
        data = LoadSceneData(SceneDataPath(options.config));
    } catch (const DataError& e) {
        std::fprintf(stderr, "brickroll: %s\n", e.what());
        return 2;
    }
    std::vector<ScriptCommand> script;
    if (!options.inputScript.empty() && !LoadInputScript(options.inputScript, script, error)) {
        std::fprintf(stderr, "brickroll: %s\n", error.c_str());
        return 2;
    }
    // The seed: asked for, or the one a recorded script was played with; a recording needs
    // one it can write down.
    std::optional<std::uint32_t> seed = options.seed;
    if (!seed && !script.empty() && script.front().action == ScriptAction::Seed) seed = script.front().seed;
    if (!seed && !options.recordFile.empty()) seed = std::random_device{}();
    if (seed) engine::Random::Seed(*seed);
    else engine::Random::SeedFromEntropy();
    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        if (!std::ofstream(options.recordFile, std::ios::binary | std::ios::trunc)) {
            std::fprintf(stderr, "brickroll: %s: cannot be written (--record)\n", options.recordFile.c_str());
            return 2;
        }
        recorder = std::make_unique<InputRecorder>(options.recordFile, *seed);
    }

    // A level dump plays a stored index without touching the player's saves.
    // The bot never plays on the player's own saves: unless a data folder is named, its
    // progress stays in memory.
    const bool savesInMemory = options.dumpLevel || (options.autoplay && options.dataDir.empty());
    auto prefs = std::make_unique<engine::Prefs>(savesInMemory ? fs::path{} : dataDir / "prefs.toml", SavedKeys());
    if (!prefs->Damage().empty()) {
        const std::string kept = prefs->DamagedCopy().empty() ? "no copy could be kept"
                                                              : "a copy is kept at " + prefs->DamagedCopy().string();
        std::fprintf(stderr, "brickroll: damaged saves in %s: %s; %s; %s\n", prefs->File().c_str(),
                     prefs->Damage().c_str(), kept.c_str(),
                     prefs->WholeFileDamaged() ? "starting from defaults"
                                               : "those values start from their defaults, the rest is kept");
    }
    if (options.dumpLevel) prefs->SetInt(game::LevelManager::CurrenLevelKey, *options.dumpLevel);

    // The sound outlives the scene that plays it. A sound file replaces the speakers and
    // is written at the game's clock; headless runs without one are silent.
    platform::MixerAudio audio;
    if (!options.audioOut.empty() && !options.dumpLevel && !audio.OpenFile(options.audioOut)) {
        std::fprintf(stderr, "brickroll: --audio-out: %s\n", audio.Error().c_str());
        return 2;
    }

    engine::Scene scene;
    scene.SetPrefs(prefs.get());
    // A level dump reports nothing to analytics.
    DesktopServices services(scene, data, options.dumpLevel ? fs::path{} : dataDir, options.ads);
    SceneServices sceneServices = services.Services();
    sceneServices.debug = options.debug;
    sceneServices.audio = &audio;
    std::unique_ptr<GameWorld> world = AssembleScene(scene, data, sceneServices);

    // Saves that cannot be written (a read-only folder, a full disk): said once on standard
    // error and on screen, and play goes on with the progress kept in memory.
    bool toldSavesFail = false;
    auto tellSavesFail = [&](const std::string& reason) {
        if (toldSavesFail) return;
        toldSavesFail = true;
        std::fprintf(stderr, "brickroll: progress cannot be saved: cannot write %s (%s); playing on\n",
                     prefs->File().c_str(), reason.c_str());
        if (world->saveNotice) world->saveNotice->SetActive(true);
    };
    prefs->SetWriteFailedHandler(tellSavesFail);
    if (!prefs->LastWriteSucceeded()) tellSavesFail("the damaged values could not be written over");

    RunCounts counts;
    world->gameManager->LevelUpEvent.Subscribe([&] { ++counts.levelsWon; });
    world->player->PlayerHitObstacleEvent.Subscribe([&] { ++counts.deaths; });
    world->fever->FeverModeStartEvent.Subscribe([&] { ++counts.feverStarts; });

    if (options.dumpLevel) {
        platform::HeadlessRunner runner(scene);
        scene.Begin();
        runner.Step(2);  // the first frame lays the levels out, the next builds their first rows
        return WriteOutput("-", "the level", DumpLevel(*world) + "\n") ? 0 : 1;
    }

    // A tap must name a control of this scene; a typo is refused before anything runs.
    if (!CheckTapTargets(script, world->ui->ControlNames(), options.inputScript, error)) {
        std::fprintf(stderr, "brickroll: %s\n", error.c_str());
        return 2;
    }
    // Lines of sight are only cast when someone reads the statistics.
    std::unique_ptr<SightMeter> sight;
    if (!options.statsFile.empty())
        sight = std::make_unique<SightMeter>(*world, data.Number("look.fogStart"), data.Number("look.fogEnd"));

    ScriptPlayer player(std::move(script), options.inputScript);
    std::unique_ptr<Autoplay> bot = options.autoplay ? std::make_unique<Autoplay>(*world) : nullptr;
    std::optional<int> levelLimit = options.levels;
    bool showProgress = options.progress;
    // The run's clock: the scene's real time, and the time the pause screen stood still.
    double stillSeconds = 0.0;
    auto clock = [&] { return scene.GetTime().UnscaledTime() + stillSeconds; };
    bool nobodyPlayed = false;

    // A recording hears every input where it reaches the game: the pointer, taps on named
    // controls, keys and leaving the window.
    KeyNavigation& keys = *world->navigation;
    if (recorder) {
        scene.GetInput().SetObserver([&](bool down, glm::vec2 position) {
            if (recorder->Muted()) return;
            ScriptCommand c;
            c.seconds = clock();
            c.action = down ? ScriptAction::Press : ScriptAction::Release;
            c.point = position;
            c.hasPoint = true;
            recorder->Add(c);
        });
        world->ui->SetTapObserver([&](std::string_view name) {
            ScriptCommand c;
            c.seconds = clock();
            c.action = ScriptAction::Tap;
            c.target = std::string(name);
            recorder->Add(c);
        });
        keys._keyObserver = [&](engine::Key key, bool down) {
            ScriptCommand c;
            c.seconds = clock();
            c.action = down ? ScriptAction::KeyDown : ScriptAction::KeyUp;
            c.key = key;
            recorder->Add(c);
        };
        keys._leaveObserver = [&] {
            ScriptCommand c;
            c.seconds = clock();
            c.action = ScriptAction::Pause;
            recorder->Add(c);
        };
    }
    // Space and gamepad A holding the ball are recorded as the keys, not as the pointer.
    auto holdQuietly = [&](const std::function<void()>& hold) {
        if (recorder) recorder->SetMuted(true);
        hold();
        if (recorder) recorder->SetMuted(false);
    };
    keys._holdPointer = [&](bool held) {
        holdQuietly([&] {
            if (held) scene.GetInput().Press();
            else scene.GetInput().Release();
        });
    };
    auto stopNow = [&]() {
        if (scene.QuitRequested()) return true;
        if (options.frames && counts.frames >= *options.frames) return true;
        if (options.seconds && clock() >= *options.seconds - 1e-9) return true;
        if (levelLimit && counts.levelsWon >= *levelLimit) return true;
        return false;
    };

    // The window, unless asked not to or none can be opened
    platform::SdlApp sdl;
    bool windowed = !options.headless;
    if (windowed) {
        platform::AppOptions appOptions;
        appOptions.window.vsync = options.vsync;
        if (options.window) {
            appOptions.window.width = options.window->x;
            appOptions.window.height = options.window->y;
        }
        appOptions.window.fullscreen = world->settings->IsOn(kFullscreenSetting);
        appOptions.window.multisamples = options.msaa == Options::Msaa::Off ? 0 : 4;
        appOptions.window.multisampleInSoftware = options.msaa == Options::Msaa::On;
        appOptions.fontPath = data.Text("look.font");
        if (!sdl.Open(appOptions)) {
            windowed = false;
            if (!bot && options.inputScript.empty() && !options.frames && !options.seconds) {
                // Nobody could play: the bot shows the game works, a few levels long.
                bot = std::make_unique<Autoplay>(*world);
                if (options.dataDir.empty()) {
                    prefs = std::make_unique<engine::Prefs>(fs::path{}, SavedKeys());
                    scene.SetPrefs(prefs.get());
                }
                if (!levelLimit) levelLimit = kLevelsWithoutWindow;
                showProgress = true;
                std::fprintf(stderr, "brickroll: no window can be opened (%s); the bot plays %d levels headless instead\n",
                             sdl.Error().c_str(), *levelLimit);
            } else {
                std::fprintf(stderr, "brickroll: no window can be opened (%s); playing headless instead\n",
                             sdl.Error().c_str());
            }
        }
    }

    if (windowed && !audio.IsOpen() && !audio.OpenDevice())
        engine::Log::Info("sound: " + audio.Error() + "; playing on without sound");

    scene.Begin();
    if (windowed) {
        services.SetWindow(&sdl);
        player.SetWindowed(true);
        sdl.SetKeyHandler([&](engine::Key key, bool down) {
            if (down) keys.KeyDown(key);
            else keys.KeyUp(key);
        });
        sdl.SetDeviceHandler([&](engine::InputDevice device) { keys.PointerUsed(device); });
        sdl.SetLeaveHandler([&] { keys.WindowLeft(); });
        keys._holdPointer = [&](bool held) { holdQuietly([&] { sdl.HoldPointerByKeys(scene, held); }); };
        world->settings->FullscreenChangedEvent.Subscribe([&](bool on) { sdl.SetFullscreen(on); });
        sdl.SetFullscreenHandler([&](bool on) {
            if (engine::Prefs* p = scene.GetPrefs()) p->SetInt(kFullscreenSetting.key, on ? 1 : 0);
        });
        platform::RunOptions run;
        run.screenshotPath = options.screenshot;
        // Scripted runs take the same steps as headless ones, so that they play alike.
        if (!options.inputScript.empty() || recorder) run.fixedStep = 1.0f / 60.0f;
        float frameStep = 0.0f;
        run.beforeFrame = [&](float step) {
            frameStep = step;
            if (recorder) recorder->Screen(clock(), scene.GetInput().ScreenSize());
            player.Apply(scene, world->ui, world->navigation, clock());
            if (bot) bot->BeforeFrame();
        };
        run.still = [&] {
            if (!world->pause->IsOpen()) return false;
            stillSeconds += frameStep;
            return true;
        };
        auto last = std::chrono::steady_clock::now();
        run.stop = [&](const engine::Scene&) {
            ++counts.frames;
            const auto now = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
            counts.workMsTotal += ms;
            counts.workMsMax = std::max(counts.workMsMax, ms);
            audio.AdvanceTo(clock());
            if (sight) sight->AfterFrame();
            return stopNow();
        };
        sdl.Run(scene, run);
    } else {
        platform::HeadlessRunner runner(scene);
        // Levels won, deaths and pace on one line of standard error, redrawn in place
        ProgressLine progress(stderr, ProgressLine::WantedOnStandardError(showProgress));
        const auto runStart = std::chrono::steady_clock::now();
        auto figures = [&] {
            return ProgressFigures{counts.levelsWon, levelLimit, counts.deaths, scene.GetTime().UnscaledTime(),
                                   std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count()};
        };
        while (!stopNow()) {
            if (progress.Enabled()) progress.Update(figures());
            if (recorder) recorder->Screen(clock(), scene.GetInput().ScreenSize());
            player.Apply(scene, world->ui, world->navigation, clock());
            if (bot) bot->BeforeFrame();
            // A script's quit ends the run before the frame, where the recorded run stopped.
            if (scene.QuitRequested()) break;
            // A play frame: the ball is under the player's control, after the first level
            const bool play = counts.levelsWon >= 1 && world->player->IsEnabled();
            const std::uint64_t allocationsBefore = engine::Allocations::Count();
            const auto start = std::chrono::steady_clock::now();
            if (world->pause->IsOpen()) {
                scene.RunStillFrame();
                stillSeconds += runner.FrameStep();
            } else {
                runner.Step();
            }
            // The sound file follows the run's clock, so a pause is heard as silence.
            audio.AdvanceTo(clock());
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (play) {
                ++counts.playFrames;
                counts.playAllocations += engine::Allocations::Count() - allocationsBefore;
            }
            ++counts.frames;
            counts.workMsTotal += ms;
            counts.workMsMax = std::max(counts.workMsMax, ms);
            if (scene.GetTime().UnscaledTime() > kSettleSeconds) counts.settledMs.push_back(ms);
            if (sight) sight->AfterFrame();
            // Nobody plays a headless run but the bot: without a frame or time limit, a run
            // with no bot stops a minute into the game once its script is done.
            if (!bot && !options.frames && !options.seconds && clock() >= 60.0 &&
                player.Finished()) {
                nobodyPlayed = true;
                break;
            }
        }
        progress.Finish(figures());
    }
    if (!scene.QuitRequested()) scene.Quit();
    audio.Close();

    // What the run was asked for and did not do is said, and the run fails
    int exitCode = 0;
    if (!options.statsFile.empty() && !WriteStats(options, *world, counts, sight ? sight->Figures() : SightFigures{},
                                                     windowed ? &sdl : nullptr)) exitCode = 1;
    for (const std::string& miss : player.MissedTaps()) {
        std::fprintf(stderr, "brickroll: %s\n", miss.c_str());
        exitCode = 1;
    }
    if (nobodyPlayed && levelLimit && counts.levelsWon < *levelLimit) {
        std::fprintf(stderr, "brickroll: stopped a minute into the game with nobody playing; %d of %d levels won\n",
                     counts.levelsWon, *levelLimit);
        exitCode = 1;
    }
    if (!options.screenshot.empty() && !(windowed && sdl.ScreenshotWritten())) {
        std::fprintf(stderr, "brickroll: the screenshot %s was not written (%s)\n", options.screenshot.c_str(),
                     windowed ? "see the log" : "no window");
        exitCode = 1;
    }
    if (recorder && !recorder->Write(clock(), error)) {
        std::fprintf(stderr, "brickroll: %s\n", error.c_str());
        exitCode = 1;
    }
    engine::Log::Info("Brickroll stopping");
    return exitCode;
}

}  // namespace app
