// SPDX-License-Identifier: MIT
// The main camera is looked up once, kept, and let go of when its scene goes away.
#include <memory>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "game/common/CameraProvider.h"

namespace {

using game::CameraProvider;

TEST(CameraProviderTest, TheFirstCameraFoundIsKeptUntilItsSceneIsGone) {
    {
        engine::Scene scene;
        EXPECT_EQ(CameraProvider::mainCamera(scene), nullptr);  // nothing to take yet
        engine::SceneObject& view = scene.CreateObject("Main Camera");
        view.SetTag("MainCamera");
        auto& main = view.AddComponent<engine::Camera>();
        scene.Begin();
        EXPECT_EQ(CameraProvider::mainCamera(scene), &main);

        // Never looked up again, even when another camera would now be chosen.
        main.SetEnabled(false);
        engine::SceneObject& other = scene.CreateObject("Other");
        other.SetTag("MainCamera");
        other.AddComponent<engine::Camera>();
        EXPECT_EQ(CameraProvider::mainCamera(scene), &main);
    }
    // A later scene takes its own camera instead of the freed one.
    auto scene = std::make_unique<engine::Scene>();
    engine::SceneObject& view = scene->CreateObject("Main Camera");
    auto& camera = view.AddComponent<engine::Camera>();
    scene->Begin();
    EXPECT_EQ(CameraProvider::mainCamera(*scene), &camera);
    scene.reset();
}

}  // namespace
