// SPDX-License-Identifier: MIT
// The fever meter: steps, decay, the start and end of fever mode and their clocks.
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "FeverViews.h"
#include "support/SceneFixture.h"

namespace {

using fever_test::FeverViews;

// One raised event: what, with which value, at which real time.
struct Raised {
    // Event name, followed by a space and the value to two decimals if the event carries one, such
    // as "delta 0.3".
    std::string what;
    double at;
};

// Runs a FeverManager with its views attached and logs its four events in the order they are
// raised. Tests feed rows with CorrectShoot or let time pass, then compare the log, its times and
// the state of the views.
class FeverManagerTest : public testing_support::SceneFixture {
protected:
    engine::TweenSystem& tweens = scene.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::RenderSystem& render = scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
    game::FeverManager* fever = nullptr;
    FeverViews views;
    std::vector<Raised> raised;
    // Sampled inside the start event, since checking after CorrectShoot returns could not show
    // whether the flag was set before subscribers ran.
    bool feverOnAtStart = false;

    // Fever length and warning length in seconds; the warning is due at D - E = 1.4 s.
    static constexpr float D = 2.0f;
    static constexpr float E = 0.6f;

    void SetUp() override {
        fever = &scene.CreateObject("FeverManager").AddComponent<game::FeverManager>();
        // Four rows fill the meter: 0.3, 0.6, 0.9, then 1.2 capped to 1.
        fever->_correctShootReward = 0.3f;
        // Without decay the meter holds its value between rows, so tests can compare exact steps;
        // those about decay set their own rate.
        fever->_decreasePerSecond = 0.0f;
        fever->_duration = D;
        fever->_endDeltaDuration = E;
        views.Build(scene, *fever);
        fever->FeverModeStartDeltaEvent.Subscribe([this](float v) { Note("delta", v); });
        fever->FeverModeStartEvent.Subscribe([this] {
            feverOnAtStart = fever->IsFeverOn();
            Note("start");
        });
        fever->FeverModeEndDeltaEvent.Subscribe([this](float v) { Note("endDelta", v); });
        fever->FeverModeEndEvent.Subscribe([this] { Note("end"); });
        Begin();
        Step();
        // Drops what the opening frame raised, so each test's log starts empty.
        raised.clear();
    }

    // NAN marks an event without a value. Rounding hides float noise from repeated steps, so
    // 0.90000004 is logged as "delta 0.9".
    void Note(const std::string& what, float value = NAN) {
        std::ostringstream s;
        s << what;
        if (!std::isnan(value)) s << ' ' << std::round(value * 100.0f) / 100.0f;
        raised.push_back({s.str(), time().UnscaledTime()});
    }

    // The raised events with runs of the same entry folded into one.
    std::vector<std::string> Folded() const {
        // The meter is announced each frame outside fever, so raw logs depend on the number of
        // frames. Only neighbours are merged: "delta 0", "end", "delta 0" keeps both deltas.
        std::vector<std::string> out;
        for (const Raised& r : raised)
            if (out.empty() || out.back() != r.what) out.push_back(r.what);
        return out;
    }
    // Real time of the first raising of `what`, or −1.
    double FirstAt(const std::string& what) const {
        for (const Raised& r : raised)
            if (r.what == what) return r.at;
        return -1.0;
    }
    // Counts raw entries, not folded ones, and matches the whole text including the value.
    int Count(const std::string& what) const {
        int n = 0;
        for (const Raised& r : raised) n += r.what == what;
        return n;
    }
    float Fill() const { return views.progressImage->FillAmount(); }

    // Fills the meter with rows until fever mode starts; returns the real time it did.
    double StartFever() {
        while (!fever->IsFeverOn()) fever->CorrectShoot();
        // No frame passes inside the loop and fever starts within CorrectShoot, so this is the
        // time of the start event itself.
        return time().UnscaledTime();
    }
};

// Tolerance for event times: a clock that runs out between two frames is noticed on the next one.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(FeverManagerTest, EveryFrameAssignsTheMeterEvenWhenItIsEmpty) {
    Step(5);
    EXPECT_EQ(Count("delta 0"), 5);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(views.progressBg->IsEnabled());
}

TEST_F(FeverManagerTest, RowsFillTheMeterInStepsAndTheGaugeFollows) {
    fever->CorrectShoot();
    EXPECT_FLOAT_EQ(fever->Progress(), 0.3f);
    EXPECT_FLOAT_EQ(Fill(), 0.3f);
    EXPECT_TRUE(views.progressBg->IsEnabled());
    Step();
    fever->CorrectShoot();
    // The frame between the rows raises "delta 0.3" again, which folding removes.
    EXPECT_EQ(Folded(), (std::vector<std::string>{"delta 0.3", "delta 0.6"}));
    EXPECT_FALSE(fever->IsFeverOn());
}

