// SPDX-License-Identifier: MIT
// The rewarded-video service: set-up order, the network's event strings, shows and consent.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/services/AdsManager.h"
#include "support/FakeAdNetwork.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::FakeAdNetwork;

// Runs the rewarded-video service against a fake network that records the calls it receives.
// Commands go from the service to the network; answers come back as texts posted to the object
// named AdsManager, which Deliver sends and then runs a frame for. The service turns them into its
// rewarded and closed flags, which ShowVideo expects to be false again after each show. The two
// AdsManagerWake tests build their own scene, because SetUp here wipes the calls made while the
// service starts.
class AdsManagerTest : public testing_support::SceneFixture {
protected:
    FakeAdNetwork network;
    game::AdsManager* ads = nullptr;

    void SetUp() override {
        ads = &scene.CreateObject("AdsManager").AddComponent<game::AdsManager>();
        // The key and the network have to be set before Begin, since the service sets the network
        // up while the scene begins.
        ads->SDK_KEY = "key-from-the-scene-data";
        ads->_adNetwork = &network;
        Begin();
        Step();
        // Drops the set-up calls, so each test compares only what it caused itself. The service's
        // own count of load requests is not touched by this.
        network.calls.clear();
    }

    // The network's way of speaking: a posted text, heard at the start of the next frame.
    void Deliver(const std::string& event) {
        scene.PostMessage("AdsManager", event);
        Step();
    }

    // A ready video shown; the flags of any earlier video are cleared.
    void ShowVideo() {
        // A show without a ready video only asks for one and leaves the flags alone, so readiness
        // must be set first. A failed assertion below leaves just this helper; the calling test
        // goes on.
        network.ready = true;
        ads->ShowRewardAd();
        ASSERT_FALSE(ads->IsClosed());
        ASSERT_FALSE(ads->IsRewarded());
    }
};

TEST(AdsManagerWake, SetsTheNetworkUpInOrderAndAsksForAVideo) {
    engine::Scene scene;
    FakeAdNetwork network;
    auto& ads = scene.CreateObject("AdsManager").AddComponent<game::AdsManager>();
    ads.SDK_KEY = "abc-123";
    ads._adNetwork = &network;
    scene.Begin();
    // The whole list is compared, so both the order and the absence of further calls are checked:
    // key, initialise, listener, then the first load.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"key", "initialise", "listener AdsManager", "load"}));
    EXPECT_EQ(network.key, "abc-123");
    // The service's own request is not one the game asked for.
    EXPECT_EQ(ads.LoadRequestCount(), 0);
}

