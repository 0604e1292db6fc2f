// SPDX-License-Identifier: MIT
// The whole game as the program assembles it, run headless and played through its input.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/DesktopServices.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/SceneAssembly.h"
#include "app/SceneData.h"
#include "app/screens/PauseMenu.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/common/IAnalyticsA.h"
#include "game/fever/FeverManager.h"
#include "game/common/IAnalyticsB.h"
#include "game/common/IHaptics.h"
#include "game/common/IStoreRating.h"
#include "game/common/IUrlOpener.h"
#include "game/level/BrickType.h"
#include "game/level/Grid.h"
#include "game/level/LevelGenerator.h"
#include "game/session/GameManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/RecordingAudio.h"

namespace testing_support {

// Every vibration, in milliseconds.
struct RecordingHaptics : game::IHaptics {
    std::vector<std::int64_t> calls;
    void Vibrate(std::int64_t milliseconds) override { calls.push_back(milliseconds); }
};

// Every address handed to the browser or the mail program.
struct RecordingUrlOpener : game::IUrlOpener {
    std::vector<std::string> urls;
    void OpenUrl(std::string_view url) override { urls.emplace_back(url); }
};

// Every store page asked for.
struct RecordingStoreRating : game::IStoreRating {
    std::vector<std::string> links;
    void OpenRatingPage(std::string_view appLink) override { links.emplace_back(appLink); }
};

// Both analytics services' reports, one line each in the order they came:
// "start Level_3", "fail Level_3 after 2 s", "complete Level_3 after 9 s", "design Session_1:30".
struct RecordingAnalytics : game::IAnalyticsA, game::IAnalyticsB {
    std::vector<std::string> lines;
    void Initialise() override {}
    void ProgressionEvent(game::ProgressionStatus, std::string_view) override {}
    void DesignEvent(std::string_view eventName) override { lines.push_back("design " + std::string(eventName)); }
    void StartProgressionEvent(std::string_view location, const game::ProgressionEventParams&) override {
        lines.push_back("start " + std::string(location));
    }
    void EndProgressionEvent(std::string_view location, const game::ProgressionEventParams& p) override {
        lines.push_back(std::string(p.successfulCompletion ? "complete " : "fail ") + std::string(location) +
                        " after " + std::to_string(p.duration) + " s");
    }
    void LevelUp(int) override {}
};

inline const app::SceneData& GameData() {
    static const app::SceneData data = app::LoadSceneData(BRICKROLL_SOURCE_DIR "/data/scene.toml");
    return data;
}

// One launch of the game: the scene of data/scene.toml with the desktop's simulated ad
// network (answering loads as `ads` says) and recording haptics, links and store. The
// preferences are the caller's, so that a second launch can read what the first stored.
// Counts of the session's announcements are kept for the checks.
class AssembledGame {
public:
    // Note: `data` must outlive the game.
    AssembledGame(engine::Prefs& prefs, app::AdsSetting ads = {}, std::uint32_t seed = 1,
                  const app::SceneData& data = GameData()) {
        engine::Random::Seed(seed);
        scene.SetPrefs(&prefs);
        _desktop =
            std::make_unique<app::DesktopServices>(scene, data, std::filesystem::path{}, ads);
        app::SceneServices services = _desktop->Services();
        services.haptics = &haptics;
        services.urlOpener = &urls;
        services.storeRating = &store;
        services.analyticsA = &analytics;
        services.analyticsB = &analytics;
        services.audio = &audio;
        world = app::AssembleScene(scene, data, services);

        game::GameManager& gm = *world->gameManager;
        gm.GameStartEvent.Subscribe([this] { ++gameStarts; });
        gm.GameOverEvent.Subscribe([this] { ++gameOvers; });
        gm.LevelUpEvent.Subscribe([this] { ++levelUps; });
        gm.ReplayLevelEvent.Subscribe([this] { ++replays; });
        world->dying->PlayerDeadEvent.Subscribe([this] { ++deaths; });
        world->player->PlayerHitObstacleEvent.Subscribe([this] { ++finalDeaths; });
        world->player->PlayerHitFinishLineEvent.Subscribe([this](float) { ++finishes; });
    }

