// SPDX-License-Identifier: MIT
// Block groups, wall colours and rotation waves of the current and the next level.
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/ThemeManager.h"
#include "support/SceneFixture.h"

namespace {

using game::Color32;
using game::ThemeManager;

// Checks how the theme component chooses a block group, a wall colour and a rotation wave for the
// level being played and for the one after it. Tests fill the groups, colours and ranges first,
// then call Begin() and Initialize(), which sets up both levels at once. OnLevelUp() then turns
// the next level into the current one and picks a new next. OnNextLevelBlocksCreationStarted()
// sits between the two and draws the wave for the rows about to be built. Picks are random, so
// tests either loop many times or narrow a range to one value.
class ThemeManagerTest : public testing_support::SceneFixture {
protected:
    // A fixed seed makes the random picks the same on each run, so the checks that every value
    // turns up cannot fail by chance now and then.
    ThemeManagerTest() { engine::Random::Seed(7); }

    // `count` inactive block group templates, each with a renderer using its own material.
    void MakeGroups(int count) {
        for (int i = 0; i < count; ++i) {
            auto material = std::make_unique<engine::Material>("group" + std::to_string(i), glm::vec4(0.5f));
            engine::SceneObject& group = scene.CreateObject("group" + std::to_string(i));
            engine::SceneObject& piece = scene.CreateObject("piece", &group);
            // The renderer is given a plain pointer while the fixture's list keeps ownership.
            // Moving the unique_ptr into that list below leaves the material at the same address,
            // so the pointer stays valid.
            piece.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, material.get());
            group.SetActive(false);
            theme._groups.push_back(&group);
            materials.push_back(std::move(material));
        }
    }

    ThemeManager& Theme() { return theme; }

    std::vector<std::unique_ptr<engine::Material>> materials;
    // The base class builds the scene first, so this initializer can already add the component to
    // it.
    ThemeManager& theme = scene.CreateObject("ThemeManager").AddComponent<ThemeManager>();
};

// With three different colours there are always two left to choose from when the last one is
// excluded.
const std::vector<Color32> kColors = {{255, 0, 0, 255}, {0, 128, 255, 255}, {20, 200, 40, 255}};

TEST_F(ThemeManagerTest, TheFirstLevelsShowTheGroupsInOrderThenNeverRepeatTheLastOne) {
    MakeGroups(3);
    theme._colors = kColors;
    Begin();
    theme.Initialize(0);
    EXPECT_EQ(theme.CurrentBlockGroupIndex(), 0);
    EXPECT_EQ(theme.NextBlockGroupIndex(), 1);
    EXPECT_EQ(theme.GetBlockGroup(true), theme._groups[0]);
    EXPECT_EQ(theme.GetCurrentBlockGroup(), theme._groups[0]);
    EXPECT_EQ(theme.GetBlockGroup(false), theme._groups[1]);
    EXPECT_EQ(theme.GetNextBlockGroup(), theme._groups[1]);
    // The argument is the index of the level that becomes next, not the one now played: after
    // Initialize(0) levels 0 and 1 are set up, so the first level-up passes 2.
    theme.OnLevelUp(2);
    EXPECT_EQ(theme.CurrentBlockGroupIndex(), 1);
    EXPECT_EQ(theme.NextBlockGroupIndex(), 2);

    std::set<int> seen;
    for (int level = 3; level < 60; ++level) {
        // Read before the level-up, because the group that was next must become the current one.
        const int current = theme.NextBlockGroupIndex();
        theme.OnLevelUp(level);
        EXPECT_EQ(theme.CurrentBlockGroupIndex(), current);
        EXPECT_NE(theme.NextBlockGroupIndex(), current);
        seen.insert(theme.NextBlockGroupIndex());
    }
    // Without this a picker that merely swapped between two groups would pass the checks in the
    // loop.
    EXPECT_EQ(seen.size(), 3u);

    // A restart past the first levels picks a group other than the one just played.
    for (int i = 0; i < 20; ++i) {
        const int before = theme.CurrentBlockGroupIndex();
        theme.Initialize(10);
        EXPECT_NE(theme.CurrentBlockGroupIndex(), before);
        EXPECT_NE(theme.NextBlockGroupIndex(), theme.CurrentBlockGroupIndex());
    }
}

