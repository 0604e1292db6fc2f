// SPDX-License-Identifier: MIT
// Fever mode reached by rolling through rows of a real level, and how it ends.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "FeverViews.h"
#include "game/level/LevelGenerator.h"
#include "support/GameSceneBuilder.h"
#include "support/SceneFixture.h"

namespace {

struct Raised {
    std::string what;
    float value;
    double at;
};

class FeverFromRows : public testing_support::SceneFixture {
protected:
    testing_support::GameScene g;
    fever_test::FeverViews views;
    std::vector<Raised> raised;

    static constexpr float Reward = 0.25f;
    static constexpr float D = 0.9f;
    static constexpr float E = 0.3f;

    void SetUp() override {
        engine::Random::Seed(5);
        g = testing_support::GameSceneBuilder::Build(scene);
        views.Build(scene, *g.fever, g.camera->GetComponent<engine::Camera>());
        g.fever->_correctShootReward = Reward;
        g.fever->_duration = D;
        g.fever->_endDeltaDuration = E;
        // Heard before the ball hears it, so each row comes before the meter step it causes.
        g.generator->ProgressUpdatedEvent.Subscribe([this](float) { Note("row"); });
        g.fever->FeverModeStartDeltaEvent.Subscribe([this](float v) { Note("delta", v); });
        g.fever->FeverModeStartEvent.Subscribe([this] { Note("start"); });
        g.fever->FeverModeEndDeltaEvent.Subscribe([this](float v) { Note("endDelta", v); });
        g.fever->FeverModeEndEvent.Subscribe([this] { Note("end"); });
        Begin();
        Step();
        ASSERT_TRUE(g.ui->Tap(g.startButton->Object()));
        Step();
        raised.clear();
    }

    void Note(std::string what, float value = 0.0f) {
        raised.push_back({std::move(what), value, time().UnscaledTime()});
    }
    std::size_t Find(const std::string& what, std::size_t from = 0) const {
        for (std::size_t i = from; i < raised.size(); ++i)
            if (raised[i].what == what) return i;
        return raised.size();
    }
};

TEST_F(FeverFromRows, EveryRowStepsTheMeterUntilFeverStartsAndRunsItsTime) {
    Press();
    for (int i = 0; i < 60 * 10 && Find("end") == raised.size(); ++i) Step();
    const std::size_t start = Find("start");
    const std::size_t end = Find("end");
    ASSERT_LT(end, raised.size()) << "fever mode never ended";

    // Before fever mode: each row adds one step, shown straight after the row.
    int rows = 0;
    for (std::size_t i = 0; i < start; ++i) {
        if (raised[i].what != "row") continue;
        ++rows;
        ASSERT_LT(i + 1, start);
        EXPECT_EQ(raised[i + 1].what, "delta");
        EXPECT_FLOAT_EQ(raised[i + 1].value, std::min(1.0f, Reward * static_cast<float>(rows)));
    }
    EXPECT_EQ(rows, 4) << "four rows fill the meter";
    ASSERT_GE(start, 1u);
    EXPECT_EQ(raised[start - 1].what, "delta");
    EXPECT_EQ(raised[start - 1].value, 1.0f);

    // During fever mode the rows go on but the meter holds; the warning comes once, and
    // the meter is cleared right before the end.
    const std::size_t warning = Find("endDelta", start);
    ASSERT_LT(warning, end);
    EXPECT_FLOAT_EQ(raised[warning].value, E);
    EXPECT_EQ(Find("endDelta", warning + 1), raised.size());
    int rowsInFever = 0;
    for (std::size_t i = start + 1; i + 1 < end; ++i) {
        EXPECT_NE(raised[i].what, "delta") << "the meter moved during fever mode at " << i;
        rowsInFever += raised[i].what == "row";
    }
    EXPECT_GT(rowsInFever, 4);
    EXPECT_EQ(raised[end - 1].what, "delta");
    EXPECT_EQ(raised[end - 1].value, 0.0f);

    const double t0 = raised[start].at;
    EXPECT_NEAR(raised[warning].at - t0, D - E, 1.0 / 60 + 1e-4);
    EXPECT_NEAR(raised[end].at - t0, D, 1.0 / 60 + 1e-4);
    EXPECT_FALSE(g.fever->IsFeverOn());
}

}  // namespace
