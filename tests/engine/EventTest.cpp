// SPDX-License-Identifier: MIT
// Multicast events: order, snapshot while raising, unsubscribing by handle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Event.h"

namespace {

// Listeners write what they hear into a local list that is compared after the raises. They run in
// subscription order, and a raise calls those present when it began, so a change made by a
// listener counts from the next raise.
TEST(Event, CallsSubscribersInOrderWithTheArgument) {
    engine::Event<float> progress;
    std::vector<std::string> calls;
    progress.Subscribe([&](float p) { calls.push_back("a" + std::to_string(int(p * 10))); });
    progress.Subscribe([&](float p) { calls.push_back("b" + std::to_string(int(p * 10))); });
    progress.Invoke(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b5"}));
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    engine::Event<> e;
    e.Invoke();
    // This event handed out no handles, so an unknown one must be ignored.
    e.Unsubscribe(42);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, ListenerLeavingDuringARaiseIsStillCalledThenGone) {
    engine::Event<> e;
    std::vector<std::string> calls;
    // Declared first because the first listener captures it by reference, before the handle
    // exists.
    engine::Connection second = 0;
    e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Invoke();
    e.Invoke();
    // The second raise unsubscribes the same handle again, which must do nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(Event, ListenerJoiningDuringARaiseWaitsForTheNextRaise) {
    engine::Event<> e;
    std::vector<std::string> calls;
    // Without this flag each raise would add another guest.
    bool joined = false;
    e.Subscribe([&] {
        calls.push_back("host");
        if (!joined) {
            joined = true;
            e.Subscribe([&] { calls.push_back("guest"); });
        }
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"host", "host", "guest"}));
}

TEST(Event, ListenerRemovingItselfAndRaisingAgainInsideIsSafe) {
    engine::Event<int> e;
    std::vector<int> seen;
    engine::Connection self = 0;
    self = e.Subscribe([&](int depth) {
        seen.push_back(depth);
        // The running listener removes itself, yet its captures must outlive the call, since the
        // next line still uses e.
        e.Unsubscribe(self);
        if (depth == 0) e.Invoke(1);  // nobody left to hear this one
    });
    e.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

}  // namespace
