// A fresh runtime with its physics world per test, on the physics fixture data (a truck prefab,
// a truck with a trailer, flat ground), a probe that records every trigger and collision
// callback it receives, and helpers to place things and drive the real frame loop.
#pragma once
#include "platform/Platform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/Trailer.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct ProbeEvent {
    std::string kind; // "enter", "stay", "exit", "collision"
    std::string self, other, otherTag;
    uint64_t step = 0;
    Collision collision;
};

class PhysicsProbe : public Component {
public:
    static std::vector<ProbeEvent>& log();
    // Runs after each record, for callbacks that change the world.
    std::function<void(PhysicsProbe&, const ProbeEvent&)> hook;
    // Events of one kind received by the object named self, optionally from others tagged tag.
    static int count(const std::string& kind, const std::string& self, const std::string& tag = "");
    // The same, counting only callbacks naming the object called other.
    static int countFrom(const std::string& kind, const std::string& self, const std::string& other);

protected:
    void onTriggerEnter(SceneObject& o) override { record("enter", o, {}); }
    void onTriggerStay(SceneObject& o) override { record("stay", o, {}); }
    void onTriggerExit(SceneObject& o) override { record("exit", o, {}); }
    void onCollision(const Collision& c) override { record("collision", *c.other, c); }

private:
    void record(const char* kind, SceneObject& other, const Collision& c);
};

class PhysicsTest : public RuntimeFixture {
public:
    static constexpr double kDt = kFrame;

    void SetUp() override;

    void loadScene(const std::string& name);
    SceneObject& spawn(const std::string& prefab, glm::vec3 position, float yawDegrees = 0.0f);
    // A box collider on a new object; a trigger if asked, with a probe on it.
    SceneObject& addBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                        Ref<SceneObject> parent = {});
    void runSeconds(double seconds, double dt = kDt, const std::function<void()>& eachFrame = {});
    PhysicsWorld& world() { return *world_; }

private:
    PhysicsWorld* world_ = nullptr;
};

// Rounded like the game's readouts, halves to even.
inline long roundedKmh(const VehicleController& v) {
    return std::lrint(v.speed);
}
