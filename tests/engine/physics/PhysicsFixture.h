// SPDX-License-Identifier: MIT
// Scenario fixture for physics tests: a scene with a physics world, one fixed step a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace physics_test {

// Writes every trigger message it hears as "listener Enter other" into a shared list.
class TriggerLog : public engine::Component {
public:
    explicit TriggerLog(std::vector<std::string>& out) : _out(&out) {}
    void OnTriggerEnter(engine::Collider& other) override { Add("Enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Add("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("Exit", other); }

private:
    void Add(const char* what, engine::Collider& other) {
        _out->push_back(Object().Name() + " " + what + " " + other.Object().Name());
    }
    std::vector<std::string>* _out;
};

// How a test piece takes part in physics.
enum class Kind { Static, Kinematic, Dynamic };

class PhysicsFixture : public testing_support::SceneFixture {
protected:
    // One fixed step per headless frame.
    static constexpr float kStep = 1.0f / 60.0f;

    PhysicsFixture() : world(scene.AddSystem(std::make_unique<engine::PhysicsWorld>())) {
        time().SetFixedDeltaTime(kStep);
    }

    // A box of `size` at `position`; static ones have no body.
    engine::SceneObject& MakeBox(const std::string& name, const glm::vec3& position, Kind kind,
                                 const glm::vec3& size = glm::vec3(1.0f),
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>(size);
        AddBody(o, kind);
        return o;
    }

    engine::SceneObject& MakeSphere(const std::string& name, const glm::vec3& position, Kind kind,
                                    float radius, bool trigger = false) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::SphereCollider>(radius).SetTrigger(trigger);
        AddBody(o, kind);
        return o;
    }

    static void AddBody(engine::SceneObject& o, Kind kind) {
        switch (kind) {
            case Kind::Static:
                break;
            case Kind::Kinematic:
                o.AddComponent<engine::Rigidbody>().SetKinematic(true);
                break;
            case Kind::Dynamic:
                o.AddComponent<engine::Rigidbody>();
                break;
        }
    }

    // Names of the colliders' objects a sphere query finds.
    std::vector<std::string> Overlapping(const glm::vec3& center, float radius) {
        std::vector<std::string> names;
        for (engine::Collider* c : world.OverlapSphere(center, radius))
            names.push_back(c->Object().Name());
        return names;
    }

    engine::PhysicsWorld& world;
};

}  // namespace physics_test
