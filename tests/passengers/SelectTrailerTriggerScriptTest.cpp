// The pickup point's trigger, driven through the physics world: in cargo mode whatever enters
// reads the waiting trailer's type, and only the truck's body takes the pickup point and hitches;
// in coach mode only the truck's body does anything here.
#include "passengers/SelectTrailerTriggerScript.h"
#include "garage/TrailerManager.h"
#include "tests/garage/DrivingYardFixture.h"

namespace {

class SelectTrailerTriggerScriptTest : public DrivingYardFixture {
protected:
    SelectTrailerTriggerScriptTest() : DrivingYardFixture("passengers") {}

    SelectTrailerTriggerScript& trigger() {
        return component<SelectTrailerTriggerScript>("PickPoint/Trigger");
    }
    TrailerManager& waitingTrailer() { return component<TrailerManager>("PickPoint"); }
    // Puts an object into the pickup point (or away from it) and lets the physics see it.
    void moveTo(std::string_view path, glm::vec3 at) {
        obj(path).setPosition(at);
        frames(3);
    }
    static constexpr glm::vec3 kInPickup{0.0f, 0.0f, 60.0f};
    static constexpr glm::vec3 kAway{50.0f, 1.0f, 0.0f};
};

TEST_F(SelectTrailerTriggerScriptTest, InCargoModeAnythingReadsTheTypeButOnlyTheTruckHitches) {
    moveTo("Crate", kInPickup + glm::vec3(0, 1, 0));
    EXPECT_EQ(trigger().Number, 2);
    EXPECT_TRUE(active("PickPoint"));
    EXPECT_FALSE(kinematic("Truck"));
    EXPECT_EQ(pm().CurrentTrailer, 0);
    EXPECT_FALSE(active("Truck/Trailer"));

    // The type is read afresh on each entry.
    moveTo("Crate", kAway);
    waitingTrailer().GetTrailer(1);
    moveTo("Crate", kInPickup + glm::vec3(0, 1, 0));
    EXPECT_EQ(trigger().Number, 1);
    moveTo("Crate", kAway);

    moveTo("Truck", kInPickup);
    EXPECT_FALSE(active("PickPoint"));
    EXPECT_TRUE(kinematic("Truck"));
    EXPECT_EQ(pm().CurrentTrailer, 1);
    EXPECT_TRUE(active("Truck/Trailer"));
    EXPECT_TRUE(active("Truck/Trailer/L1"));
    EXPECT_FALSE(active("Truck/Trailer/L0"));
    runFor(0.55);
    EXPECT_FALSE(kinematic("Truck"));
}

TEST_F(SelectTrailerTriggerScriptTest, InCoachModeOnlyTheTruckTakesThePickupPoint) {
    pm().CoachBusActive = true;
    moveTo("Crate", kInPickup + glm::vec3(0, 1, 0));
    EXPECT_EQ(trigger().Number, 1); // the scene's number, not the waiting trailer's
    EXPECT_TRUE(active("PickPoint"));
    EXPECT_FALSE(kinematic("Truck"));

    moveTo("Truck", kInPickup);
    EXPECT_FALSE(active("PickPoint"));
    EXPECT_TRUE(kinematic("Truck"));
    EXPECT_EQ(pm().CurrentTrailer, 1);
    // A coach pulls no trailer.
    EXPECT_FALSE(active("Truck/Trailer"));
    runFor(0.55);
    EXPECT_FALSE(kinematic("Truck"));
}

} // namespace
