// The driving panel's own controls on a truck that really drives: gear, headlights, the indicator
// blink on game time, the handbrake, the horn and the steering mode taken from the store.
#include "menus/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/garage/DrivingYardFixture.h"

#include <functional>
#include <vector>

namespace {

class ControlsPanelTest : public DrivingYardFixture {
protected:
    ControlsPanelTest() : DrivingYardFixture("controls") {}

    VehicleController& controller() { return component<VehicleController>("Truck"); }
    RigidBody& body() { return component<RigidBody>("Truck"); }
    bool imageOn(std::string_view path) { return component<ImageView>(path).enabled(); }
    bool forward() { return active("UI/PlayPanel/GFI"); }
    bool reverse() { return active("UI/PlayPanel/GBI"); }

    // Left and right as the player sees them: lamps on the body and arrows on the panel agree, or
    // the test says which one is off.
    bool leftLit() {
        const bool lamps = active("Truck/Indicators/FrontLeft") && active("Truck/Indicators/RearLeft");
        EXPECT_EQ(lamps, imageOn("UI/PlayPanel/LeftIn")) << "left lamps and left arrow disagree";
        return lamps;
    }
    bool rightLit() {
        const bool lamps = active("Truck/Indicators/FrontRight") && active("Truck/Indicators/RearRight");
        EXPECT_EQ(lamps, imageOn("UI/PlayPanel/RightIn")) << "right lamps and right arrow disagree";
        return lamps;
    }
    // Lets the truck settle on its wheels.
    void settle() { runFor(1.5); }
};

// ---------------------------------------------------------------------------------------------
// Gear

struct GearCase {
    const char* name;
    bool forwardShown, reverseShown; // as the scene sets them up
    int presses;
    bool forwardAfter, reverseAfter;
};

class GearCycleTest : public ControlsPanelTest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearCycleTest, EachPressShowsExactlyOneIndicator) {
    const GearCase& c = GetParam();
    obj("UI/PlayPanel/GFI").setActive(c.forwardShown);
    obj("UI/PlayPanel/GBI").setActive(c.reverseShown);
    for (int i = 0; i < c.presses; ++i) {
        pm().GearChange();
        EXPECT_NE(forward(), reverse()) << "after press " << i + 1;
    }
    EXPECT_EQ(forward(), c.forwardAfter);
    EXPECT_EQ(reverse(), c.reverseAfter);
}