// Here current and next are equal, the exception to the rule that neighbouring levels differ. One
// group with -1 as the fixed index gives 0; four groups with fixed index 2 give 2.
TEST_F(ThemeManagerTest, ASingleGroupOrAFixedIndexServesEveryLevel) {
    struct Case {
        int groups;
        int fixed;
        int expected;
    };
    for (const Case& c : {Case{1, -1, 0}, Case{4, 2, 2}}) {
        SCOPED_TRACE(c.groups);
        // Each case needs its own scene, since the groups and the fixed index have to be in place
        // before Begin().
        engine::Scene local;
        ThemeManager& t = local.CreateObject("ThemeManager").AddComponent<ThemeManager>();
        std::vector<std::unique_ptr<engine::Material>> own;
        for (int i = 0; i < c.groups; ++i) {
            engine::SceneObject& group = local.CreateObject("group");
            group.SetActive(false);
            t._groups.push_back(&group);
        }
        t._fixedBlockIndex = c.fixed;
        t._colors = kColors;
        local.Begin();
        for (int start : {0, 1, 5}) {
            t.Initialize(start);
            EXPECT_EQ(t.CurrentBlockGroupIndex(), c.expected);
            EXPECT_EQ(t.NextBlockGroupIndex(), c.expected);
            // Starting from 5, the levels set up are 5 and 6, so the level-ups run from 7 to 12.
            for (int level = start + 2; level < start + 8; ++level) {
                t.OnLevelUp(level);
                EXPECT_EQ(t.CurrentBlockGroupIndex(), c.expected);
                EXPECT_EQ(t.NextBlockGroupIndex(), c.expected);
            }
        }
    }
}

TEST_F(ThemeManagerTest, EachLevelHasItsOwnMaterialCopyAndConsecutiveLevelsDifferInColour) {
    MakeGroups(2);
    theme._colors = kColors;
    Begin();
    theme.Initialize(0);
    engine::Material* current = theme.GetMaterial(true);
    engine::Material* next = theme.GetMaterial(false);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(current, next);
    // Copies of the groups' materials, which stay as they were.
    EXPECT_EQ(current->Name(), "group0");
    EXPECT_EQ(next->Name(), "group1");
    EXPECT_NE(current, materials[0].get());
    EXPECT_EQ(materials[0]->Color(), glm::vec4(0.5f));

    // Exact float comparison works because both sides come from the same byte conversion.
    auto isListed = [](const glm::vec4& color) {
        for (const Color32& c : kColors)
            if (color == c.ToColor()) return true;
        return false;
    };
    EXPECT_TRUE(isListed(current->Color()));
    EXPECT_TRUE(isListed(next->Color()));
    EXPECT_NE(current->Color(), next->Color());

    for (int level = 2; level < 40; ++level) {
        engine::Material* previousNext = theme.GetMaterial(false);
        // A copy, not a reference, so that recolouring the same material during the level-up would
        // show as a difference.
        const glm::vec4 previousColor = previousNext->Color();
        theme.OnLevelUp(level);
        // The level now played keeps the material its walls were built with.
        EXPECT_EQ(theme.GetMaterial(true), previousNext);
        EXPECT_EQ(theme.GetMaterial(true)->Color(), previousColor);
        EXPECT_NE(theme.GetMaterial(false), previousNext);
        EXPECT_TRUE(isListed(theme.GetMaterial(false)->Color()));
        EXPECT_NE(theme.GetMaterial(false)->Color(), theme.GetMaterial(true)->Color());
    }
}

