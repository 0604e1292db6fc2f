// SPDX-License-Identifier: MIT
// Look, texts and widget makers shared by the game's screens.
#include "app/screens/ScreenWidgets.h"

#include "app/screens/SafeArea.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/AnimatingButton.h"
#include "game/screens/AnimatingToggle.h"
#include "game/screens/ButtonAnimation.h"
#include "game/screens/ToggleButtonAnimation.h"
#include "game/screens/ToggleButtonSpriteChanger.h"

namespace app {

// Builds the widgets the screens are put together from. Two base makers create a scene object
// under a parent and give it a rectangle, either placed at one point or stretched over the parent;
// the other makers add a picture, a text or a control to such an object and return the part a
// caller goes on to use. Buttons and toggles also get an animation component that points back at
// the control. Nothing is kept here between calls, and no press handler is bound, so that is left
// to the caller.
Place Centred(glm::vec2 position, glm::vec2 size) {
    return Place{{0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// With anchor and pivot {0.5, 1} and position {0, -40}, the widget's top edge sits 40 units below
// the parent's top, centred across.
engine::SceneObject& MakeRect(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                              const Place& place) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta below is the widget's whole size.
    // ScreenLayout tests for equal anchors to tell a placed card from one covering its parent.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return o;
}

engine::SceneObject& MakeFullRect(engine::Scene& scene, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners tie the size to the parent's, so the zero delta below means
    // exactly as large as the parent, also after the parent is resized.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return o;
}

// ScreenLayout gathers the SafeArea components under its canvas once, in its Start, and refits
// those when the screen changes; an area made after that is not in its list.
engine::SceneObject& MakeSafeArea(engine::Scene& scene, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = MakeFullRect(scene, parent, name);
    o.AddComponent<SafeArea>();
    return o;
}

engine::Image& MakeImage(engine::Scene& scene, engine::SceneObject& parent, const char* name, const Place& place,
                         const std::string& sprite, const glm::vec4& color, bool catchesTouches) {
    auto& image = MakeRect(scene, parent, name, place).AddComponent<engine::Image>(sprite);
    image.SetColor(color);
    image.SetCatchesTouches(catchesTouches);
    return image;
}

engine::Image& MakeBackdrop(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                            const glm::vec4& color) {
    // Touch catching is not set here, unlike in MakeImage: stopping touches rests on the image's
    // own default.
    auto& image = MakeFullRect(scene, parent, name).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& MakeText(engine::Scene& scene, engine::SceneObject& parent, const char* name, const Place& place,
                       const std::string& text, float fontSize, const glm::vec4& color) {
    auto& label = MakeRect(scene, parent, name, place).AddComponent<engine::Text>(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

game::AnimatingButton& MakeButton(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                  const Place& place, const std::string& label, float fontSize,
                                  const glm::vec4& color, const glm::vec4& labelColor,
                                  const ScreenSettings& settings) {
    engine::SceneObject& o = MakeRect(scene, parent, name, place);
    o.AddComponent<engine::Image>("rounded").SetColor(color);
    auto& button = o.AddComponent<game::AnimatingButton>();
    auto& animation = o.AddComponent<game::ButtonAnimation>();
    // The button and its animation sit on the same object; this pointer is what links them.
    animation._button = &button;
    // At the default 0.92, a button 500 units wide is drawn 460 wide while held.
    animation.newScale = settings.pressScale;
    animation.newOffsetX = settings.pressOffsetX;
    // The label is a child, so it jumps with the button.
    engine::SceneObject& text = MakeFullRect(scene, o, "Label");
    // The label has no size of its own; its rectangle follows the button's.
    auto& t = text.AddComponent<engine::Text>(label);
    t.SetFontSize(fontSize);
    t.SetColor(labelColor);
    return button;
}

game::AnimatingButton& MakePictureButton(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                         const Place& place, const std::string& picture,
                                         const ScreenSettings& settings) {
    engine::SceneObject& o = MakeRect(scene, parent, name, place);
    // The picture is tinted with the text colour, so icons match the texts.
    o.AddComponent<engine::Image>(picture).SetColor(settings.textColor);
    auto& button = o.AddComponent<game::AnimatingButton>();
    auto& animation = o.AddComponent<game::ButtonAnimation>();
    animation._button = &button;
    animation.newScale = settings.pressScale;
    animation.newOffsetX = settings.pressOffsetX;
    return button;
}

game::AnimatingToggle& MakePictureToggle(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                         const Place& place, const std::string& onPicture,
                                         const std::string& offPicture, const ScreenSettings& settings) {
    engine::SceneObject& o = MakeRect(scene, parent, name, place);
    // The reference is kept because the sprite changer below needs this image as its target.
    auto& picture = o.AddComponent<engine::Image>(onPicture);
    picture.SetColor(settings.textColor);
    auto& toggle = o.AddComponent<game::AnimatingToggle>();
    auto& animation = o.AddComponent<game::ToggleButtonAnimation>();
    animation._toggleButton = &toggle;
    animation._newScale = settings.pressScale;
    animation._newOffsetX = settings.pressOffsetX;
    auto& changer = o.AddComponent<game::ToggleButtonSpriteChanger>();
    // The changer and the animation both follow the same toggle, so picture and movement belong to
    // one control.
    changer._toggleButton = &toggle;
    changer._target = &picture;
    changer._onState = onPicture;
    changer._offState = offPicture;
    return toggle;
}

}  // namespace app
