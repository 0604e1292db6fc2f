// SPDX-License-Identifier: MIT
// The privacy notice shown at launch until the player accepts it once.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace game {

class AdsManager;
class IUrlOpener;

// Sits on the notice's own object. OK stores the acceptance, hands the player's consent
// to the ad service and closes the notice for good; the policy button opens the policy in
// the browser and leaves the notice on screen.
// Note: the consent reaches the ad service only at that tap; later launches, which skip
// the notice, do not send it again.
class AcceptPrivacyPolicy : public engine::Component {
public:
    // Preferences key: 1 once the privacy notice was accepted.
    static constexpr std::string_view DontShowPPPopupKey = "DontShowPPPopup";
    // The notice's two buttons (set by the scene).
    engine::Button* _okButton = nullptr;
    engine::Button* _ppButton = nullptr;
    // The ad service that receives the consent (set by the scene).
    AdsManager* _adsManager = nullptr;
    // Web address of the privacy policy.
    std::string _privacyPolicyLink;
    // The system's browser (set by the program; without it no link opens).
    IUrlOpener* _urlOpener = nullptr;

    // Hides the notice if it was accepted before, and binds its buttons.
    void Start() override;

    // Opens the privacy policy in the browser.
    void OnPPButtonClicked();

private:
    void OnOkBtnClicked();
};

}  // namespace game
