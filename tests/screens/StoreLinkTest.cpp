// SPDX-License-Identifier: MIT
// The store link of the rating prompt carries the game's identifier as one encoded value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/IStoreRating.h"
#include "game/screens/AndroidPlatform.h"

namespace {

// Stands in for the store and keeps the links it is asked to open, so the test can compare the
// whole link built from each identifier.
struct RecordingStore final : game::IStoreRating {
    std::vector<std::string> links;
    void OpenRatingPage(std::string_view appLink) override { links.emplace_back(appLink); }
};

TEST(StoreLink, TheIdentifierIsEncodedSoThatItStaysOneQueryValue) {
    struct Case {
        std::string appId, link;
    };
    const Case cases[] = {
        {"com.example.brickroll", "market://details?id=com.example.brickroll"},
        {"com.x&launch=evil", "market://details?id=com.x%26launch%3Devil"},
        {"a b#c/../d", "market://details?id=a%20b%23c%2F..%2Fd"},
    };
    // In the second case "&" becomes %26 and "=" becomes %3D, so "launch" cannot turn into a
    // parameter of its own; dots stay as they are.
    for (const Case& c : cases) {
        RecordingStore store;
        game::AndroidPlatform platform(c.appId, &store, nullptr);
        platform.ShowRateUsPopup();
        ASSERT_EQ(store.links.size(), 1u);
        EXPECT_EQ(store.links[0], c.link);
    }
}

}  // namespace
