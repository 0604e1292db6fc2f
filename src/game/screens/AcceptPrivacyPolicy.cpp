// SPDX-License-Identifier: MIT
// The privacy notice shown at launch until the player accepts it once.
#include "game/screens/AcceptPrivacyPolicy.h"

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/common/IUrlOpener.h"
#include "game/services/AdsManager.h"

namespace game {

void AcceptPrivacyPolicy::Start() {
    const engine::Prefs* prefs = GetScene().GetPrefs();
    // A missing key reads as 0, so the notice stays up on a first launch, and also when the scene
    // has no preferences.
    if (prefs && prefs->GetInt(DontShowPPPopupKey, 0) == 1) Object().SetActive(false);
    // Both handlers capture this, so the component must still exist whenever either button raises
    // a click.
    _okButton->ClickEvent.Subscribe([this] { OnOkBtnClicked(); });
    _ppButton->ClickEvent.Subscribe([this] { OnPPButtonClicked(); });
}

void AcceptPrivacyPolicy::OnPPButtonClicked() {
    if (_urlOpener) _urlOpener->OpenUrl(_privacyPolicyLink);
}

void AcceptPrivacyPolicy::OnOkBtnClicked() {
    // Without preferences nothing is stored, yet consent is still passed on and the notice still
    // closes.
    if (engine::Prefs* prefs = GetScene().GetPrefs()) prefs->SetInt(DontShowPPPopupKey, 1);
    _adsManager->AcceptPrivacy();
    Object().SetActive(false);
}

}  // namespace game
