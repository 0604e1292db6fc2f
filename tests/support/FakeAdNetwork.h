// SPDX-License-Identifier: MIT
// An ad network for tests: records the calls and is told by the test when a video is ready.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/common/IAdNetwork.h"

namespace testing_support {

// Answers readiness from `ready` and remembers every call, in order. It sends no events:
// a test delivers them the way the network does, with Scene::PostMessage.
class FakeAdNetwork : public game::IAdNetwork {
public:
    void SetSdkKey(std::string_view key) override {
        this->key = std::string(key);
        calls.push_back("key");
    }
    void Initialise() override { calls.push_back("initialise"); }
    void SetEventListener(std::string_view objectName) override { calls.push_back("listener " + std::string(objectName)); }
    void LoadRewardedVideo() override {
        ++loads;
        calls.push_back("load");
    }
    bool IsRewardedVideoReady() const override { return ready; }
    void ShowRewardedVideo() override {
        ++shows;
        ready = false;
        calls.push_back("show");
    }
    void SetUserConsent(std::string_view consent) override { calls.push_back("consent " + std::string(consent)); }
    void SetIsAgeRestrictedUser(std::string_view restricted) override {
        calls.push_back("age-restricted " + std::string(restricted));
    }

    bool ready = false;
    int loads = 0;
    int shows = 0;
    std::string key;
    std::vector<std::string> calls;
};

}  // namespace testing_support
