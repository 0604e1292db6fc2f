// SPDX-License-Identifier: MIT
// The two-level map: indexing adds missing outer keys, the pair lookup adds nothing.
#include <string>

#include <gtest/gtest.h>

#include "game/level/MultiKeyDictionary.h"

namespace {

TEST(MultiKeyDictionaryTest, IndexingCreatesTheInnerMapAndContainsKeyNeedsBothKeys) {
    game::MultiKeyDictionary<std::string, int, float> map;
    EXPECT_FALSE(map.ContainsKey("a", 1));
    EXPECT_TRUE(map.empty());  // the lookup added nothing

    map["a"][1] = 2.5f;
    EXPECT_TRUE(map.ContainsKey("a", 1));
    EXPECT_FALSE(map.ContainsKey("a", 2));
    EXPECT_FALSE(map.ContainsKey("b", 1));
    EXPECT_FLOAT_EQ(map["a"][1], 2.5f);

    auto& inner = map["b"];  // a missing outer key gets an empty inner map
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(map.size(), 2u);
    EXPECT_FALSE(map.ContainsKey("b", 1));
}

}  // namespace
