// SPDX-License-Identifier: MIT
// Over many random levels, every hazard placement keeps the safe path passable.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Random.h"
#include "MovingObstacleFixture.h"

namespace {

using hazards_test::Placed;

// One placement read back from the hazards: a single mover, an across group or a bar.
struct Placement {
    enum class Kind { Single, Across, Rotating };
    Kind kind;
    int firstRow;
    int movers;  // across groups: N + 1
    float x;
};

std::vector<Placement> Placements(const std::vector<Placed>& hazards) {
    std::vector<Placement> out;
    for (std::size_t i = 0; i < hazards.size(); ++i) {
        const Placed& h = hazards[i];
        if (h.tag == "RotatingObstacle") {
            out.push_back({Placement::Kind::Rotating, h.row, 1, h.position.x});
        } else if (h.scale.x == 1.0f) {
            out.push_back({Placement::Kind::Single, h.row, 1, h.position.x});
        } else {
            // Group movers are half size and on consecutive rows; two groups never touch.
            Placement group{Placement::Kind::Across, h.row, 1, h.position.x};
            while (i + 1 < hazards.size() && hazards[i + 1].scale.x != 1.0f && hazards[i + 1].tag == h.tag &&
                   hazards[i + 1].row == hazards[i].row + 1) {
                ++i;
                ++group.movers;
            }
            out.push_back(group);
        }
    }
    return out;
}

// A safe path of random stretches (1 to 9 rows), each on a lane other than the last.
std::vector<int> RandomPath(int rows) {
    std::vector<int> path;
    int lane = engine::Random::Range(0, 8);
    while (static_cast<int>(path.size()) < rows) {
        const int length = engine::Random::Range(1, 10);
        for (int i = 0; i < length && static_cast<int>(path.size()) < rows; ++i) path.push_back(lane);
        int next = engine::Random::Range(0, 8);
        while (next == lane) next = engine::Random::Range(0, 8);
        lane = next;
    }
    return path;
}

bool NearTurn(const std::vector<int>& path, int row) {
    for (int r = std::max(row - 1, 0); r < row + 2 && r + 1 < static_cast<int>(path.size()); ++r)
        if (path[static_cast<std::size_t>(r)] != path[static_cast<std::size_t>(r + 1)]) return true;
    return false;
}

class MovingObstaclePlacementRulesTest : public hazards_test::MovingObstacleFixture {};

TEST_F(MovingObstaclePlacementRulesTest, RulesHoldOverManyRandomLevels) {
    configure = [base = configure](game::MovingObstacleCreator& c) {
        base(c);
        c._minLevelToChangeRandomPatternsEase = 3;
        c._minLevelToShowAcrossObstacles = 2;
        c._minLevelToShowRotatingObstacles = 4;
        c._maxLevelToIncreassAcrossMovingCount = 5;
    };
    Build(0);
    int kinds[3] = {0, 0, 0};
    int startIndex = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        engine::Random::Seed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A level index between 0 and 12, reached by winning (the index only grows).
        if (seed % 33 == 0) levels->RegisterLevelWin();
        const int levelIndex = levels->CurrentLevelIndex();
        creator->_acrossTypeProbability = engine::Random::Range(0.0f, 0.6f);
        creator->_rotatingTypeProbability = engine::Random::Range(0.0f, 1.0f - creator->_acrossTypeProbability);

        // Levels a row or two longer or shorter than their path, as truncated stretches give.
        const int pathRows = engine::Random::Range(5, 120);
        const std::vector<int> path = RandomPath(pathRows);
        const int rowCount = pathRows + engine::Random::Range(-2, 3);
        const int budget = engine::Random::Range(0, rowCount / 2 + 2);

        creator->ClearMovingObsticles();
        creator->CreateMovingHazards(rowCount, startIndex, budget, path);
        const std::vector<Placement> placements = Placements(Hazards(startIndex));

        ASSERT_LE(static_cast<int>(placements.size()), std::max(budget, 0));
        int earliest = 0;  // first row the next placement may use
        for (const Placement& p : placements) {
            const int r = p.firstRow;
            ASSERT_GE(r, earliest);
            ASSERT_LT(r, rowCount);
            // No start next to a turn, apart from the path's last two rows.
            if (r < pathRows - 2) {
                ASSERT_FALSE(NearTurn(path, r)) << "row " << r;
            }
            switch (p.kind) {
                case Placement::Kind::Single:
                    ASSERT_EQ(std::abs(p.x), 3.5f);
                    earliest = r + 2;
                    break;
                case Placement::Kind::Across: {
                    ASSERT_GE(levelIndex, 2);
                    const int n = p.movers - 1;
                    const int maxN = levelIndex > 5 ? 2 + std::min(5, levelIndex - 5) : 2;
                    ASSERT_GE(n, 1);
                    ASSERT_LE(n, maxN);
                    // On one straight stretch that goes on a row past the group.
                    ASSERT_LT(r + n + 2, pathRows);
                    for (int row = r; row <= r + n + 1; ++row)
                        ASSERT_EQ(path[static_cast<std::size_t>(row)], path[static_cast<std::size_t>(r)]) << row;
                    // Never on an outer lane, where the movers rest.
                    ASSERT_NE(path[static_cast<std::size_t>(r)], 0);
                    ASSERT_NE(path[static_cast<std::size_t>(r)], 7);
                    earliest = r + 2 * n + 2;
                    break;
                }
                case Placement::Kind::Rotating: {
                    ASSERT_GE(levelIndex, 4);
                    const int column = static_cast<int>(std::lround(p.x + 3.5f));
                    ASSERT_GE(column, 0);
                    ASSERT_LT(column, 8);
                    const std::size_t laneRow = std::min(static_cast<std::size_t>(r), path.size() - 1);
                    ASSERT_NE(column, path[laneRow]) << "bar in the safe lane of row " << r;
                    ASSERT_EQ(std::abs(column - path[laneRow]), 1) << "bar not next to the safe lane of row " << r;
                    earliest = r + 4;
                    break;
                }
            }
            ++kinds[static_cast<int>(p.kind)];
        }
        startIndex += rowCount + 1;
    }
    // Every kind was tried.
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);
}

}  // namespace
