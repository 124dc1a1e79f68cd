// Computer-driven cars on the real vehicle controller: they keep their lane, slow in brake zones,
// wait behind the player's truck without touching it, and never stand in the road for good.
#include "driving/TrafficCar.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/garage/DrivingYardFixture.h"

#include <cmath>

namespace {

class TrafficTest : public DrivingYardFixture {
protected:
    TrafficTest() : DrivingYardFixture("traffic") {}
    SceneObject& car() { return obj("Car"); }
    TrafficCar& driver() { return component<TrafficCar>("Car"); }
    float speed() { return component<VehicleController>("Car").speed; }
};

TEST_F(TrafficTest, KeepsItsLaneAlongTheRoadAndTurnsRoundAtTheEnd) {
    float worst = 0.0f;
    for (int i = 0; i < 30 * 60 && car().position().z < 300.0f; ++i) {
        frames(1);
        if (car().position().z > 40.0f) worst = std::max(worst, std::fabs(car().position().x + 3.0f));
    }
    EXPECT_GT(car().position().z, 299.0f) << "drives on along the road";
    EXPECT_LT(worst, 0.8f) << "stays in the lane, three metres right of the centre line";
    EXPECT_GT(speed(), 30.0f);
    // At the far end it comes round and drives back in the other lane.
    runFor(25.0);
    EXPECT_LT(car().position().z, 370.0f);
    EXPECT_NEAR(car().position().x, 3.0f, 1.5f) << "back the other way, on the other side";
}

TEST_F(TrafficTest, SlowsToTheBrakeZoneSpeed) {
    obj("SlowZone").setActive(true);
    float fastestInside = 0.0f;
    for (int i = 0; i < 40 * 60 && car().position().z < 285.0f; ++i) {
        frames(1);
        const float z = car().position().z;
        if (z > 235.0f && z < 285.0f) fastestInside = std::max(fastestInside, speed());
    }
    ASSERT_GT(car().position().z, 285.0f);
    EXPECT_GT(fastestInside, 5.0f) << "slows, does not stop";
    EXPECT_LT(fastestInside, 21.0f) << "keeps near the zone's 15 km/h";
    runFor(6.0);
    EXPECT_GT(speed(), 25.0f) << "picks up again after the zone";
}

TEST_F(TrafficTest, WaitsBehindThePlayersTruckWithoutTouchingItAndGoesOnWhenItMoves) {
    obj("Player").setActive(true);
    runFor(40.0);
    const float gap = obj("Player").position().z - car().position().z;
    EXPECT_EQ(driver().state(), TrafficCar::State::Waiting);
    EXPECT_LT(speed(), 1.0f);
    EXPECT_GT(gap, 4.0f) << "no contact with the truck";
    EXPECT_LT(gap, 20.0f) << "queues close behind";
    // Long after stuckSeconds it is still waiting where it was: a car behind the player is not
    // put back to its start.
    runFor(30.0);
    EXPECT_NEAR(obj("Player").position().z - car().position().z, gap, 1.0f);

    obj("Player").setActive(false);
    runFor(5.0);
    EXPECT_EQ(driver().state(), TrafficCar::State::Driving);
    EXPECT_GT(speed(), 10.0f);
}

TEST_F(TrafficTest, ACarStandingForNoReasonGoesBackToItsStart) {
    runFor(8.0);
    const float travelled = car().position().z;
    ASSERT_GT(travelled, 40.0f);
    component<RigidBody>("Car").FreezePosition(); // wedged
    runFor(25.0);
    EXPECT_NEAR(car().position().z, 20.0f, 2.0f) << "back where it was placed";
    component<RigidBody>("Car").ClearConstraints();
    runFor(8.0);
    EXPECT_GT(car().position().z, 40.0f) << "and drives again";
}

} // namespace
