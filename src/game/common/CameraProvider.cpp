// SPDX-License-Identifier: MIT
// The scene's main camera, looked up once and kept.
#include "game/common/CameraProvider.h"

#include <memory>

#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

engine::Camera* keptCamera = nullptr;

// Rides on the kept camera's object; when that object is freed (with its scene, most
// often), the provider lets go of the camera instead of keeping a dangling pointer.
class KeptCameraGuard : public engine::Component {
public:
    KeptCameraGuard() = default;
    KeptCameraGuard(const KeptCameraGuard& other) : Component(other) {}
    ~KeptCameraGuard() override {
        if (_owner && keptCamera == _owner) keptCamera = nullptr;
    }
    void Watch(engine::Camera* camera) { _owner = camera; }
    // A copy of the camera's object is not the kept camera; its guard watches nothing.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<KeptCameraGuard>(); }

private:
    engine::Camera* _owner = nullptr;
};

}  // namespace

engine::Camera* CameraProvider::mainCamera(const engine::Scene& scene) {
    if (keptCamera) return keptCamera;
    keptCamera = engine::Camera::Main(scene);
    if (keptCamera) keptCamera->Object().AddComponent<KeptCameraGuard>().Watch(keptCamera);
    return keptCamera;
}

}  // namespace game