TEST_F(FeverManagerTest, TheMeterDecaysOnScaledTimeAndNeverBelowEmpty) {
    fever->_correctShootReward = 0.5f;
    fever->_decreasePerSecond = 0.25f;
    fever->CorrectShoot();
    Simulate(1.0f);
    EXPECT_NEAR(fever->Progress(), 0.25f, 0.01f);
    time().SetTimeScale(0.0f);
    // One frame at scale zero comes before the sample, so a step still using the earlier scale
    // would not count as drift.
    Step();
    const float frozen = fever->Progress();
    Simulate(2.0f);
    EXPECT_EQ(fever->Progress(), frozen) << "a frozen game does not drain the meter";
    time().SetTimeScale(1.0f);
    // About 0.25 is left and drains in 1 s at this rate; the remaining 2 s would expose a meter
    // going below zero.
    Simulate(3.0f);
    EXPECT_EQ(fever->Progress(), 0.0f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(views.progressBg->IsEnabled());
}

TEST_F(FeverManagerTest, AFullMeterStartsFeverInTheSameCallWithTheGaugeFullAndTinted) {
    fever->_correctShootReward = 0.35f;
    for (int i = 0; i < 3; ++i) fever->CorrectShoot();  // 0.35, 0.7, 1.05 → 1
    EXPECT_TRUE(fever->IsFeverOn());
    EXPECT_TRUE(feverOnAtStart) << "start subscribers already see fever mode on";
    EXPECT_EQ(fever->Progress(), 1.0f);
    EXPECT_EQ(Folded(), (std::vector<std::string>{"delta 0.35", "delta 0.7", "delta 1", "start"}));
    EXPECT_EQ(views.progressImage->Color(), fever_test::GaugeFeverColor);
    EXPECT_EQ(Fill(), 1.0f);

    // Rows during fever mode change nothing; only the gauge drains.
    Simulate(0.5f);
    fever->CorrectShoot();
    EXPECT_EQ(fever->Progress(), 1.0f);
    // Neither the frames of the last half second nor this row raised a delta, or "start" would no
    // longer be last.
    EXPECT_EQ(Folded().back(), "start");
    EXPECT_NEAR(Fill(), 1.0f - 0.5f / D, 0.02f);
}

TEST_F(FeverManagerTest, OneFeverRunsItsCourseInOrderAndOnTime) {
    const double t0 = StartFever();
    // Stops at 1.3 s, just short of the warning at 1.4 s; the next step reaches 1.45 s and the
    // last one 2.25 s, past the end.
    Simulate(D - E - 0.1f);
    EXPECT_FALSE(views.warningText->IsEnabled());
    EXPECT_NE(views.camera->BackgroundColor(), fever_test::NormalBackground);
    Simulate(0.15f);  // into the first blink of the warning phase
    EXPECT_TRUE(fever->IsFeverOn());
    EXPECT_TRUE(views.warningText->IsEnabled()) << "the sign blinks";
    EXPECT_FALSE(views.fire->IsPlaying()) << "the fire dies down with the warning";
    Simulate(E + 0.2f);

    // The first "delta 0" is the clearing that precedes "end"; the second comes from the ordinary
    // frames after it.
    EXPECT_EQ(Folded(), (std::vector<std::string>{"delta 0.3", "delta 0.6", "delta 0.9", "delta 1", "start",
                                                  "endDelta 0.6", "delta 0", "end", "delta 0"}));
    EXPECT_NEAR(FirstAt("endDelta 0.6") - t0, D - E, kFrame + 1e-4);
    EXPECT_NEAR(FirstAt("end") - t0, D, kFrame + 1e-4);
    EXPECT_EQ(FirstAt("delta 0"), FirstAt("end")) << "the meter is cleared as fever ends";
    EXPECT_FALSE(fever->IsFeverOn());
    EXPECT_EQ(fever->Progress(), 0.0f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(views.progressBg->IsEnabled());
    EXPECT_EQ(views.progressImage->Color(), glm::vec4(1.0f));
    EXPECT_FALSE(views.warningText->IsEnabled());
    EXPECT_EQ(views.camera->BackgroundColor(), fever_test::NormalBackground);
}

TEST_F(FeverManagerTest, TheDrainTimesFeverOnRealTimeWhileTheGameStandsStill) {
    // This rate cannot eat into the filling, because StartFever adds its rows without a frame
    // between them.
    fever->_decreasePerSecond = 1.0f;
    const double t0 = StartFever();
    time().SetTimeScale(0.0f);
    Simulate(D + 0.1f);
    EXPECT_EQ(Count("endDelta 0.6"), 0) << "the warning waits on scaled time";
    ASSERT_EQ(Count("end"), 1);
    EXPECT_NEAR(FirstAt("end") - t0, D, kFrame + 1e-4);
    EXPECT_FALSE(fever->IsFeverOn());
    // The pending warning was cancelled with fever mode; it never comes.
    time().SetTimeScale(1.0f);
    // Two seconds of scaled time exceed the 1.4 s delay, so a warning still pending would show up
    // here.
    Simulate(D);
    EXPECT_EQ(Count("endDelta 0.6"), 0);
}

// Fever left early (a restart, the finish line) takes its clocks with it: the gauge shows
// the meter again instead of draining on, and no late end clears the meter refilled
// meanwhile or blinks the warning over the next run.
struct EarlyEndCase {
    // Becomes the test name's suffix, so it must be unique and free of spaces.
    const char* name;
    float after;  // seconds of fever before it is left (the warning begins at 1.4)
    bool byFeverEnd;  // OnFeverEnd (finish line, next level) rather than ResetProgress (restart)
};

class FeverEndedEarly : public FeverManagerTest, public ::testing::WithParamInterface<EarlyEndCase> {};

// Leaves fever early, then watches a full fever length frame by frame. After leaving at 0.5 s, a
// surviving warning would come 0.9 s later and a surviving end 1.5 s later, both inside that
// window.
TEST_P(FeverEndedEarly, TakesTheDrainAndTheWarningWithIt) {
    StartFever();
    Simulate(GetParam().after);
    if (GetParam().byFeverEnd) fever->OnFeverEnd();
    else fever->ResetProgress();
    EXPECT_FALSE(fever->IsFeverOn());
    EXPECT_EQ(views.progressImage->Color(), glm::vec4(1.0f));
    // Taken after leaving, because OnFeverEnd announces an end itself; later checks compare
    // against this base.
    const int ends = Count("end");
    fever->CorrectShoot();  // the new run's first row
    // Reads 0.3 only if leaving fever emptied the meter; from a full one the row would not bring
    // it down.
    ASSERT_FLOAT_EQ(fever->Progress(), 0.3f);
    for (float t = 0.0f; t < D; t += kFrame) {
        Step();
        ASSERT_FLOAT_EQ(Fill(), 0.3f) << "the gauge shows the meter, " << t << " s on";
        ASSERT_FALSE(views.warningText->IsEnabled()) << "no warning, " << t << " s on";
    }
    EXPECT_EQ(Count("end"), ends) << "no late end";
    EXPECT_FLOAT_EQ(fever->Progress(), 0.3f) << "the refilled meter is kept";
    // The next fever drains and ends on time as ever.
    const double t1 = StartFever();
    Simulate(D + 0.1f);
    ASSERT_EQ(Count("end"), ends + 1);
    // Keeps the last end, as FirstAt would return the earlier one when the case left through
    // OnFeverEnd.
    double lastEnd = -1.0;
    for (const Raised& r : raised)
        if (r.what == "end") lastEnd = r.at;
    EXPECT_NEAR(lastEnd - t1, D, kFrame + 1e-4);
}

// Two cases leave before the warning at 1.4 s, one by each route; the third leaves 0.1 s into it.
INSTANTIATE_TEST_SUITE_P(EarlyEnds, FeverEndedEarly,
                         ::testing::Values(EarlyEndCase{"RestartInFever", 0.5f, false},
                                           EarlyEndCase{"FinishLineInFever", 0.5f, true},
                                           EarlyEndCase{"RestartInTheWarning", 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeverManagerTest, ANewFeverBeforeTheOldDrainEndsReplacesItsEnd) {
    StartFever();
    Simulate(0.5f);
    fever->OnFeverEnd();  // the finish line
    ASSERT_EQ(Count("end"), 1);
    const double t1 = StartFever();
    // Reaches 1.7 s into the second fever. The first drain would have ended 1.5 s into it, so a
    // leftover end would already be counted, while the new one is due at 2 s.
    Simulate(D - 0.3f);
    EXPECT_EQ(Count("end"), 1) << "the first drain's end is gone";
    EXPECT_TRUE(fever->IsFeverOn());
    Simulate(0.5f);
    ASSERT_EQ(Count("end"), 2);
    double secondEnd = -1.0;
    for (const Raised& r : raised)
        if (r.what == "end") secondEnd = r.at;
    EXPECT_NEAR(secondEnd - t1, D, kFrame + 1e-4);
}

// Ending is not skipped when no fever runs: the meter is still cleared first and the end announced
// after it.
TEST_F(FeverManagerTest, EndingFeverWhenItIsOffStillClearsAndAnnounces) {
    fever->CorrectShoot();
    fever->OnFeverEnd();
    EXPECT_EQ(Folded(), (std::vector<std::string>{"delta 0.3", "delta 0", "end"}));
    EXPECT_EQ(fever->Progress(), 0.0f);
    EXPECT_FALSE(views.fire->IsPlaying());
    // Gives a colour change started by the end event time to finish before the background is read.
    Simulate(1.0f);
    EXPECT_EQ(views.camera->BackgroundColor(), fever_test::NormalBackground);
}

}  // namespace