    platform::SimulatedAdNetwork& Ads() { return _desktop->AdNetwork(); }

    // ---- Running ----

    // Begins the scene and runs its first frame (levels laid out, start screen shown).
    void Launch() {
        scene.Begin();
        Step();
    }
    // A frame; a still one while the pause screen is up, as the program runs it.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (_driving) DriveBall();
            if (world->pause && world->pause->IsOpen()) scene.RunStillFrame();
            else runner.Step();
        }
    }
    void Simulate(float seconds) {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) Step();
    }
    // Runs frames until `done` holds, for at most `seconds` of real time; true if it came.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double end = Now() + seconds;
        while (!done()) {
            if (Now() >= end) return false;
            Step();
        }
        return true;
    }
    double Now() const { return scene.GetTime().UnscaledTime(); }

    // ---- Input ----

    void Press() {
        scene.GetInput().Press();
        _held = true;
        if (_onInput) _onInput(app::ScriptAction::Press);
    }
    void Release() {
        scene.GetInput().Release();
        _held = false;
        if (_onInput) _onInput(app::ScriptAction::Release);
    }
    // Taps the control of that name that is on screen; false if there is none.
    bool Tap(std::string_view name) { return world->ui->Tap(name); }
    // Every press and release, as it is injected (to write an input script).
    void OnInput(std::function<void(app::ScriptAction)> listener) {
        _onInput = std::move(listener);
    }

    // What the steering holds and lets go with (default: the pointer), e.g. a key.
    void SteerWith(std::function<void(bool)> hold) { _hold = std::move(hold); }

    // Lets the ball be steered as a careful player would from now on: hold to roll, let go
    // in front of a black brick so that the ball glides onto the next lane, hold again
    // once it is there. It stops steering (and lets go) when told, or while the ball
    // takes no input.
    void Steer(bool on) {
        _driving = on;
        if (!on && _held) Hold(false);
    }

    // ---- What the player sees ----

    engine::SceneObject& Object(std::string_view name) const {
        engine::SceneObject* o = scene.Find(name);
        if (!o) throw std::runtime_error("no object named " + std::string(name));
        return *o;
    }
    bool Shown(std::string_view name) const { return Object(name).ActiveInHierarchy(); }
    const std::string& TextOf(std::string_view name) const {
        return Object(name).GetComponent<engine::Text>()->GetText();
    }
    glm::vec3 Ball() const { return world->ball->GetTransform().Position(); }

    // The outside world outlives the scene that talks to it.
    RecordingHaptics haptics;
    RecordingUrlOpener urls;
    RecordingStoreRating store;
    RecordingAnalytics analytics;
    RecordingAudio audio;
    engine::Scene scene;
    platform::HeadlessRunner runner{scene};

    int gameStarts = 0;
    int gameOvers = 0;
    int levelUps = 0;
    int replays = 0;
    int deaths = 0;       // the dying timer ran out
    int finalDeaths = 0;  // the ball exploded for good
    int finishes = 0;

