// SPDX-License-Identifier: MIT
// A stand-in ad network for the desktop: timed loads and a full-screen rewarded video.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/SceneSystem.h"
#include "game/common/IAdNetwork.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace platform {

// How loads of the simulated network end.
enum class AdFill {
    Always,  // every load brings a video
    Never,   // every load fails
    Rate,    // a load brings a video with the chance `fillRate`
};

// The widgets of the rewarded video, built by the scene assembly.
struct AdOverlayView {
    // Shown while a video plays (inactive otherwise).
    engine::SceneObject* root = nullptr;
    // Shows the seconds left before the reward, then that the reward was earned.
    engine::Text* countdown = nullptr;
    // The control named "AdCloseButton": closes the video, without the reward if early.
    engine::Button* closeButton = nullptr;
};

// Plays the ad network's part with timers on real time. A load ends after `loadDelay`
// seconds, with a video or without one as the fill says. A shown video counts down
// `videoLength` seconds, then approves the reward; the close control hides it at any time.
// Outcomes reach the listener object as the network's event strings, posted to the scene
// and so delivered at the start of the next frame, on the main thread.
// Note: add it to the scene as a system (it advances at the tween step, on unscaled time,
// so the game's time scale never slows a video). Without an overlay a video closes by
// itself at its reward.
class SimulatedAdNetwork final : public game::IAdNetwork, public engine::SceneSystem {
public:
    // How the network behaves; set before the scene begins.
    struct Settings {
        AdFill fill = AdFill::Always;
        // Chance that a load brings a video, for AdFill::Rate (0..1).
        float fillRate = 1.0f;
        // Real seconds from a load request to its outcome.
        float loadDelay = 1.0f;
        // Real seconds a video plays before its reward is approved.
        float videoLength = 5.0f;
        // Real seconds after the reward at which the video closes by itself; negative:
        // it stays until the close control is used.
        float closeAfterReward = -1.0f;
        // Text sent right after "REWARDAPPROVEDINFO" (the reward's details).
        std::string rewardDetails = ";Revive;1";
        // Seed of the fill draws, kept apart from the game's random generator so that
        // ads never change a level's layout.
        std::uint32_t seed = 1;
    };

    SimulatedAdNetwork(engine::Scene& scene, Settings settings);
    ~SimulatedAdNetwork() override;

    // The overlay to show videos on; its close control is bound here.
    void SetOverlay(const AdOverlayView& view);

    void SetSdkKey(std::string_view key) override;
    void Initialise() override;
    void SetEventListener(std::string_view objectName) override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoReady() const override { return _ready; }
    void ShowRewardedVideo() override;
    void SetUserConsent(std::string_view consent) override;
    void SetIsAgeRestrictedUser(std::string_view restricted) override;

    // Frame step 9: runs the load and video timers on the real step.
    void Advance(float scaledStep, float unscaledStep) override;

    // Closes a playing video, as the close control does.
    void CloseVideo();

    const Settings& GetSettings() const { return _settings; }
    bool IsInitialised() const { return _initialised; }
    bool IsLoading() const { return _loading; }
    bool IsShowing() const { return _showing; }
    // The reward of the playing video has been approved.
    bool IsRewardApproved() const { return _rewardApproved; }
    // Last consent flags received ("" until set).
    const std::string& UserConsent() const { return _userConsent; }
    const std::string& AgeRestrictedUser() const { return _ageRestrictedUser; }

private:
    void Post(std::string_view event);
    void FinishLoad();
    void ShowCountdown();

    engine::Scene& _scene;
    Settings _settings;
    std::mt19937 _random;
    AdOverlayView _overlay;
    engine::Connection _closeConnection = 0;
    std::string _listener;
    std::string _userConsent;
    std::string _ageRestrictedUser;
    bool _hasKey = false;
    bool _initialised = false;
    bool _loading = false;
    float _loadTimeLeft = 0.0f;
    bool _ready = false;
    bool _showing = false;
    bool _rewardApproved = false;
    float _videoTimeLeft = 0.0f;
    float _closeTimeLeft = 0.0f;
    int _shownSeconds = -1;
};

}  // namespace platform
