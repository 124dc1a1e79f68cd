// Every device reaches the game as the same actions: keys, gamepad buttons, triggers and sticks
// past their dead zones, on-screen holds and the dragged wheel; a pad pulled out lets go.
#include "platform/input/Actions.h"
#include "platform/Platform.h"
#include "platform/input/Gamepad.h"
#include "platform/input/HoldControl.h"
#include "platform/input/SteeringWheelControl.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/GameSession.h"

#include <gtest/gtest.h>

namespace {

constexpr double kDt = 1.0 / 60.0;
// One id stands for one pad, so connecting, setting its axes and buttons, and disconnecting must
// all use the same number.
constexpr int kPad = 7;

class ActionsTest : public ::testing::Test {
protected:
    // Input moves on first and Actions then reads it. That order is what lets a key pressed
    // between two frames show up as an action in the very next one; reversed, Actions would work
    // from the frame before.
    void frame() {
        Input::beginFrame();
        Actions::beginFrame(kDt);
    }
    GameSession session_;
};

TEST_F(ActionsTest, AKeyTapIsPressedForOneFrameAndHeldWhileDown) {
    // A press is a whole tap: the key lets go by itself, so the second frame already reports the
    // release. A hold, used further down, lasts until it is released by name.
    Input::press("h");
    frame();
    EXPECT_TRUE(Actions::pressed(Action::Horn));
    EXPECT_TRUE(Actions::held(Action::Horn));
    frame();
    EXPECT_FALSE(Actions::pressed(Action::Horn));
    EXPECT_TRUE(Actions::released(Action::Horn));

    Input::hold("up");
    frame();
    // The second frame is needed for the check below: the throttle keeps its value of 1, but
    // "pressed" belongs only to the frame in which the key went down.
    frame();
    EXPECT_EQ(Actions::value(Action::Throttle), 1.0f);
    EXPECT_FALSE(Actions::pressed(Action::Throttle));
    Input::release("up");
    frame();
    EXPECT_EQ(Actions::value(Action::Throttle), 0.0f);
}

// One reading of a pad and the action value it should give. The name becomes part of the test's
// name, where only letters, digits and underscores are allowed.
struct AnalogueCase {
    const char* name;
    Gamepads::Axis axis;
    float raw, other; // the axis and the other axis of the same stick
    Action action;
    float expected;
};

class AnalogueTest : public ActionsTest, public ::testing::WithParamInterface<AnalogueCase> {};

TEST_P(AnalogueTest, DeadZonesAndStretch) {
    const AnalogueCase& c = GetParam();
    ASSERT_TRUE(Gamepads::connect(kPad));
    Gamepads::setAxis(kPad, c.axis, c.raw);
    // The stick's dead zone works on both axes together, so the second axis has to be in place
    // before the frame is run. It is set for the left stick only; in the trigger cases `other` is
    // not used.
    if (c.axis == Gamepads::Axis::LeftX) Gamepads::setAxis(kPad, Gamepads::Axis::LeftY, c.other);
    frame();
    EXPECT_NEAR(Actions::value(c.action), c.expected, 1e-4f);
}

using A = Gamepads::Axis;
// The expected values fit a straight stretch from the edge of the dead zone to 1. With a trigger
// zone of 0.08, 0.54 gives 0.46 / 0.92 = 0.5. With a stick zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5.
// In the pushed-forward case the stick's length is about 1.005, and 0.1 / 1.005 gives 0.0995.
INSTANTIATE_TEST_SUITE_P(
    Pads, AnalogueTest,
    ::testing::Values(AnalogueCase{"trigger_rest_noise", A::RightTrigger, 0.05f, 0, Action::Throttle, 0.0f},
                      AnalogueCase{"trigger_half", A::RightTrigger, 0.54f, 0, Action::Throttle, 0.5f},
                      AnalogueCase{"trigger_full", A::RightTrigger, 1.0f, 0, Action::Throttle, 1.0f},
                      AnalogueCase{"brake_trigger", A::LeftTrigger, 1.0f, 0, Action::Brake, 1.0f},
                      AnalogueCase{"stick_inside_dead_zone", A::LeftX, 0.15f, 0, Action::SteerRight, 0.0f},
                      AnalogueCase{"stick_right_full", A::LeftX, 1.0f, 0, Action::SteerRight, 1.0f},
                      AnalogueCase{"stick_left_half", A::LeftX, -0.6f, 0, Action::SteerLeft, 0.5f},
                      AnalogueCase{"stick_left_is_not_right", A::LeftX, -1.0f, 0, Action::SteerRight, 0.0f},
                      // Pushed up and a little right: the radial zone keeps the drift from steering hard.
                      AnalogueCase{"stick_pushed_forward", A::LeftX, 0.1f, -1.0f, Action::SteerRight,
                                   0.0995f}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger, a stick and a button are all in use first, and the assertions before unplugging prove
// it. Without them the zeros afterwards could also come from a pad that was never read.
TEST_F(ActionsTest, UnpluggingAPadReleasesEverythingItHeld) {
    ASSERT_TRUE(Gamepads::connect(kPad));
    Gamepads::setAxis(kPad, A::RightTrigger, 1.0f);
    Gamepads::setAxis(kPad, A::LeftX, -1.0f);
    Gamepads::setButton(kPad, Gamepads::Button::A, true);
    frame();
    ASSERT_EQ(Actions::value(Action::Throttle), 1.0f);
    ASSERT_TRUE(Actions::held(Action::Handbrake));
    ASSERT_EQ(Actions::steer(), -1.0f);

    Gamepads::disconnect(kPad);
    // The actions are worked out once a frame, so the release is looked for after the next one.
    frame();
    EXPECT_EQ(Actions::value(Action::Throttle), 0.0f);
    EXPECT_FALSE(Actions::held(Action::Handbrake));
    EXPECT_EQ(Actions::steer(), 0.0f);
    // Plugged in again, it starts from rest rather than from what it held.
    ASSERT_TRUE(Gamepads::connect(kPad));
    frame();
    EXPECT_EQ(Actions::value(Action::Throttle), 0.0f);
}

// The pads are merged rather than one being chosen: pad 1 gives the throttle while pad 2 steers.
// Taking pad 1 away must clear its share and leave the steering at full.
TEST_F(ActionsTest, TwoPadsBothDriveAndTheFirstUnpluggedLeavesTheOther) {
    ASSERT_TRUE(Gamepads::connect(1));
    ASSERT_TRUE(Gamepads::connect(2));
    EXPECT_FALSE(Gamepads::connect(2)) << "one id is one pad";
    Gamepads::setAxis(1, A::RightTrigger, 1.0f);
    Gamepads::setAxis(2, A::LeftX, 1.0f);
    frame();
    EXPECT_EQ(Actions::value(Action::Throttle), 1.0f);
    EXPECT_EQ(Actions::steer(), 1.0f);
    Gamepads::disconnect(1);
    frame();
    EXPECT_EQ(Actions::value(Action::Throttle), 0.0f);
    EXPECT_EQ(Actions::steer(), 1.0f);
}

TEST_F(ActionsTest, EmulatedTiltLeansGraduallyAndComesBack) {
    Input::hold("k");
    frame();
    const float first = Actions::tilt();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.1f) << "a device is leaned, not flipped";
    // With the first frame that makes 61, about a second of holding. The exact comparison with 1
    // holds only because the lean stops at its limit instead of adding up past it, and the same
    // goes for 0 on the way back.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(Actions::tilt(), 1.0f);
    Input::release("k");
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(Actions::tilt(), 0.0f);
}

TEST_F(ActionsTest, ScriptsAndThePlayerShareTheBindings) {
    std::string error;
    ASSERT_TRUE(Actions::unbind(Action::Horn, "key:h", error));
    ASSERT_TRUE(Actions::bind(Action::Horn, "key:b", error));
    Input::press("h");
    frame();
    EXPECT_FALSE(Actions::pressed(Action::Horn)) << "an unbound key does nothing";
    // Lets the tap of "h" run out before "b" is tapped, so the two keys cannot be confused.
    frame();
    Input::press("b");
    frame();
    EXPECT_TRUE(Actions::pressed(Action::Horn));
}

// ---------------------------------------------------------------------------------------------
// On-screen controls, through the same hit test as a tap.

class ScreenControlsTest : public UiFixture {
protected:
    // Positions are offsets from the centre of the canvas, so the pedal at +300 lies at 640 + 300
    // = 940 on the screen and the wheel at 640 - 300 = 340. The points below must change along
    // with them. In this function `pedal` is the object and hides the member point of the same
    // name.
    void SetUp() override {
        UiFixture::SetUp();
        SceneObject& c = canvas("C");
        SceneObject& pedal = element(c, "Pedal", {300, 0}, {100, 100});
        pedal.add<ImageView>();
        // The control names its action in text, the same word the bindings file uses.
        pedal.add<HoldControl>().action = "throttle";
        SceneObject& wheel = element(c, "Wheel", {-300, 0}, {200, 200});
        wheel.add<ImageView>();
        wheel_ = &wheel.add<SteeringWheelControl>();
        wheel_->onlyInWheelMode = false;
        frames(1);
    }
    // The default screen is the reference size, 1280 × 720: centre (640, 360).
    const glm::vec2 pedal{940, 360}, wheelCentre{340, 360};
    // Owned by the wheel's object, not by the test; null until SetUp has built the screen.
    SteeringWheelControl* wheel_ = nullptr;
};

TEST_F(ScreenControlsTest, APedalIsHeldWhileThePointerIsDownOnIt) {
    Input::setPointer(pedal.x, pedal.y, true);
    frames(2);
    EXPECT_EQ(Actions::value(Action::Throttle), 1.0f);
    // The pedal is 100 wide, so its edge is 50 from the centre and 300 is well clear of it.
    Input::setPointer(pedal.x + 300, pedal.y, true); // slid off
    frames(2);
    EXPECT_EQ(Actions::value(Action::Throttle), 0.0f);
    Input::setPointer(pedal.x, pedal.y, true); // back on without lifting: a press starts on it
    frames(2);
    EXPECT_EQ(Actions::value(Action::Throttle), 0.0f);
    // Lifting the pointer ends the old press; only then does going down on the pedal count as a
    // new one.
    Input::setPointer(pedal.x, pedal.y, false);
    frames(1);
    Input::setPointer(pedal.x, pedal.y, true);
    frames(2);
    EXPECT_EQ(Actions::value(Action::Throttle), 1.0f);
    // The pointer is still down on the pedal here, so the release has to come from the control
    // being switched off.
    obj("C/Pedal").setActive(false);
    frames(2);
    EXPECT_EQ(Actions::value(Action::Throttle), 0.0f) << "a control that goes away lets go";
}

TEST_F(ScreenControlsTest, DraggingTheWheelTurnsItAndLettingGoBringsItBack) {
    // Grab at the top and drag a quarter turn clockwise, to the right-hand side.
    Input::setPointer(wheelCentre.x, wheelCentre.y - 80, true);
    // Taking hold must not turn the wheel by itself: the angle is counted from where it was
    // grabbed, here the top. Screen y grows downwards, so minus 80 is above the centre.
    frames(2);
    Input::setPointer(wheelCentre.x + 57, wheelCentre.y - 57, true);
    frames(1);
    Input::setPointer(wheelCentre.x + 80, wheelCentre.y, true);
    frames(1);
    EXPECT_NEAR(wheel_->angle, 90.0f, 0.5f);
    // The output is the angle as a share of the 270 degree lock: 90 / 270 is about 0.333.
    EXPECT_NEAR(Actions::wheel(), 90.0f / 270.0f, 1e-3f);
    // On round past the bottom: the turn goes on beyond half a circle, up to the lock.
    for (glm::vec2 at : {glm::vec2{57, 57}, glm::vec2{0, 80}, glm::vec2{-57, 57}, glm::vec2{-80, 0},
                         glm::vec2{-57, -57}, glm::vec2{0, -80}}) {
        // Each point is 45 degrees on from the last, since 57 is about 80 times the sine of 45.
        // Six steps on top of 90 would make 360, so the lock has to cut in at 270. Every point
        // gets its own frame, because a jump from the right side straight to the top could be
        // taken for a quarter turn back.
        Input::setPointer(wheelCentre.x + at.x, wheelCentre.y + at.y, true);
        frames(1);
    }
    EXPECT_NEAR(wheel_->angle, 270.0f, 0.5f) << "stops at the lock";
    EXPECT_NEAR(Actions::wheel(), 1.0f, 1e-3f);
    Input::setPointer(wheelCentre.x, wheelCentre.y - 80, false);
    // Half a second is 30 frames at sixty a second, and the other ten are margin. The exact zero
    // shows that the wheel stops at the centre instead of swinging past it.
    frames(40); // 540 degrees a second brings 270 back in half a second
    EXPECT_EQ(wheel_->angle, 0.0f);
    EXPECT_EQ(Actions::wheel(), 0.0f);
}

} // namespace
