// SPDX-License-Identifier: MIT
// The privacy notice shown at launch until the player accepts it.
#include "app/screens/PrivacyNotice.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/AcceptPrivacyPolicy.h"
#include "game/screens/AnimatingButton.h"

namespace app {

// Builds the notice as a card over a dark backdrop and puts an AcceptPrivacyPolicy component on
// its root. No click is bound here: the component receives both buttons, the ad manager, the link
// and the URL opener as plain fields. The ad manager and the opener are not owned, so they must
// outlive the notice.
PrivacyNotice BuildPrivacyNotice(engine::Scene& scene, engine::SceneObject& canvas, game::AdsManager& adsManager,
                                 game::IUrlOpener* urlOpener, const ScreenSettings& settings) {
    PrivacyNotice n;
    engine::SceneObject& root = MakeFullRect(scene, canvas, "PrivacyNotice");
    n.root = &root;
    // Keeps the start button under it out of reach until the notice is answered.
    MakeBackdrop(scene, root, "Backdrop", glm::vec4(0.0f, 0.0f, 0.0f, 0.70f));
    engine::SceneObject& card = MakeImage(scene, root, "Card", Centred({0.0f, 0.0f}, {940.0f, 1040.0f}), "rounded",
                                          settings.cardColor, true)
                                    .Object();
    MakeText(scene, card, "Title", Centred({0.0f, 400.0f}, {900.0f, 120.0f}), settings.privacyTitle, 86.0f,
             settings.textColor);
    MakeText(scene, card, "Body", Centred({0.0f, 110.0f}, {900.0f, 400.0f}), settings.privacyBody, 42.0f,
             settings.textColor);
    // The column is tight: the body text ends at -90, this button covers -135 to -265, and OK
    // covers -295 to -465 on a card that ends at -520.
    n.policyButton = &MakeButton(scene, card, "PrivacyPolicyButton", Centred({0.0f, -200.0f}, {620.0f, 130.0f}),
                                 settings.privacyPolicyLabel, 52.0f, settings.secondaryColor, settings.textColor,
                                 settings);
    n.okButton = &MakeButton(scene, card, "PrivacyOkButton", Centred({0.0f, -380.0f}, {620.0f, 170.0f}),
                             settings.privacyOkLabel, 84.0f, settings.accentColor, settings.darkTextColor, settings);
    n.okButton->SetMainControl(true);

    auto& acceptance = root.AddComponent<game::AcceptPrivacyPolicy>();
    acceptance._okButton = n.okButton;
    acceptance._ppButton = n.policyButton;
    acceptance._adsManager = &adsManager;
    acceptance._privacyPolicyLink = settings.privacyPolicyLink;
    // Passed on as given, so a null opener reaches the component as null.
    acceptance._urlOpener = urlOpener;
    n.acceptance = &acceptance;
    // The root is left active, since the notice has to be up at launch.
    return n;
}

}  // namespace app