TEST(AdsManagerWake, WithoutANetworkSaysSoAndNeverHasAVideo) {
    // Clears the log first, so a line left by an earlier test cannot satisfy the search at the
    // end.
    engine::Log::ClearRecent();
    engine::Scene scene;
    auto& ads = scene.CreateObject("AdsManager").AddComponent<game::AdsManager>();
    scene.Begin();
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(ads.IsAnyRewardedVideoAvailable());
    // With no network set, each of these calls must return without using it, and the show must not
    // leave a closed flag behind.
    ads.ShowRewardAd();
    ads.LoadAds();
    ads.AcceptPrivacy();
    EXPECT_FALSE(ads.IsClosed());
    bool reported = false;
    for (const std::string& line : engine::Log::Recent())
        if (line.find("no ad network") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(AdsManagerTest, EventStringsSetTheFlagsByTheFirstMatchingName) {
    struct Case {
        const char* event;
        bool rewarded;
        bool closed;
        int loads;  // new load requests the event causes
    };
    const Case cases[] = {
        {"REWARDAPPROVEDINFO", true, false, 0},
        // The approval carries the reward's details after its name.
        {"REWARDAPPROVEDINFO;Revive;1", true, false, 0},
        {"HIDDENREWARDED", false, true, 1},
        {"LOADEDREWARDED", false, false, 0},
        {"LOADREWARDEDFAILED", false, false, 0},
        {"SHOWNREWARDED", false, false, 0},
        {"", false, false, 0},
        // Names are found anywhere in the text; the approval is tested first.
        {"ad:HIDDENREWARDED:REWARDAPPROVEDINFO", true, false, 0},
    };
    // The cases run one after another on the same service, so each begins with a new show that
    // clears the flags of the one before. In the last case both names occur, yet only the rewarded
    // flag is set and no load follows: handling ends at the first match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ShowVideo();
        // The network's counter runs on through all cases, so only the difference belongs to this
        // event.
        const int loadsBefore = network.loads;
        Deliver(c.event);
        EXPECT_EQ(ads->IsRewarded(), c.rewarded);
        EXPECT_EQ(ads->IsClosed(), c.closed);
        EXPECT_EQ(network.loads - loadsBefore, c.loads);
    }
}

TEST_F(AdsManagerTest, AVideoWatchedToItsRewardEndsRewardedAndClosedAndANewOneIsLoaded) {
    ShowVideo();
    EXPECT_EQ(network.shows, 1);
    Deliver("REWARDAPPROVEDINFO;Revive;1");
    EXPECT_TRUE(ads->IsRewarded());
    EXPECT_FALSE(ads->IsClosed());
    Deliver("HIDDENREWARDED");
    EXPECT_TRUE(ads->IsRewarded());
    EXPECT_TRUE(ads->IsClosed());
    // The single load comes from the closing; the approval by itself requests nothing.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"show", "load"}));
}

TEST_F(AdsManagerTest, AVideoClosedEarlyIsClosedWithoutReward) {
    ShowVideo();
    Deliver("HIDDENREWARDED");
    EXPECT_TRUE(ads->IsClosed());
    EXPECT_FALSE(ads->IsRewarded());
}

TEST_F(AdsManagerTest, TheSecondVideoStartsWithoutTheFirstOnesOutcome) {
    ShowVideo();
    Deliver("REWARDAPPROVEDINFO");
    Deliver("HIDDENREWARDED");
    ASSERT_TRUE(ads->IsClosed() && ads->IsRewarded());
    ShowVideo();  // checks both flags are false right after the show
    Deliver("HIDDENREWARDED");
    EXPECT_FALSE(ads->IsRewarded());
}

TEST_F(AdsManagerTest, ShowingWithoutAReadyVideoShowsNothingAsksForOneAndKeepsTheFlags) {
    ShowVideo();
    Deliver("REWARDAPPROVEDINFO");
    Deliver("HIDDENREWARDED");
    network.calls.clear();
    network.ready = false;
    // The count is taken after the first video has ended, so the step of one belongs to the
    // refused show alone. That request does count as the game's, unlike the one made at start-up.
    const int asked = ads->LoadRequestCount();
    ads->ShowRewardAd();
    EXPECT_EQ(network.calls, (std::vector<std::string>{"load"}));
    EXPECT_EQ(ads->LoadRequestCount(), asked + 1);
    // Both flags still hold the outcome of the earlier video, since no new one has started.
    EXPECT_TRUE(ads->IsRewarded());
    EXPECT_TRUE(ads->IsClosed());
}

TEST_F(AdsManagerTest, ReadinessAndLoadsGoToTheNetwork) {
    EXPECT_FALSE(ads->IsAnyRewardedVideoAvailable());
    network.ready = true;
    EXPECT_TRUE(ads->IsAnyRewardedVideoAvailable());
    ads->LoadAds();
    ads->LoadAds();
    // Each request is passed on, even when one was just made or a video is already waiting.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"load", "load"}));
    EXPECT_EQ(ads->LoadRequestCount(), 2);
}

TEST_F(AdsManagerTest, ConsentIsGivenAndTheUserIsNotAgeRestricted) {
    ads->AcceptPrivacy();
    // Both settings are sent by the one call, consent first.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"consent true", "age-restricted false"}));
}

}  // namespace
