// SPDX-License-Identifier: MIT
// The second-chance offer, the rating prompt, the fever gauge and the simulated reward
// video, built as the game builds them and driven through their controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/AdOverlay.h"
#include "app/screens/FeverGauge.h"
#include "app/screens/RateUsPrompt.h"
#include "app/screens/SecondChanceScreen.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/PlayerControl.h"
#include "game/ball/PlayerDyingManager.h"
#include "game/common/IStoreRating.h"
#include "game/common/IUrlOpener.h"
#include "game/fever/CircularProgressBarController.h"
#include "game/fever/FeverManager.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/RateUsComponent.h"
#include "game/screens/SecondChanceManager.h"
#include "game/screens/SecondChancePopup.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::GameScene;
using testing_support::GameSceneBuilder;

// The named objects are under `root`, and the tree is hidden.
void ExpectHiddenWith(const engine::SceneObject& root, const std::vector<std::string>& names) {
    // Both checks are non-fatal, so one run reports each missing child by its name and the test
    // goes on.
    EXPECT_FALSE(root.ActiveSelf());
    for (const std::string& name : names) EXPECT_NE(root.FindChild(name), nullptr) << name;
}

// ---- Second chance ----

class SecondChanceScreenTest : public testing_support::SceneFixture {
protected:
    GameScene g;
    app::SecondChanceScreen s;
    // Raised by the subscriptions made in SetUp. Googletest builds a new fixture for each test, so
    // the counts start at zero.
    int watched = 0;
    int skipped = 0;
    int runEnded = 0;

    // The manager gets its references first, then the screen is built on it, then the counters
    // subscribe, and after that the scene begins. The tap on the start button comes last, after a
    // step, so that a test starts with the run already in play.
    void SetUp() override {
        g = GameSceneBuilder::Build(scene);
        engine::SceneObject& canvas = scene.CreateObject("ScreensCanvas");
        canvas.AddComponent<engine::Canvas>();
        auto& manager =
            scene.CreateObject("SecondChance").AddComponent<game::SecondChanceManager>();
        manager._adsManager = g.ads;
        manager._playerDyingManager = g.dying;
        manager._playerControl = g.player;
        s = app::BuildSecondChanceScreen(scene, canvas, manager);
        // The test does not set this link itself: the builder has to hand its view to the manager,
        // which opens the offer through it.
        EXPECT_EQ(manager._secondChancePopup, s.view);
        s.view->WatchVideoClickedEvent.Subscribe([this] { ++watched; });
        s.view->WatchVideoSkippedEvent.Subscribe([this] { ++skipped; });
        g.player->PlayerHitObstacleEvent.Subscribe([this] { ++runEnded; });

        Begin();
        Step();
        EXPECT_TRUE(g.ui->Tap(g.startButton->Object()));
        Step();
    }
    // The ball dies with a video ready: the offer opens.
    void DieWithVideoReady() {
        // Readiness is set before the death is announced because the offer opens inside Invoke:
        // the popup is expected to be active with no step in between. A failed ASSERT here returns
        // from this helper, not from the test that called it.
        g.adNetwork->ready = true;
        g.dying->PlayerDeadEvent.Invoke();
        ASSERT_TRUE(s.popup->ActiveSelf());
    }
};

TEST_F(SecondChanceScreenTest, WatchStopsTheRingAndAsksTheNetworkForTheVideo) {
    ExpectHiddenWith(*s.popup,
                     {"WatchVideoButton", "SkipButton", "TimeLeftFill", "Title", "Message"});
    // Tap returns false when it finds no control to hit, which differs from hitting a locked one,
    // as the skip test shows.
    EXPECT_FALSE(g.ui->Tap("WatchVideoButton")) << "no control to tap while hidden";

    DieWithVideoReady();
    EXPECT_EQ(s.timeLeft->FillAmount(), 1.0f);
    Simulate(3.0f);
    // The ring starts full and runs for 9 s, so 3 s leave 6/9. The tolerance of 0.01 is worth
    // about 0.09 s, room for the frame steps.
    EXPECT_NEAR(s.timeLeft->FillAmount(), 6.0f / 9.0f, 0.01f);

    ASSERT_TRUE(g.ui->Tap("WatchVideoButton"));
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(g.adNetwork->shows, 1);
    const float left = s.timeLeft->FillAmount();
    // 7 s is more than the 6 s that were left, so a ring still running would empty here and the
    // equality below would fail.
    Simulate(7.0f);
    EXPECT_EQ(s.timeLeft->FillAmount(), left) << "the time to decide stops while the video plays";
    EXPECT_TRUE(s.popup->ActiveSelf()) << "the offer stays until the video's close is reported";
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(runEnded, 0);
}

