// The autopilot's driving: the speed plan and steering of the path follower on their own, and the
// real truck driven by it through the frame loop along the fixture's roads to a stop in a volume.
#include "driving/PathFollower.h"
#include "driving/TruckControls.h"
#include "driving/RoadNetwork.h"
#include "platform/Platform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Counts every contact the truck makes; driving the roads should make none.
class AutopilotContactProbe : public Component {
public:
    // Static, so the test reads it without finding the component; it outlives a test, which is why
    // SetUp zeroes it.
    static inline int contacts = 0;

protected:
    void onCollision(const Collision&) override { ++contacts; }
};
REGISTER_COMPONENT(AutopilotContactProbe);

// The wheels inside a volume, as a job board counts them.
class AutopilotWheelCounter : public Component {
public:
    int wheels = 0;

protected:
    // Other parts of the truck add nothing, and a wheel that leaves is taken off again, so 4 means
    // four wheels are inside at that moment.
    void onTriggerEnter(SceneObject& o) override { wheels += o.tag() == "WheelObj" ? 1 : 0; }
    void onTriggerExit(SceneObject& o) override { wheels -= o.tag() == "WheelObj" ? 1 : 0; }
};
REGISTER_COMPONENT(AutopilotWheelCounter);

// forward is a unit direction and kmh is signed: -2 is a truck rolling backwards.
VehiclePose at(glm::vec3 centre, glm::vec3 forward, float kmh) {
    return VehiclePose{centre, forward, kmh};
}

} // namespace

// ---------------------------------------------------------------- the plan on its own