INSTANTIATE_TEST_SUITE_P(Presses, GearCycleTest,
                         ::testing::Values(GearCase{"forward_once", true, false, 1, false, true},
                                           GearCase{"forward_twice", true, false, 2, true, false},
                                           GearCase{"reverse_once", false, true, 1, true, false},
                                           GearCase{"reverse_three_times", false, true, 3, true, false},
                                           // A scene that shows neither starts in forward.
                                           GearCase{"neither_once", false, false, 1, true, false},
                                           // Both shown reads as forward, so the press reverses.
                                           GearCase{"both_once", true, true, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsPanelTest, TheAcceleratorDrivesTheWayTheGearSays) {
    settle();
    pm().GearChange(); // reverse
    controller().gasInput = 1.0f;
    runFor(2.0);
    EXPECT_LT(body().forwardSpeed(), -1.0f) << "the accelerator in reverse must back the truck up";
    pm().GearChange(); // forward again: the accelerator first stops the truck, then pulls it on
    runFor(5.0);
    EXPECT_GT(body().forwardSpeed(), 1.0f) << "forward gear must pull the truck forwards";
}

// ---------------------------------------------------------------------------------------------
// Headlights and horn

TEST_F(ControlsPanelTest, TheHeadlightButtonSwitchesTheLampsAndItsPicture) {
    for (bool expected : {true, false, true}) {
        pm().HeadLightON();
        frames(1);
        EXPECT_EQ(controller().headlights, expected);
        EXPECT_EQ(imageOn("UI/PlayPanel/HeadLight_On_UI"), expected);
        EXPECT_EQ(active("Truck/Lamps/LampL"), expected);
        EXPECT_EQ(active("Truck/Lamps/LampR"), expected);
    }
}

TEST_F(ControlsPanelTest, TheHornPlaysTheTrucksHornFromTheStart) {
    AudioSource& horn = component<AudioSource>("Truck/Sounds/Horn");
    EXPECT_FALSE(horn.isPlaying());
    pm().HornPlay();
    EXPECT_TRUE(horn.isPlaying());
    runFor(2.0);
    EXPECT_FALSE(horn.isPlaying()) << "a honk is as long as its clip";
}

// ---------------------------------------------------------------------------------------------
// Indicators: a timeline of presses and pauses, and what the lamps show in between. Samples fall
// in the middle of a half-period so frame rounding cannot move them across a phase edge.

struct BlinkEvent {
    double at; // seconds of real time from the first press
    enum Kind { Left, Right, Both, Pause, Resume } kind;
};
struct BlinkSample {
    double at;
    bool left, right;
};
struct BlinkCase {
    const char* name;
    std::vector<BlinkEvent> events;
    std::vector<BlinkSample> samples;
    bool leftFlag, rightFlag, bothFlag; // at the end
};

class BlinkTimingTest : public ControlsPanelTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkTimingTest, LampsFollowTheFlagsOnGameTime) {
    const BlinkCase& c = GetParam();
    size_t nextEvent = 0, nextSample = 0;
    const double end = c.samples.back().at + 2.5; // long enough for every routine to run out
    for (double t = 0.0; t < end; t += kFrame) {
        while (nextEvent < c.events.size() && c.events[nextEvent].at <= t + 1e-9) {
            switch (c.events[nextEvent++].kind) {
            case BlinkEvent::Left:
                pm().TurnLeft();
                break;
            case BlinkEvent::Right:
                pm().TurnRight();
                break;
            case BlinkEvent::Both:
                pm().TurnBothOn();
                break;
            case BlinkEvent::Pause:
                GameClock::setTimeScale(0.0f);
                break;
            case BlinkEvent::Resume:
                GameClock::setTimeScale(1.0f);
                break;
            }
        }
        while (nextSample < c.samples.size() && c.samples[nextSample].at <= t + 1e-9) {
            const BlinkSample& s = c.samples[nextSample++];
            SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
            EXPECT_EQ(leftLit(), s.left);
            EXPECT_EQ(rightLit(), s.right);
        }
        frames(1);
    }
    EXPECT_FALSE(leftLit()) << "a routine always ends dark";
    EXPECT_FALSE(rightLit());
    EXPECT_EQ(pm().turnLeftOn, c.leftFlag);
    EXPECT_EQ(pm().turnRightOn, c.rightFlag);
    EXPECT_EQ(pm().turnBothOn, c.bothFlag);
}

using E = BlinkEvent;
INSTANTIATE_TEST_SUITE_P(
    Timelines, BlinkTimingTest,
    ::testing::Values(
        // Dark for the first half-period, then lit and dark by turns. The flag is looked at as a
        // phase goes dark, so switching off during a dark phase still gets one more lit phase.
        BlinkCase{"left_blinks_then_stops",
                  {{0.0, E::Left}, {2.1, E::Left}},
                  {{0.25, false, false},
                   {0.75, true, false},
                   {1.25, false, false},
                   {1.75, true, false},
                   {2.25, false, false},
                   {2.75, true, false},
                   {3.25, false, false}},
                  false,
                  false,
                  false},
        BlinkCase{"right_blinks_the_right_side",
                  {{0.0, E::Right}, {1.1, E::Right}},
                  {{0.75, false, true}, {1.25, false, false}, {1.75, false, true}, {2.25, false, false}},
                  false,
                  false,
                  false},
        // The pause freezes the lit phase it falls in; the blink picks up where it was.
        BlinkCase{"pause_holds_the_phase",
                  {{0.0, E::Left}, {0.6, E::Pause}, {2.6, E::Resume}, {4.0, E::Left}},
                  {{0.75, true, false},
                   {1.5, true, false},
                   {2.5, true, false},
                   {2.75, true, false},
                   {3.25, false, false},
                   {3.75, true, false}},
                  false,
                  false,
                  false},
        // The first routine still shows its one lit phase; the second finds the flag off at once.
        BlinkCase{"two_presses_within_half_a_second",
                  {{0.0, E::Left}, {0.2, E::Left}},
                  {{0.3, false, false}, {0.75, true, false}, {1.25, false, false}, {1.75, false, false}},
                  false,
                  false,
                  false},
        BlinkCase{"hazard_lights_both_sides",
                  {{0.0, E::Both}, {2.1, E::Both}},
                  {{0.25, false, false},
                   {0.75, true, true},
                   {1.25, false, false},
                   {1.75, true, true},
                   {2.25, false, false},
                   {2.75, true, true},
                   {3.25, false, false}},
                  false,
                  false,
                  false},
        // Right during the hazard clears every flag; the hazard routine goes dark and ends.
        BlinkCase{"right_during_hazard_switches_all_off",
                  {{0.0, E::Both}, {0.6, E::Right}},
                  {{0.75, true, true}, {1.25, false, false}, {1.75, false, false}, {2.25, false, false}},
                  false,
                  false,
                  false},
        // Left while right blinks: the right routine ends, a left one takes over.
        BlinkCase{"left_while_right_blinks",
                  {{0.0, E::Right}, {0.6, E::Left}, {2.0, E::Left}},
                  {{0.75, false, true},
                   {1.05, false, false},
                   {1.35, true, false},
                   {1.85, false, false},
                   {2.35, true, false},
                   {2.85, false, false}},
                  false,
                  false,
                  false},
        // A second hazard press clears all three flags; the routine ends after its dark phase.
        BlinkCase{"hazard_then_both_again_switches_off",
                  {{0.0, E::Both}, {0.9, E::Both}},
                  {{0.75, true, true}, {1.75, false, false}},
                  false,
                  false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Handbrake

TEST_F(ControlsPanelTest, TheHandbrakePinsThePositionAndLeavesRotationFree) {
    settle();
    struct Step {
        bool applied;
    };
    for (const Step& s : {Step{true}, Step{false}, Step{true}, Step{false}}) {
        SCOPED_TRACE(s.applied ? "applied" : "released");
        pm().HandBreackButton();
        EXPECT_EQ(imageOn("UI/PlayPanel/HandBrake_UI"), s.applied);
        EXPECT_EQ(body().freezePositionX, s.applied);
        EXPECT_EQ(body().freezePositionY, s.applied);
        EXPECT_EQ(body().freezePositionZ, s.applied);
        EXPECT_FALSE(body().freezeRotationX || body().freezeRotationY || body().freezeRotationZ);
    }
}

TEST_F(ControlsPanelTest, AnAppliedHandbrakeHoldsTheTruckAgainstTheEngineUntilReleased) {
    settle();
    pm().HandBreackButton();
    const glm::vec3 at = obj("Truck").position();
    controller().gasInput = 1.0f;
    body().addTorque({0.0f, 400000.0f, 0.0f});
    runFor(2.0);
    EXPECT_LT(glm::length(obj("Truck").position() - at), 0.05f) << "no axis may move while applied";

    pm().HandBreackButton();
    runFor(2.0);
    EXPECT_GT(glm::length(obj("Truck").position() - at), 1.0f) << "released, the truck drives off";
}

// ---------------------------------------------------------------------------------------------
// Steering mode from the store

struct ModeCase {
    const char* name;
    int stored; // 0: no key
    int storedAfter;
    // marks after: wheel, touch, tilt; the scene starts with the touch mark alone
    bool steerOn, touchOn, tiltOn;
    bool wheelFlag, tiltFlag, steeringGet;
};

class StoredModeTest : public ControlsPanelTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StoredModeTest, CheckControlsAppliesTheStoredMode) {
    const ModeCase& c = GetParam();
    // Start from something no mode would leave, so each case shows what it changed.
    obj("UI/SettingPanel/SteerOn").setActive(true);
    obj("UI/SettingPanel/TouchOn").setActive(true);
    obj("UI/SettingPanel/AccelerometerOn").setActive(true);
    controller().steeringWheel = true;
    controller().tilt = true;
    pm().SteeringGet = true;
    if (c.stored != 0) Settings::store().setInt("ControlsSet", c.stored);

    pm().CheckControls();

    EXPECT_EQ(Settings::store().getInt("ControlsSet"), c.storedAfter);
    EXPECT_EQ(active("UI/SettingPanel/SteerOn"), c.steerOn);
    EXPECT_EQ(active("UI/SettingPanel/TouchOn"), c.touchOn);
    EXPECT_EQ(active("UI/SettingPanel/AccelerometerOn"), c.tiltOn);
    EXPECT_EQ(controller().steeringWheel, c.wheelFlag);
    EXPECT_EQ(controller().tilt, c.tiltFlag);
    EXPECT_EQ(pm().SteeringGet, c.steeringGet);
}

INSTANTIATE_TEST_SUITE_P(Store, StoredModeTest,
                         ::testing::Values(
                             // The first drive only seeds the default and leaves everything as it is.
                             ModeCase{"missing_seeds_touch", 0, 2, true, true, true, true, true, true},
                             ModeCase{"wheel", 1, 1, true, false, false, true, false, true},
                             ModeCase{"touch", 2, 2, false, true, false, false, false, false},
                             ModeCase{"tilt", 3, 3, false, false, true, false, true, false},
                             ModeCase{"negative_changes_nothing", -1, -1, true, true, true, true, true, true},
                             ModeCase{"seven_changes_nothing", 7, 7, true, true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsPanelTest, AMissingModeIsSeededOnceAndShownOnTheNextCheck) {
    obj("UI/SettingPanel/TouchOn").setActive(false);
    pm().CheckControls();
    EXPECT_FALSE(active("UI/SettingPanel/TouchOn")) << "the first check only stores the default";
    pm().CheckControls();
    EXPECT_TRUE(active("UI/SettingPanel/TouchOn"));
    EXPECT_FALSE(active("UI/SettingPanel/SteerOn"));
    EXPECT_FALSE(active("UI/SettingPanel/AccelerometerOn"));
}

TEST_F(ControlsPanelTest, ChoosingTiltDuringAWheelDriveTurnsTheWheelOffAndKeepsItOff) {
    pm().PanelSettings(13);
    EXPECT_TRUE(controller().steeringWheel);
    EXPECT_TRUE(pm().SteeringGet);
    pm().PanelSettings(15);
    EXPECT_EQ(Settings::store().getInt("ControlsSet"), 3);
    EXPECT_FALSE(controller().steeringWheel);
    EXPECT_TRUE(controller().tilt);
    EXPECT_FALSE(pm().SteeringGet);
}

TEST_F(ControlsPanelTest, OutsideTheDrivingSceneOnlyTheStoreAndTheMarksChange) {
    rt_->loadNow(0);
    frames(1);
    Settings::store().setInt("ControlsSet", 1);
    pm().SteeringGet = false;
    pm().CheckControls();
    EXPECT_TRUE(active("UI/SettingPanel/SteerOn"));
    EXPECT_FALSE(active("UI/SettingPanel/TouchOn"));
    EXPECT_FALSE(pm().SteeringGet);
}

} // namespace