TEST_F(SecondChanceScreenTest, SkipUnlocksAfterItsCountdownAndThenEndsTheRun) {
    DieWithVideoReady();
    EXPECT_EQ(s.skipCaption->GetText(), "SKIP AFTER 3");
    EXPECT_FALSE(s.skipButton->IsInteractable());
    // Tap is true although the button is locked: it tells that the control was hit, not that a
    // click was carried out. The unchanged counter is what proves the lock.
    ASSERT_TRUE(g.ui->Tap("SkipButton"));
    EXPECT_EQ(skipped, 0) << "a locked skip does nothing";

    // Just past the 3 s countdown and well within the 9 s of the offer, so the offer is still open
    // and the run ends through the tap, not through time running out.
    Simulate(3.1f);
    EXPECT_EQ(s.skipCaption->GetText(), "SKIP");
    ASSERT_TRUE(g.ui->Tap("SkipButton"));
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(s.popup->ActiveSelf());
    // Skipping reaches the player's obstacle event, which this fixture counts as the end of the
    // run, and the network is not asked for a video.
    EXPECT_EQ(runEnded, 1);
    EXPECT_EQ(g.adNetwork->shows, 0);
}

// ---- Rating prompt ----

class RecordingStoreRating : public game::IStoreRating {
public:
    // The view is copied into a string, so the record stays valid after the caller's text is gone.
    void OpenRatingPage(std::string_view appLink) override { pages.emplace_back(appLink); }
    std::vector<std::string> pages;
};

class RecordingUrlOpener : public game::IUrlOpener {
public:
    void OpenUrl(std::string_view url) override { urls.emplace_back(url); }
    std::vector<std::string> urls;
};

class RateUsPromptTest : public testing_support::SceneFixture {
protected:
    engine::Prefs prefs{std::filesystem::path{}};
    RecordingStoreRating store;
    RecordingUrlOpener opener;
    // The scene belongs to the base fixture and so exists before this initialiser runs. It takes
    // ownership of the system, and the reference is kept for tapping.
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    game::RateUsComponent* rateUs = nullptr;
    app::ScreenSettings settings;
    app::RateUsPrompt p;

    void SetUp() override {
        // The component's count goes into these prefs, which is where StoredCount reads it back.
        scene.SetPrefs(&prefs);
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        rateUs = &scene.CreateObject("Managers").AddComponent<game::RateUsComponent>();
        rateUs->GoogleAppId = "com.example.brickroll";
        rateUs->_rateUsTitle = "ENJOYING IT?";
        rateUs->_rateUsMessage = "Rate us!";
        rateUs->_feedbackTitle = "TELL US MORE";
        rateUs->_feedbackMessage = "Mail us.";
        rateUs->_email = "team@example.com";
        rateUs->_subject = "Hello";
        // One finished session is enough to bring up the prompt, so a single OnSessionFinished
        // call opens it in the tests.
        rateUs->_initialSessionFinishedCount = 1;
        rateUs->_storeRating = &store;
        rateUs->_urlOpener = &opener;
        p = app::BuildRateUsPrompt(scene, canvas, *rateUs, settings);
        EXPECT_EQ(rateUs->_rateUsController, p.root);
        Begin();
        Step();
    }
    // The default of -1 keeps a count that was not stored apart from a stored 0, which the "later"
    // test expects.
    int StoredCount() const { return prefs.GetInt("SessionFinishedCount", -1); }
};

TEST_F(RateUsPromptTest, LaterCountsAgainAndAcceptOpensTheStoreOnce) {
    ExpectHiddenWith(
        *p.root, {"Title", "Message", "RateAcceptButton", "RateLaterButton", "RateDeclineButton"});

    rateUs->OnSessionFinished();
    ASSERT_TRUE(p.root->ActiveSelf());
    EXPECT_EQ(p.title->GetText(), "ENJOYING IT?");
    EXPECT_EQ(p.message->GetText(), "Rate us!");
    EXPECT_EQ(p.acceptCaption->GetText(), settings.rateAcceptLabel);
    ASSERT_TRUE(ui.Tap("RateLaterButton"));
    EXPECT_FALSE(p.root->ActiveSelf());
    // Later sets the stored count back to 0. With a threshold of 1, the next finished session
    // reaches it again and reopens the prompt.
    EXPECT_EQ(StoredCount(), 0);

    rateUs->OnSessionFinished();
    ASSERT_TRUE(p.root->ActiveSelf()) << "later asks again after the same number of wins";
    ASSERT_TRUE(ui.Tap("RateAcceptButton"));
    EXPECT_EQ(store.pages, (std::vector<std::string>{"market://details?id=com.example.brickroll"}));
    EXPECT_FALSE(p.root->ActiveSelf());
    EXPECT_TRUE(opener.urls.empty());
}

