// Where the truck's inputs come from: the gear indicators route the accelerator, the flags pick
// the steering source, the engine and control flags gate the drive, the keyboard adds its own.
#include "PhysicsFixture.h"

namespace {

// One row of the table. The test calls set once, after the truck has stood for a second, and
// nothing releases those inputs during the two seconds driven before both signs are checked.
struct ControlCase {
    const char* name;
    std::function<void(VehicleController&, SceneObject& forwardGear, SceneObject& reverseGear)> set;
    int direction; // sign of the speed along the truck after 2 s: 1, -1 or 0 for standing
    int steering;  // sign of the wheels' angle: 1 right, -1 left, 0 straight
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlCase; failures then print the row's name instead of raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

const ControlCase kControlCases[] = {
    {"AcceleratorInForwardGearDrives", [](auto& v, auto&, auto&) { v.GasPress(); }, 1, 0},
    {"AcceleratorInReverseGearReverses",
     [](auto& v, auto& fwd, auto& rev) {
         // Both objects change together, so exactly one indicator is active, as in the starting
         // state where only the forward one is.
         fwd.setActive(false);
         rev.setActive(true);
         v.GasPress();
     },
     -1, 0},
    {"BrakePedalReversesOnceStopped", [](auto& v, auto&, auto&) { v.BrakePress(); }, -1, 0},
    {"BothPedalsHoldStill",
     [](auto& v, auto&, auto&) {
         v.GasPress();
         v.BrakePress();
     },
     0, 0},
    {"EngineOffDoesNotDrive",
     [](auto& v, auto&, auto&) {
         // This is a toggle: it switches the engine off only because a new truck starts with it
         // running, which the headlights test below checks.
         v.StartStopEngine();
         v.GasPress();
     },
     0, 0},
    {"NoControlIgnoresEveryInput",
     [](auto& v, auto&, auto&) {
         v.canControl = false;
         v.GasPress();
         v.RightPress();
     },
     0, 0},
    {"KeyboardDrivesAndSteers",
     [](auto&, auto&, auto&) {
         // The keys go through Input rather than the controller, so this row uses none of its
         // arguments.
         Input::hold("w");
         Input::hold("left");
     },
     1, -1},
    {"ArrowsSteerWithBothFlagsOff", [](auto& v, auto&, auto&) { v.RightPress(); }, 0, 1},
    {"SteeringWheelFlagSteersFromTheWheel",
     [](auto& v, auto&, auto&) {
         // The wheel points left while the arrow asks for right, so the expected -1 shows both
         // that the wheel is read and that the arrow is not. The tilt row opposes its sources the
         // same way.
         v.steeringWheel = true;
         v.SetSteeringWheel(-0.5f);
         v.RightPress();
     },
     0, -1},
    {"TiltFlagSteersFromTilt",
     [](auto& v, auto&, auto&) {
         v.tilt = true;
         v.SetTilt(0.7f);
         v.LeftPress();
     },
     0, 1},
};

class VehicleControls : public PhysicsTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(VehicleControls, InputTakesEffect) {
    const ControlCase& c = GetParam();
    loadScene("flat_ground");
    SceneObject& truck = spawn("TestTruck", {0, 0.55f, 0});
    auto& v = *truck.get<VehicleController>();
    SceneObject& forwardGear = *rt_->createObject("GFI");
    SceneObject& reverseGear = *rt_->createObject("GBI");
    reverseGear.setActive(false);
    v.forwardGearIndicator = forwardGear.self();
    v.reverseGearIndicator = reverseGear.self();
    runSeconds(1.0);
    c.set(v, forwardGear, reverseGear);
    runSeconds(2.0);
    // The speed is signed, so one comparison serves both directions: -2 in a row expecting -1
    // becomes 2, which passes the limit of 1.
    const float along = truck.get<RigidBody>()->forwardSpeed();
    if (c.direction == 0)
        EXPECT_NEAR(along, 0.0f, 0.05f);
    else
        EXPECT_GT(along * c.direction, 1.0f);
    if (c.steering == 0)
        EXPECT_NEAR(v.steeringAngle(), 0.0f, 0.01f);
    else
        EXPECT_GT(v.steeringAngle() * c.steering, 5.0f);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(VehicleSources, VehicleControls, ::testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HeadlightsShowTheLampsAndTheEngineStartsOnCreation) {
    loadScene("flat_ground");
    SceneObject& truck = spawn("TestTruck", {0, 0.55f, 0});
    auto& v = *truck.get<VehicleController>();
    SceneObject& lamp = *truck.find("Lamps/LampL");
    EXPECT_TRUE(v.engineRunning);
    EXPECT_FALSE(lamp.activeSelf());
    v.ToggleHeadlights();
    // The lamps are read after a frame has run, while engineRunning below is read straight after
    // its call.
    frames(1);
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_TRUE(truck.find("Lamps/LampR")->activeSelf());
    // Writing the flag directly must work as well as the toggle does.
    v.headlights = false;
    frames(1);
    EXPECT_FALSE(lamp.activeSelf());
    v.StartStopEngine();
    EXPECT_FALSE(v.engineRunning);
}

} // namespace
