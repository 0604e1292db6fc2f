// SPDX-License-Identifier: MIT
// Setting chosen axes of a local position keeps the others.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "game/common/ExtensionMethods/TransformExtensionMethods.h"

namespace {

using game::TransformExtensionMethods;

// Runs a table of setter calls, each on a fresh child that starts at local position (1, 2, 3), and
// compares the whole vector, so an axis that should have stayed put is caught if it moves. The
// children hang under one parent moved to (100, 100, 100), which keeps local and world positions
// apart.
TEST(TransformExtensionMethodsTest, EachHelperChangesOnlyItsAxes) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain pointer, so a case can use only its
        // argument and constants.
        void (*apply)(engine::SceneObject&);
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"x", [](engine::SceneObject& o) { TransformExtensionMethods::SetLocalX(o, 9); }, {9, 2, 3}},
        {"y", [](engine::SceneObject& o) { TransformExtensionMethods::SetLocalY(o, 9); }, {1, 9, 3}},
        {"z", [](engine::SceneObject& o) { TransformExtensionMethods::SetLocalZ(o, 9); }, {1, 2, 9}},
        {"xz", [](engine::SceneObject& o) { TransformExtensionMethods::SetLocalXZ(o, 8, 9); }, {8, 2, 9}},
        {"all", [](engine::SceneObject& o) { TransformExtensionMethods::SetLocal(o, 7, 8, 9); }, {7, 8, 9}},
        {"x via transform",
         [](engine::SceneObject& o) { TransformExtensionMethods::SetLocalX(o.GetTransform(), -4); },
         {-4, 2, 3}},
    };
    engine::Scene scene;
    engine::SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({100, 100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& object = scene.CreateObject(c.name, &parent);
        object.GetTransform().SetLocalPosition({1, 2, 3});
        c.apply(object);
        // Local, not world: the parent's offset plays no part.
        EXPECT_EQ(object.GetTransform().LocalPosition(), c.expected);
        // The parent is only moved, so its offset simply adds: xz gives (108, 102, 109).
        EXPECT_EQ(object.GetTransform().Position(), c.expected + glm::vec3(100, 100, 100));
    }
}

}  // namespace