TEST_F(RateUsPromptTest, DeclineTurnsThePromptIntoTheFeedbackRequest) {
    rateUs->OnSessionFinished();
    ASSERT_TRUE(ui.Tap("RateDeclineButton"));
    ASSERT_TRUE(p.root->ActiveSelf()) << "the prompt stays as the feedback request";
    EXPECT_EQ(p.title->GetText(), "TELL US MORE");
    EXPECT_EQ(p.message->GetText(), "Mail us.");
    EXPECT_FALSE(p.laterButton->Object().ActiveSelf());
    // The column closes up: decline stands where later stood, with no gap above it.
    const auto y = [](engine::SceneObject& o) { return o.GetComponent<engine::RectTransform>()->AnchoredPosition().y; };
    // Taken before the step, with the later button already hidden. The step then lets the column
    // lay itself out, and decline is compared with this height.
    const float laterY = y(p.laterButton->Object());
    Step();
    EXPECT_FLOAT_EQ(y(p.declineButton->Object()), laterY);
    EXPECT_EQ(p.acceptCaption->GetText(), settings.feedbackAcceptLabel) << "accept no longer rates";
    // The 1 comes from the single finished session above; later would have put it back to 0.
    EXPECT_EQ(StoredCount(), 1) << "a decline leaves the count alone";

    // The same button now takes the other route: the mail link is built from the component's
    // address and subject and goes to the URL opener, while the store stays untouched.
    ASSERT_TRUE(ui.Tap("RateAcceptButton"));
    EXPECT_EQ(opener.urls, (std::vector<std::string>{"mailto:team@example.com?subject=Hello"}));
    EXPECT_TRUE(store.pages.empty());
    EXPECT_FALSE(p.root->ActiveSelf());
}

// ---- Fever gauge ----

class FeverGaugeTest : public testing_support::SceneFixture {
protected:
    engine::TweenSystem& tweens = scene.AddSystem(std::make_unique<engine::TweenSystem>());
    game::FeverManager* fever = nullptr;
    engine::SceneObject* slot = nullptr;
    app::FeverGauge f;
    std::vector<float> meter;
    int feverEnded = 0;

    void SetUp() override {
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        slot = &app::MakeRect(scene, canvas, "FeverSlot",
                              app::Centred({0.0f, 0.0f}, {260.0f, 260.0f}));
        fever = &scene.CreateObject("Fever").AddComponent<game::FeverManager>();
        // Four correct shots fill the meter: 0.25, 0.5, 0.75, then 1. Quarters are exact in binary
        // floating point, so the tests can compare them with EXPECT_EQ.
        fever->_correctShootReward = 0.25f;
        fever->_duration = 2.0f;
        // With a duration of 2 s, a warning phase of 1.2 s begins 0.8 s into fever mode.
        fever->_endDeltaDuration = 1.2f;
        fever->_feverColor = {1.0f, 0.5f, 0.0f, 1.0f};
        f = app::BuildFeverGauge(scene, *slot, *fever);
        fever->FeverModeStartDeltaEvent.Subscribe([this](float value) { meter.push_back(value); });
        fever->FeverModeEndEvent.Subscribe([this] { ++feverEnded; });
        Begin();
        Step();
    }
};

