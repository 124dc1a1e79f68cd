// The wheels a player sees: each tyre model rolls with its wheel's travel and the front ones turn
// the way the truck actually turns, so the picture never contradicts the physics.
#include "DriveHelpers.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/support/SceneLookup.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {

// The tyre's turn in the truck's own frame.
glm::quat relativeTurn(const Runtime& rt, SceneObject& truck, const char* wheel) {
    SceneObject& tyre = objectAt(rt, truck.path() + "/" + wheel + "/Tyre");
    return glm::inverse(truck.rotation()) * tyre.rotation();
}

// How far a tyre that does not steer has spun about its axle (the truck's x axis), -pi..pi: a point
// at the top of the rim moves forward (+z) as the truck rolls forward.
float spinAngle(const Runtime& rt, SceneObject& truck, const char* wheel) {
    const glm::vec3 rim = relativeTurn(rt, truck, wheel) * glm::vec3(0, 1, 0);
    return std::atan2(rim.z, rim.y);
}

class WheelModelTest : public PhysicsTest {};

} // namespace

TEST_F(WheelModelTest, TyresRollWithTheDistanceDriven) {
    loadScene("flat_ground");
    SceneObject& truck = spawn("TestTruck", {0, 0.55f, 0});
    VehicleController& v = *truck.get<VehicleController>();
    runSeconds(2.0);
    v.gasInput = 1.0f;
    runUntil([&] { return v.speed >= 15.0f; }, 20.0);
    const float radius = objectAt(*rt_, truck.path() + "/WheelRL").get<WheelCollider>()->radius;
    float spun = 0, last = spinAngle(*rt_, truck, "WheelRL");
    const glm::vec3 from = truck.position();
    runSeconds(1.0, kDt, [&] {
        const float now = spinAngle(*rt_, truck, "WheelRL");
        float d = now - last;
        d = std::remainder(d, 2.0f * glm::pi<float>());
        spun += d;
        last = now;
    });
    const float driven = glm::length(truck.position() - from);
    ASSERT_GT(driven, 3.0f);
    EXPECT_GT(spun, 0.0f) << "the tyres roll backwards";
    EXPECT_NEAR(spun * radius, driven, driven * 0.1f);
}

TEST_F(WheelModelTest, FrontTyresTurnTheWayTheTruckTurnsAndRearOnesStayStraight) {
    for (float steer : {1.0f, -1.0f}) {
        loadScene("flat_ground");
        SceneObject& truck = spawn("TestTruck", {0, 0.55f, 0});
        VehicleController& v = *truck.get<VehicleController>();
        runSeconds(2.0);
        const glm::vec3 heading = truck.forward();
        v.gasInput = 0.6f;
        v.steerInput = steer;
        runSeconds(3.0);
        const float truckTurned = yawBetween(heading, truck.forward());
        ASSERT_GT(std::abs(truckTurned), 5.0f) << "the truck did not turn";
        for (const char* front : {"WheelFL", "WheelFR"}) {
            // Read from the axle, which the tyre's spin leaves where it is.
            const float yaw = yawBetween(glm::vec3(1, 0, 0), relativeTurn(*rt_, truck, front) * glm::vec3(1, 0, 0));
            EXPECT_GT(std::abs(yaw), 3.0f) << front << " does not show the steering";
            EXPECT_EQ(yaw > 0, truckTurned > 0) << front << " turns against the truck";
        }
        for (const char* rear : {"WheelRL", "WheelRR"}) {
            const glm::vec3 axle = relativeTurn(*rt_, truck, rear) * glm::vec3(1, 0, 0);
            EXPECT_NEAR(axle.z, 0.0f, 1e-3f) << rear << " steers";
        }
    }
}
