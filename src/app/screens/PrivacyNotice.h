// SPDX-License-Identifier: MIT
// The privacy notice shown at launch until the player accepts it.
#pragma once

#include "app/screens/ScreenWidgets.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class AcceptPrivacyPolicy;
class AdsManager;
class AnimatingButton;
class IUrlOpener;
}  // namespace game

namespace app {

// What BuildPrivacyNotice made.
struct PrivacyNotice {
    // "PrivacyNotice": shown at launch; hides itself at its first frame once accepted.
    engine::SceneObject* root = nullptr;
    game::AcceptPrivacyPolicy* acceptance = nullptr;
    // "PrivacyOkButton" and "PrivacyPolicyButton".
    game::AnimatingButton* okButton = nullptr;
    game::AnimatingButton* policyButton = nullptr;
};

// Builds the privacy notice over everything below it: a short text, a button that opens
// the policy (settings.privacyPolicyLink) in the browser, and OK, which hands the consent
// to the ad service and closes the notice for good.
// Note: build it after the start screen, so that it lies on top of it.
PrivacyNotice BuildPrivacyNotice(engine::Scene& scene, engine::SceneObject& canvas, game::AdsManager& adsManager,
                                 game::IUrlOpener* urlOpener, const ScreenSettings& settings = {});

}  // namespace app