TEST_F(FeverGaugeTest, FillFollowsTheMeterThenDrainsThroughFeverModeWithTheWarning) {
    ASSERT_EQ(f.root->Parent(), slot);
    ExpectHiddenWith(*f.root, {"FeverFill", "FeverRing", "FeverWarning"});
    EXPECT_EQ(fever->_circularProgressBarController, f.progress);
    EXPECT_EQ(fever->_warningIconController, f.warning);
    // Play starts: the start screen's button shows the gauge.
    f.root->SetActive(true);
    Step();
    EXPECT_EQ(f.fill->FillAmount(), 0.0f);
    // The ring is off while the meter is empty and comes on with the first correct shot.
    EXPECT_FALSE(f.ring->IsEnabled());

    for (float expected : {0.25f, 0.5f, 0.75f}) {
        fever->CorrectShoot();
        ASSERT_FALSE(meter.empty());
        EXPECT_EQ(meter.back(), expected);
        EXPECT_EQ(f.fill->FillAmount(), expected);
        EXPECT_TRUE(f.ring->IsEnabled());
    }

    // A full meter: the gauge turns to the fever colour and drains on real time.
    fever->CorrectShoot();
    // Fever starts within the CorrectShoot call itself, so no step is needed before these checks.
    EXPECT_TRUE(fever->IsFeverOn());
    EXPECT_EQ(f.fill->FillAmount(), 1.0f);
    EXPECT_EQ(f.fill->Color(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    Simulate(0.5f);
    // 0.5 s of 2 s are gone, which leaves 0.75. The warning is not due before 0.8 s, so the sign
    // is still off.
    EXPECT_NEAR(f.fill->FillAmount(), 0.75f, 0.02f);
    EXPECT_FALSE(f.warningSign->IsEnabled());
    // The warning phase is the last 1.2 s: the sign's first blink.
    Simulate(0.4f);
    // 0.9 s in all, 0.1 s past the start of the warning phase.
    EXPECT_TRUE(f.warningSign->IsEnabled());

    // The total is now 0.5 + 0.4 + 1.3 = 2.2 s, past the 2 s of fever, so the gauge must be empty,
    // white again and without its sign.
    Simulate(1.3f);
    EXPECT_EQ(feverEnded, 1) << "the drain running out ends fever mode";
    EXPECT_EQ(f.fill->FillAmount(), 0.0f);
    EXPECT_EQ(f.fill->Color(), glm::vec4(1.0f));
    EXPECT_FALSE(f.warningSign->IsEnabled());
}

// ---- Simulated reward video ----

class AdOverlayTest : public testing_support::SceneFixture {
protected:
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
    // Added to the scene as a system, so that Simulate also moves its loading and countdown times
    // on.
    platform::SimulatedAdNetwork& network =
        scene.AddSystem(std::make_unique<platform::SimulatedAdNetwork>(
            scene, platform::SimulatedAdNetwork::Settings{}));
    app::ScreenSettings settings;
    platform::AdOverlayView view;
};

TEST_F(AdOverlayTest, ShownByTheNetworkWithItsCountdownAndClosedByItsControl) {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    view = app::BuildAdOverlay(scene, canvas, settings);
    ASSERT_NE(view.root, nullptr);
    ASSERT_NE(view.countdown, nullptr);
    ASSERT_EQ(view.closeButton,
              view.root->FindChild("AdCloseButton")->GetComponent<engine::Button>());
    ExpectHiddenWith(*view.root, {"AdTitle", "AdCountdown", "AdCloseButton"});
    EXPECT_EQ(view.root->FindChild("AdTitle")->GetComponent<engine::Text>()->GetText(),
              "REWARD VIDEO");
    // The network gets its overlay and key before it is initialised, and all of this happens
    // before the scene begins.
    network.SetOverlay(view);
    network.SetSdkKey("key");
    network.Initialise();
    Begin();
    Step();
    EXPECT_FALSE(view.root->ActiveSelf());

    network.LoadRewardedVideo();
    // Loading takes time: the video is ready after this wait, and it is shown after that check.
    Simulate(1.1f);
    ASSERT_TRUE(network.IsRewardedVideoReady());
    network.ShowRewardedVideo();
    EXPECT_TRUE(view.root->ActiveSelf());
    EXPECT_EQ(view.countdown->GetText(), "REWARD IN 5");
    Simulate(2.0f);
    EXPECT_EQ(view.countdown->GetText(), "REWARD IN 3");

    // 2 of the 5 seconds have played, so this close comes before the reward is earned, and the
    // network must report it as not approved.
    ASSERT_TRUE(ui.Tap("AdCloseButton"));
    EXPECT_FALSE(network.IsShowing()) << "closed early, without the reward";
    EXPECT_FALSE(network.IsRewardApproved());
    EXPECT_FALSE(view.root->ActiveSelf());
    EXPECT_FALSE(ui.Tap("AdCloseButton")) << "nothing to tap once it is closed";
}

}  // namespace