private:
    // The cell type under world row `row` and `column`, in either built level; White where
    // there is no level.
    game::BrickType CellAt(int row, int column) const {
        const game::LevelGenerator& g = *world->generator;
        const auto in = [&](const game::Grid* grid, int start) {
            if (!grid) return game::BrickType::White;
            const int local = row - start;
            if (local < 0 || local >= grid->RowCount()) return game::BrickType::White;
            return grid->GetElementType(local, column);
        };
        if (row >= g.LevelStartIndex() && row < g.NextLevelStartIndex())
            return in(g.BrickGrid(), g.LevelStartIndex());
        return in(g.NextBrickGrid(), g.NextLevelStartIndex());
    }
    // A black brick in the ball's column that the ball would touch after one more frame
    // of rolling at its top speed (the closest safe stop lies in the row before it, from
    // where the glide goes to the next stretch's lane). Rows the ball has entered are
    // knocked apart already; their bricks are debris.
    bool BlackAhead() const {
        const glm::vec3 p = Ball();
        const int column = static_cast<int>(std::lround(p.x + 3.5f));
        if (column < 0 || column > 7) return false;
        const float speed = std::max(world->player->CurrentSpeed(),
                                     static_cast<float>(world->player->GetMaxSpeed()));
        const float frameTravel = speed * runner.FrameStep();
        const int ballRow = static_cast<int>(std::floor(p.z + 0.5f));
        for (int row = ballRow + 1; row <= ballRow + 3; ++row)
            if (CellAt(row, column) == game::BrickType::Black &&
                p.z + frameTravel > static_cast<float>(row) - 1.2f)
                return true;
        return false;
    }
    void Hold(bool down) {
        if (!_hold) {
            if (down) Press();
            else Release();
            return;
        }
        _hold(down);
        _held = down;
    }
    void DriveBall() {
        const bool takesInput = world->player->IsEnabled() && world->ball->ActiveInHierarchy();
        if (!takesInput) {
            if (_held) Hold(false);
            _stillFrames = 0;
            return;
        }
        if (_held) {
            // Stopped by a brick while held (a loose one on the way, say): let go and
            // start again, as a player would.
            _stoppedFrames = world->player->CurrentSpeed() == 0.0f ? _stoppedFrames + 1 : 0;
            if (BlackAhead() || _stoppedFrames >= 3) {
                Hold(false);
                _stillFrames = 0;
                _stoppedFrames = 0;
                _lastX = Ball().x;
            }
            return;
        }
        // Stopped: wait until the glide onto the lane is over, then roll on.
        const glm::vec3 p = Ball();
        _stillFrames = std::abs(p.x - _lastX) < 1e-4f ? _stillFrames + 1 : 0;
        _lastX = p.x;
        const float lane = world->generator->GetLaneColumnByZ(p.z + 0.5f);
        if (_stillFrames >= 2 && std::abs(p.x - lane) <= 0.2f && !BlackAhead()) Hold(true);
    }

    std::unique_ptr<app::DesktopServices> _desktop;

public:
    std::unique_ptr<app::GameWorld> world;  // goes before the scene and services it points into

private:
    bool _driving = false;
    bool _held = false;
    int _stillFrames = 0;
    int _stoppedFrames = 0;
    float _lastX = 0.0f;
    std::function<void(app::ScriptAction)> _onInput;
    std::function<void(bool)> _hold;
};

// A fresh install unless a test stores something before launching; a second launch
// reads what the first one stored.
class AssembledGameTest : public ::testing::Test {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    std::unique_ptr<AssembledGame> game;

    AssembledGame& Launch(app::AdsSetting ads = {}) {
        game.reset();  // one game at a time, as one program runs one
        game = std::make_unique<AssembledGame>(prefs, ads);
        game->Launch();
        return *game;
    }
    static app::AdsSetting NoVideos() {
        app::AdsSetting s;
        s.mode = app::AdsSetting::Mode::Never;
        return s;
    }
    // Answers the privacy notice if it is up, then presses start.
    void StartPlay() {
        game->Tap("PrivacyOkButton");
        ASSERT_TRUE(game->Tap("StartButton"));
    }
    // Holds the finger down: the ball rolls straight on into the black brick that closes
    // the first stretch of the safe path, and stays against it until the timer kills it.
    // The fever is kept off: a clean roll from the start may fill the meter before the
    // brick, and the fever would smash it.
    void HoldUntilDeath() {
        const int before = game->deaths;
        game->world->fever->_correctShootReward = 0.0f;
        game->Press();
        ASSERT_TRUE(game->RunUntil([&] { return game->deaths > before; }, 20.0f))
            << "the ball never died";
        game->Release();
    }
};

}  // namespace testing_support
