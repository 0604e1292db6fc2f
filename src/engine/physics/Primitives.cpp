// SPDX-License-Identifier: MIT
// Primitive objects: the sphere, drawn and solid.
#include "engine/physics/Primitives.h"

#include <utility>

#include "engine/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

SceneObject& Primitives::CreateSphere(Scene& scene, std::string name, SceneObject* parent) {
    SceneObject& sphere = scene.CreateObject(std::move(name), parent);
    sphere.AddComponent<MeshRenderer>(MeshKind::Sphere);
    sphere.AddComponent<SphereCollider>(0.5f);  // the mesh's diameter is 1
    return sphere;
}

}  // namespace engine
