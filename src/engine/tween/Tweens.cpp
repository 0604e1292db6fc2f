// SPDX-License-Identifier: MIT
// Property tweens built on the value tween.
#include "engine/tween/Tweens.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::Tweens {

namespace {

template <class T>
std::shared_ptr<ValueTween<T>> Aimed(Scene& scene, const SceneObject* target, typename ValueTween<T>::Getter get,
                                     typename ValueTween<T>::Setter set, const T& end, float duration) {
    auto tween = TweenSystem::Of(scene).To<T>(std::move(get), std::move(set), end, duration);
    tween->SetTarget(target);
    return tween;
}

}  // namespace

std::shared_ptr<FloatTween> Float(Scene& scene, FloatTween::Getter get, FloatTween::Setter set, float end,
                                  float duration) {
    return TweenSystem::Of(scene).To<float>(std::move(get), std::move(set), end, duration);
}

std::shared_ptr<Sequence> NewSequence(Scene& scene) { return TweenSystem::Of(scene).NewSequence(); }

std::shared_ptr<Vec3Tween> MoveLocal(Transform& t, const glm::vec3& end, float duration) {
    return Aimed<glm::vec3>(
        t.Object().GetScene(), &t.Object(), [&t] { return t.LocalPosition(); },
        [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration);
}

std::shared_ptr<Vec3Tween> Move(Transform& t, const glm::vec3& worldEnd, float duration) {
    return Aimed<glm::vec3>(
        t.Object().GetScene(), &t.Object(), [&t] { return t.Position(); },
        [&t](const glm::vec3& v) { t.SetPosition(v); }, worldEnd, duration);
}

namespace {

std::shared_ptr<FloatTween> MoveAxis(Transform& t, int axis, float end, float duration) {
    return Aimed<float>(
        t.Object().GetScene(), &t.Object(), [&t, axis] { return t.LocalPosition()[axis]; },
        [&t, axis](const float& v) {
            glm::vec3 p = t.LocalPosition();
            p[axis] = v;
            t.SetLocalPosition(p);
        },
        end, duration);
}

}  // namespace

std::shared_ptr<FloatTween> MoveLocalX(Transform& t, float endX, float duration) { return MoveAxis(t, 0, endX, duration); }
std::shared_ptr<FloatTween> MoveLocalY(Transform& t, float endY, float duration) { return MoveAxis(t, 1, endY, duration); }
std::shared_ptr<FloatTween> MoveLocalZ(Transform& t, float endZ, float duration) { return MoveAxis(t, 2, endZ, duration); }

std::shared_ptr<Vec3Tween> ScaleLocal(Transform& t, const glm::vec3& end, float duration) {
    return Aimed<glm::vec3>(
        t.Object().GetScene(), &t.Object(), [&t] { return t.LocalScale(); },
        [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end, duration);
}

std::shared_ptr<Vec3Tween> RotateLocal(Transform& t, const glm::vec3& endAngles, float duration) {
    auto tween = Aimed<glm::vec3>(
        t.Object().GetScene(), &t.Object(), [&t] { return t.LocalEulerAngles(); },
        [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); }, endAngles, duration);
    tween->SetShortestAngles();
    return tween;
}

std::shared_ptr<ColorTween> MaterialColor(Scene& scene, Material& material, const glm::vec4& end, float duration) {
    return Aimed<glm::vec4>(
        scene, nullptr, [&material] { return material.Color(); },
        [&material](const glm::vec4& c) { material.SetColor(c); }, end, duration);
}

std::shared_ptr<ColorTween> Background(Camera& camera, const glm::vec4& end, float duration) {
    return Aimed<glm::vec4>(
        camera.GetScene(), &camera.Object(), [&camera] { return camera.BackgroundColor(); },
        [&camera](const glm::vec4& c) { camera.SetBackgroundColor(c); }, end, duration);
}

std::shared_ptr<ColorTween> GraphicColor(Graphic& graphic, const glm::vec4& end, float duration) {
    return Aimed<glm::vec4>(
        graphic.GetScene(), &graphic.Object(), [&graphic] { return graphic.Color(); },
        [&graphic](const glm::vec4& c) { graphic.SetColor(c); }, end, duration);
}

std::shared_ptr<FloatTween> Fill(Image& image, float end, float duration) {
    return Aimed<float>(
        image.GetScene(), &image.Object(), [&image] { return image.FillAmount(); },
        [&image](const float& v) { image.SetFillAmount(v); }, end, duration);
}

}  // namespace engine::Tweens