TEST(AutopilotPathFollower, PlansSpeedAndSteering) {
    // 200 m along +z, then a right turn into 100 m along +x. Right is +x when facing +z, so a
    // truck at x = 3 has the way on its left.
    const std::vector<glm::vec3> lRoad{{0, 0, 0}, {0, 0, 200}, {100, 0, 200}};
    const std::vector<glm::vec3> straight{{0, 0, 0}, {0, 0, 400}};
    struct Case {
        const char* name;
        std::vector<glm::vec3> path;
        DrivingStyle style;
        VehiclePose pose;
        // Bounds of 0 and 0 demand a plan of exactly zero, as in the cases at the end of the way.
        float minKmh, maxKmh; // the planned speed
        int steer;            // -1 left, 0 about straight, 1 right
        bool gas, brake;
    };
    // The figures below are this style's, not the autopilot's tuning of the day.
    DrivingStyle style;
    style.cruiseKmh = 55.0f;
    style.limitKmh = 90.0f;
    style.lateralAccel = 2.0f;
    style.brakingDecel = 1.5f;
    // Stopping evenly at 0.8 m/s² within 20 m allows √(2 × 0.8 × 20) ≈ 5.7 m/s, about 20 km/h,
    // which lies in the 10 to 25 expected 20 m before the end.
    style.stopDecel = 0.8f;
    style.minCornerKmh = 10.0f;
    style.turnRoundKmh = 10.0f;
    // Copied once the other figures are set. Its cruise of 150 lies above the limit of 90, so only
    // the limit can keep the plan down.
    DrivingStyle fast = style;
    fast.cruiseKmh = 150.0f;
    const Case cases[] = {
        {"cruises on a long straight", straight, style, at({0, 0, 50}, {0, 0, 1}, 40), 54, 56, 0, true,
         false},
        {"never plans above the limit, whatever the cruise", straight, fast, at({0, 0, 50}, {0, 0, 1}, 80),
         89, 90, 0, true, false},
        {"brakes when far over the limit", straight, fast, at({0, 0, 50}, {0, 0, 1}, 95), 89, 90, 0, false,
         true},
        {"slows before a right-angle corner", lRoad, style, at({0, 0, 185}, {0, 0, 1}, 50), 10, 35, 0, false,
         true},
        {"turns right into the corner's far leg", lRoad, style, at({0, 0, 198}, {0, 0, 1}, 15), 10, 25, 1,
         true, false},
        {"steers back to a way on its left", straight, style, at({3, 0, 50}, {0, 0, 1}, 40), 54, 56, -1, true,
         false},
        {"turns round for a way behind it", straight, style, at({1, 0, 50}, {0, 0, -1}, 5), 9, 11, 1, true,
         false},
        {"slows down for the end", straight, style, at({0, 0, 380}, {0, 0, 1}, 50), 10, 25, 0, false, true},
        {"creeps up to the end", straight, style, at({0, 0, 399.1f}, {0, 0, 1}, 0), 2.9f, 5, 0, true, false},
        {"holds the brake at the end", straight, style, at({0, 0, 399.8f}, {0, 0, 1}, 2), 0, 0, 0, false,
         true},
        {"holds the brake past the end", straight, style, at({0, 0, 403}, {0, 0, 1}, 2), 0, 0, 0, false,
         true},
        // Held at a stand, the brake pedal would reverse; the tyres hold the truck instead.
        {"lets the pedals go once it stands", straight, style, at({0, 0, 399.8f}, {0, 0, 1}, 0.2f), 0, 0, 0,
         false, false},
        {"rolling back at the end, the accelerator brakes", straight, style,
         at({0, 0, 399.8f}, {0, 0, 1}, -2), 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new follower for each case and a single update, so no case depends on the progress of
        // another.
        PathFollower f(c.path, SteeringGeometry{}, c.style);
        const PedalInputs in = f.update(c.pose);
        EXPECT_GE(f.plannedKmh(), c.minKmh);
        EXPECT_LE(f.plannedKmh(), c.maxKmh);
        // Straight allows 0.05 either way. Otherwise the product with the expected sign must
        // exceed 0.2: a steer of -0.5 where -1 is expected gives 0.5 and passes.
        if (c.steer == 0)
            EXPECT_NEAR(in.steer, 0.0f, 0.05f);
        else
            EXPECT_GT(in.steer * static_cast<float>(c.steer), 0.2f) << in.steer;
        // Pedals are compared as pressed or not; how hard they are pressed is left open.
        EXPECT_EQ(in.gas > 0.0f, c.gas) << in.gas;
        EXPECT_EQ(in.brake > 0.0f, c.brake) << in.brake;
    }
}

TEST(AutopilotPathFollower, TheWayAlongAndPastTheEnd) {
    PathFollower f({{0, 0, 0}, {0, 0, 100}, {50, 0, 100}}, SteeringGeometry{});
    // 100 m up to the corner and 50 m after it.
    EXPECT_FLOAT_EQ(f.length(), 150.0f);
    f.update(at({0, 0, 40}, {0, 0, 1}, 30));
    // 150 − 40 = 110.
    EXPECT_NEAR(f.remaining(), 110.0f, 0.01f);
    // Steps of 10 m lead the follower up to the corner and round it, as a drive would, instead of
    // jumping to the far leg.
    for (float z = 40; z < 100; z += 10)
        f.update(at({0, 0, z}, {0, 0, 1}, 30));
    for (float x = 0; x < 48; x += 10)
        f.update(at({x, 0, 100}, {1, 0, 0}, 20));
    f.update(at({48, 0, 100}, {1, 0, 0}, 5));
    // 100 + 48 m are done, which leaves 2.
    EXPECT_NEAR(f.remaining(), 2.0f, 0.01f);
    EXPECT_FALSE(f.atEnd());
    f.update(at({51, 0, 100}, {1, 0, 0}, 1));
    // One metre past the end counts as -1: the remaining way is not cut off at zero.
    EXPECT_NEAR(f.remaining(), -1.0f, 0.01f);
    EXPECT_TRUE(f.atEnd());
    // A way of one point is driven to from where the truck is.
    PathFollower one({{0, 0, 30}}, SteeringGeometry{});
    one.update(at({0, 0, 0}, {0, 0, 1}, 0));
    EXPECT_NEAR(one.remaining(), 30.0f, 0.01f);
}

// ---------------------------------------------------------------- the real truck

class AutopilotDrive : public RuntimeFixture {
public:
    void SetUp() override {
        // The base comes first, since the runtime used below belongs to it.
        RuntimeFixture::SetUp();
        AutopilotContactProbe::contacts = 0;
        PhysicsWorld::install(boot(fixtureData("autopilot")));
        rt_->loadNow(fixtureData("autopilot") / "scenes" / "l_road.json");
    }
};

TEST_F(AutopilotDrive, FollowsTheLRoadAndStopsInTheVolumeAtItsEnd) {
    VehicleController& truck = *rt_->findPath("Truck")->get<VehicleController>();
    const RoadNetwork& roads = *rt_->findPath("World/Roads")->get<RoadNetwork>();
    SceneObject& zone = *rt_->findPath("EndZone");
    const glm::vec3 end{120, 0, 150};
    // 60 frames of 1/60 s are one second. The route's start is read only afterwards, from a truck
    // at rest.
    for (int i = 0; i < 60; ++i) // settle on the suspension
        rt_->frame(1.0 / 60.0);
    const VehiclePose start = truckcontrols::poseOf(truck);
    PathFollower follower(roads.route(start.centre, end), truckcontrols::geometryOf(truck));
    // The leg from the corner at (0, 0, 150) to the end is 120 m, so over 250 m means that the
    // route also has a long first leg. A shorter one ends the test before the drive.
    ASSERT_GT(follower.length(), 250.0f);

    // The huge start value makes the corner check fail if the truck never comes within 6 m of the
    // corner.
    float fastest = 0.0f, slowestCornerApproach = 1e9f;
    double stoppedFor = 0.0;
    // 120 seconds of game time, so a truck that gets stuck ends the loop and fails the checks
    // below.
    const double limit = GameClock::time() + 120.0;
    while (GameClock::time() < limit && stoppedFor < 2.0) {
        // The pose is read and the pedals are set before the frame, so each physics step acts on
        // inputs worked out from the current position.
        const VehiclePose pose = truckcontrols::poseOf(truck);
        truckcontrols::apply(truck, follower.update(pose));
        rt_->frame(1.0 / 60.0);
        fastest = std::max(fastest, truck.speed);
        if (glm::distance(pose.centre, glm::vec3(0, 0, 150)) < 6.0f)
            slowestCornerApproach = std::min(slowestCornerApproach, truck.speed);
        // Any frame in motion or short of the end starts the count again, so 2 seconds means about
        // 120 standing frames in a row. Speeds that round to zero count as standing.
        stoppedFor = follower.atEnd() && std::lrint(truck.speed) == 0 ? stoppedFor + 1.0 / 60.0 : 0.0;
    }
    const VehiclePose last = truckcontrols::poseOf(truck);
    EXPECT_GE(stoppedFor, 2.0) << "did not stop at the end; " << follower.remaining() << " m left";
    // Height is left out, because the truck's centre need not lie at road level.
    EXPECT_LT(glm::distance(glm::vec3(last.centre.x, 0, last.centre.z), end), 2.0f);
    EXPECT_EQ(std::lrint(truck.speed), 0);
    // Together with the next check this brackets the top speed between 45 and 65.
    EXPECT_GT(fastest, 45.0f) << "it should cruise on the straights";
    EXPECT_LT(fastest, 65.0f);
    EXPECT_LT(slowestCornerApproach, 30.0f) << "it took the corner too fast";
    // All four wheels have to be in the volume at the end; having passed through it is not enough.
    EXPECT_EQ(zone.get<AutopilotWheelCounter>()->wheels, 4);
    EXPECT_EQ(AutopilotContactProbe::contacts, 0);
}