TEST_F(ThemeManagerTest, EightBitColoursAreDividedBy255) {
    MakeGroups(1);
    // 51 / 255 is 0.2 and 102 / 255 is 0.4. The two colours differ in red, which tells the loop
    // below which one it got.
    theme._colors = {{0, 51, 255, 102}, {255, 255, 255, 255}};
    Begin();
    std::set<float> greens;
    for (int i = 0; i < 20; ++i) {
        theme.Initialize(0);
        for (bool isCurrent : {true, false}) {
            const glm::vec4 c = theme.GetMaterial(isCurrent)->Color();
            if (c.r == 0.0f) EXPECT_EQ(c, glm::vec4(0.0f, 0.2f, 1.0f, 0.4f));
            else EXPECT_EQ(c, glm::vec4(1.0f));
            greens.insert(c.g);
        }
    }
    // Two greens, 0.2 and 1, prove that both branches above were checked.
    EXPECT_EQ(greens.size(), 2u);
}

TEST(Color32Test, FloatsGoToTheNearestByteAndOutOfRangeChannelsAreClamped) {
    struct Case {
        glm::vec4 in;
        Color32 out;
    };
    // Halves round up: 0.5 / 255 becomes 1 and 0.49 / 255 becomes 0, while 254.5 / 255 becomes 255
    // and 254.49 / 255 stays 254. The last row goes far outside 0 to 1 on both sides and must end
    // at 0 or 255 instead of wrapping.
    const Case cases[] = {
        {{0.0f, 0.2f, 1.0f, 0.4f}, {0, 51, 255, 102}},
        {{0.5f / 255.0f, 0.49f / 255.0f, 254.5f / 255.0f, 254.49f / 255.0f}, {1, 0, 255, 254}},
        {{-0.3f, 1.7f, -1e9f, 1e9f}, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(Color32::FromColor(c.in), c.out) << c.in.r << " " << c.in.g;
    // Every byte survives the trip to floats and back.
    for (int v = 0; v < 256; ++v) {
        // The counter is an int because a byte would wrap from 255 to 0 and the loop would not
        // end.
        const auto b = static_cast<std::uint8_t>(v);
        const Color32 c{b, b, b, b};
        EXPECT_EQ(Color32::FromColor(c.ToColor()), c) << v;
    }
}

// The only listed colour is also the group material's own and the one the current level uses. A
// search that redraws until it finds a different colour would loop forever, so the repeat has to
// be accepted.
TEST_F(ThemeManagerTest, AColourListWithNothingElseToOfferDoesNotHang) {
    MakeGroups(1);
    materials[0]->SetColor(glm::vec4(1.0f));
    theme._colors = {{255, 255, 255, 255}};
    Begin();
    theme.Initialize(0);
    theme.OnLevelUp(2);
    EXPECT_EQ(theme.GetMaterial(false)->Color(), glm::vec4(1.0f));
}

TEST_F(ThemeManagerTest, NoWaveWithoutChanceBeforeItsLevelOrOnAGroupThatMayNotRotate) {
    struct Case {
        const char* name;
        float probability;
        int startLevel;
        bool rotatable;
    };
    // Each case breaks one condition and meets the other two, so a wave here points to the
    // condition that was ignored. In the second, levels 10 and 11 are both below 50.
    const Case cases[] = {
        {"no chance", 0.0f, 0, true},
        {"level too low", 1.0f, 50, true},
        {"group may not rotate", 1.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        ThemeManager& t = local.CreateObject("ThemeManager").AddComponent<ThemeManager>();
        engine::SceneObject& group = local.CreateObject("group");
        group.SetActive(false);
        t._groups = {&group};
        if (c.rotatable) t._groupToRotate = {&group};
        t._colors = kColors;
        t._rotationProbability = c.probability;
        t._maxLevelToStartRotation = c.startLevel;
        t._minAngle = t._maxAngle = 30;
        t._minRowCountForRotation = t._maxRowCountForRotation = 6;
        local.Begin();
        for (int i = 0; i < 20; ++i) {
            t.Initialize(10);
            t.OnNextLevelBlocksCreationStarted(11);
            EXPECT_FALSE(t.ShouldRotate());
            // With angle 30 and period 6, rows 1, 2 and 17 would turn by about 26 degrees either
            // way if a wave were on. Rows 0 and 3 lie at its zero crossings and would hardly show
            // it.
            for (int row : {0, 1, 2, 3, 17})
                EXPECT_EQ(t.GetRotation(row, 3), glm::vec3(0.0f));
        }
    }
}

TEST_F(ThemeManagerTest, AWaveTurnsWallsAboutTheVerticalAxisAlongTheTrack) {
    MakeGroups(1);
    theme._groupToRotate = theme._groups;
    theme._colors = kColors;
    theme._rotationProbability = 1.0f;
    // Equal bounds leave a single value to draw, so the angles below can be worked out exactly.
    theme._minAngle = theme._maxAngle = 20;
    theme._minRowCountForRotation = theme._maxRowCountForRotation = 8;
    Begin();
    theme.Initialize(0);
    ASSERT_TRUE(theme.ShouldRotate());
    struct Case {
        int row;
        float angle;
    };
    // The angle is 20 × sin(2π × row / 8): row 2 is a quarter period and gives 20, row 6 gives
    // -20, row 1 gives 20 × sin 45° = 14.1421. Row 1002 is 125 whole periods plus 2, so it matches
    // row 2.
    for (const Case& c : {Case{0, 0}, Case{2, 20}, Case{4, 0}, Case{6, -20}, Case{8, 0}, Case{1, 14.1421f},
                          Case{1002, 20}}) {
        SCOPED_TRACE(c.row);
        const glm::vec3 r = theme.GetRotation(c.row, 5);
        EXPECT_EQ(r.x, 0.0f);
        EXPECT_NEAR(r.y, c.angle, 1e-3f);
        EXPECT_EQ(r.z, 0.0f);
        EXPECT_EQ(theme.GetRotation(c.row, 0), r);  // the column plays no part
    }
}

TEST_F(ThemeManagerTest, WaveAmplitudeAndPeriodIncludeBothEndsOfTheirRanges) {
    MakeGroups(1);
    theme._groupToRotate = theme._groups;
    theme._colors = kColors;
    theme._rotationProbability = 1.0f;
    theme._minAngle = 10;
    theme._maxAngle = 12;
    theme._minRowCountForRotation = 4;
    theme._maxRowCountForRotation = 5;
    Begin();
    std::set<float> angles;
    std::set<float> periods;
    for (int i = 0; i < 200; ++i) {
        theme.Initialize(3);
        ASSERT_TRUE(theme.ShouldRotate());
        angles.insert(theme.CurrentAngle());
        periods.insert(theme.CurrentRowCount());
    }
    // Comparing whole sets checks both ways: each end of the range turns up, and nothing outside
    // it or between whole numbers does.
    EXPECT_EQ(angles, (std::set<float>{10, 11, 12}));
    EXPECT_EQ(periods, (std::set<float>{4, 5}));
}

TEST_F(ThemeManagerTest, TheNextLevelsWaveIsDrawnWhenItsRowsStartAndSurvivesTheLevelUp) {
    MakeGroups(2);
    theme._groupToRotate = {theme._groups[1]};  // only the next level's group turns
    theme._colors = kColors;
    theme._rotationProbability = 1.0f;
    theme._minAngle = theme._maxAngle = 15;
    theme._minRowCountForRotation = theme._maxRowCountForRotation = 10;
    Begin();
    theme.Initialize(0);
    EXPECT_FALSE(theme.ShouldRotate());
    theme.OnNextLevelBlocksCreationStarted(1);
    ASSERT_TRUE(theme.ShouldRotate());
    // Row 52 is five periods of 10 plus 2, so the angle is 15 × sin 72°, about 14.27.
    EXPECT_NEAR(theme.GetRotation(52, 0).y, 15.0f * std::sin(2.0f * 52.0f * 3.14159265f / 10.0f), 1e-3f);
    // The level-up must not redraw or clear the wave, since it was drawn for the level that is now
    // current.
    theme.OnLevelUp(2);
    EXPECT_TRUE(theme.ShouldRotate());
    EXPECT_EQ(theme.CurrentBlockGroupIndex(), 1);
    // The group now next (group 0) may not rotate.
    theme.OnNextLevelBlocksCreationStarted(2);
    EXPECT_FALSE(theme.ShouldRotate());
}

}  // namespace
