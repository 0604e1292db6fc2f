// SPDX-License-Identifier: MIT
// The round fever gauge under the score, with its warning sign.
#include "app/screens/FeverGauge.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fever/CircularProgressBarController.h"
#include "game/fever/FeverManager.h"
#include "game/fever/WarningIconController.h"

namespace app {

FeverGauge BuildFeverGauge(engine::Scene& scene, engine::SceneObject& slot,
                           game::FeverManager& fever, const ScreenSettings& settings) {
    FeverGauge f;
    engine::SceneObject& root = MakeFullRect(scene, slot, "FeverGauge");
    f.root = &root;

    // The ring fills clockwise from the bottom as the meter grows; empty, it shows nothing.
    f.ring = &MakeImage(scene, root, "FeverRing", Centred({0.0f, 0.0f}, {180.0f, 180.0f}), "ring",
                        settings.barBackgroundColor);
    f.ring->SetEnabled(false);
    // White: the fever manager tints it with the fever colour while fever mode is on.
    f.fill = &MakeImage(scene, root, "FeverFill", Centred({0.0f, 0.0f}, {180.0f, 180.0f}), "ring",
                        glm::vec4(1.0f));
    f.fill->SetType(engine::ImageType::Filled);
    f.fill->SetFillMethod(engine::FillMethod::Radial360);
    f.fill->SetFillAmount(0.0f);

    engine::SceneObject& sign =
        MakeRect(scene, root, "FeverWarning", Centred({140.0f, 0.0f}, {90.0f, 160.0f}));
    f.warningSign = &sign.AddComponent<engine::Text>(settings.feverWarningText);
    f.warningSign->SetFontSize(150.0f);
    f.warningSign->SetColor(settings.feverWarningColor);
    f.warningSign->SetEnabled(false);

    f.progress = &root.AddComponent<game::CircularProgressBarController>();
    f.progress->_progressImage = f.fill;
    f.progress->_progressBg = f.ring;
    f.warning = &sign.AddComponent<game::WarningIconController>();
    f.warning->_warningIcon = f.warningSign;

    fever._circularProgressBarController = f.progress;
    fever._warningIconController = f.warning;
    root.SetActive(false);
    return f;
}

}  // namespace app
