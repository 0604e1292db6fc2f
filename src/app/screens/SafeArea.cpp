// SPDX-License-Identifier: MIT
// Fitting a widget to the screen's safe area.
#include "app/screens/SafeArea.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

void SafeArea::Fit() {
    auto* rect = Object().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::RectTransform::CanvasOf(Object());
    if (!rect || !canvas) return;
    // Insets in canvas units: left, top, right, bottom.
    const glm::vec4 in = GetScene().GetInput().SafeInsets() / canvas->ScaleFactor();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({-(in.x + in.z), -(in.y + in.w)});
    rect->SetAnchoredPosition({0.5f * (in.x - in.z), 0.5f * (in.w - in.y)});
}

}  // namespace app
