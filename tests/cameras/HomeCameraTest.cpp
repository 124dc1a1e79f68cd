// The vehicle select screen: browsing wraps round the vehicles, the camera glides to the one on
// show, "Select" hands it to the driving cameras with its engine started, and "Select Screen"
// takes it back.
#include "cameras/HomeCamera.h"
#include "tests/cameras/ShowcaseFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class HomeCameraTest : public ShowcaseFixture, public ::testing::Test {
protected:
    void SetUp() override { makeRuntime(); }
    void TearDown() override { dropRuntime(); }

    HomeCamera& build(int vehicleCount) {
        addVehicles(vehicleCount);
        home_ = addRig().add<HomeCamera>().self<HomeCamera>();
        frames(1);
        return *home_;
    }
    HomeCamera& home() { return *home_; }

    Ref<HomeCamera> home_;
};

TEST_F(HomeCameraTest, CreationGathersEveryVehicleWithItsEngineOffAndFindsTheMainCamera) {
    HomeCamera& h = build(3);
    ASSERT_EQ(h.objects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(h.objects[i], vehicles[i]) << i;
        EXPECT_FALSE(vehicle(i).canControl) << i;
        EXPECT_FALSE(vehicle(i).startEngineOnCreation) << i;
        // The vehicle's own creation started it; the select screen stops it again.
        EXPECT_FALSE(vehicle(i).engineRunning) << i;
    }
    ASSERT_TRUE(h.mainCamera);
    EXPECT_EQ(&h.mainCamera->object(), lens.get());
    EXPECT_TRUE(h.selectScreen);
    EXPECT_EQ(h.activeObjectIdx, 0);
}

// ---- browsing round the vehicles ----

struct BrowseCase {
    int vehicles;
    int startIndex;
    std::vector<std::string> presses;
    int expected;
};

class BrowseTest : public HomeCameraTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTest, NextAndPreviousWrapRound) {
    const BrowseCase& c = GetParam();
    HomeCamera& h = build(c.vehicles);
    h.activeObjectIdx = c.startIndex;
    for (const std::string& p : c.presses)
        press(p);
    EXPECT_EQ(h.activeObjectIdx, c.expected);
    EXPECT_TRUE(failedPresses.empty());
}

INSTANTIATE_TEST_SUITE_P(SelectScreen, BrowseTest,
                         ::testing::Values(BrowseCase{3, 0, {"Next"}, 1},                 //
                                           BrowseCase{3, 2, {"Next"}, 0},                 // last to first
                                           BrowseCase{3, 0, {"Previous"}, 2},             // first to last
                                           BrowseCase{3, 1, {"Previous", "Previous"}, 2}, //
                                           BrowseCase{3, 0, {"Next", "Next", "Next"}, 0}, // all the way round
                                           BrowseCase{1, 0, {"Next"}, 0},                 // one vehicle stays
                                           BrowseCase{1, 0, {"Previous"}, 0},             //
                                           BrowseCase{0, 0, {"Next", "Previous"}, 0})); // none: nothing moves

// ---- where the buttons are ----

struct LayoutCase {
    int width, height;
    GuiRect next, previous, select, selectScreen;
};

class ButtonLayoutTest : public HomeCameraTest, public ::testing::WithParamInterface<LayoutCase> {};

void expectRect(const std::optional<GuiRect>& r, GuiRect want, const char* what) {
    ASSERT_TRUE(r) << what << " was not drawn";
    EXPECT_FLOAT_EQ(r->x, want.x) << what;
    EXPECT_FLOAT_EQ(r->y, want.y) << what;
    EXPECT_FLOAT_EQ(r->width, want.width) << what;
    EXPECT_FLOAT_EQ(r->height, want.height) << what;
}

TEST_P(ButtonLayoutTest, ButtonsSitAtTheBottomMiddleAndTheWayBackOnTheRight) {
    const LayoutCase& c = GetParam();
    Screen::setSize(c.width, c.height);
    build(2);
    EXPECT_THAT(drawnButtons(), ElementsAre("Next", "Previous", "Select"));
    expectRect(drawnButton("Next"), c.next, "Next");
    expectRect(drawnButton("Previous"), c.previous, "Previous");
    expectRect(drawnButton("Select"), c.select, "Select");

    press("Select");
    frames(1);
    EXPECT_THAT(drawnButtons(), ElementsAre("Select Screen"));
    expectRect(drawnButton("Select Screen"), c.selectScreen, "Select Screen");
}

// An odd width halves to the whole pixel below, as the layout was drawn.
INSTANTIATE_TEST_SUITE_P(
    Screens, ButtonLayoutTest,
    ::testing::Values(
        LayoutCase{
            1280, 720, {705, 620, 120, 50}, {455, 620, 120, 50}, {580, 620, 120, 50}, {1010, 350, 240, 50}},
        LayoutCase{
            1281, 721, {705, 621, 120, 50}, {455, 621, 120, 50}, {580, 621, 120, 50}, {1011, 350, 240, 50}},
        LayoutCase{
            800, 600, {465, 500, 120, 50}, {215, 500, 120, 50}, {340, 500, 120, 50}, {530, 350, 240, 50}}));

// ---- the camera's glide ----

TEST_F(HomeCameraTest, TheCameraGlidesToFifteenMetresBehindTheVehicleOnShow) {
    build(2);
    // Facing +z from (0, 3, -20): the goal for the first vehicle, at the origin, is (0, 1, -15).
    // The first frame ran with a share of 5 x 0.1 = one half.
    EXPECT_TRUE(near(lens->position(), {0.0f, 2.0f, -17.5f})) << lens->position().y;
    frames(60);
    EXPECT_TRUE(near(lens->position(), {0.0f, 1.0f, -15.0f}));

    press("Next");
    frames(60);
    EXPECT_TRUE(near(lens->position(), {20.0f, 1.0f, -15.0f}));

    // While the game stands still, so does the camera.
    press("Previous");
    GameClock::setTimeScale(0.0f);
    frames(10);
    EXPECT_TRUE(near(lens->position(), {20.0f, 1.0f, -15.0f}));
    GameClock::setTimeScale(1.0f);
    frames(60);
    EXPECT_TRUE(near(lens->position(), {0.0f, 1.0f, -15.0f}));
}

TEST_F(HomeCameraTest, ALongFrameLandsOnTheGoalRatherThanPastIt) {
    build(1);
    rt->frame(1.0); // a share of 5 would fly four times past the goal
    EXPECT_TRUE(near(lens->position(), {0.0f, 1.0f, -15.0f}));
}

// ---- handing over and coming back ----

TEST_F(HomeCameraTest, SelectHandsTheVehicleOnShowToTheChaseView) {
    HomeCamera& h = build(3);
    press("Next");
    press("Select");
    EXPECT_FALSE(h.selectScreen);
    EXPECT_TRUE(vehicle(1).canControl);
    EXPECT_TRUE(vehicle(1).engineRunning);
    EXPECT_FALSE(vehicle(0).canControl);
    EXPECT_FALSE(vehicle(2).engineRunning);
    EXPECT_TRUE(manager().enabled());
    EXPECT_EQ(manager().target, vehicles[1]);
    EXPECT_EQ(chase().target, vehicles[1]);
    // The change steps on from 7 and lands on the chase view.
    EXPECT_EQ(manager().cameraChangeCount, 0);
    EXPECT_TRUE(chase().enabled());
    EXPECT_FALSE(orbit().enabled());

    // The camera is the chase camera's now: the select screen no longer pulls it.
    const glm::vec3 before = lens->position();
    chase().setEnabled(false);
    frames(5);
    EXPECT_TRUE(near(lens->position(), before));
}

TEST_F(HomeCameraTest, SelectTogglesTheEngineSoOneStartedElsewhereStops) {
    build(2);
    vehicle(0).engineRunning = true;
    press("Select");
    EXPECT_FALSE(vehicle(0).engineRunning);
    EXPECT_TRUE(vehicle(0).canControl);
}

TEST_F(HomeCameraTest, TheWayBackStopsTheVehicleAndTurnsTheCameraLevelToTheShowroom) {
    HomeCamera& h = build(2);
    press("Select");
    lens->setEulerAngles({25.0f, 60.0f, 5.0f});
    orbit().setEnabled(true);
    press("Select Screen");
    EXPECT_TRUE(h.selectScreen);
    EXPECT_FALSE(vehicle(0).canControl);
    EXPECT_FALSE(vehicle(0).engineRunning);
    EXPECT_FALSE(manager().enabled());
    EXPECT_FALSE(chase().enabled());
    EXPECT_FALSE(orbit().enabled());
    // Yaw 140 degrees, pitch and roll of under a degree: the quaternion's parts read as degrees.
    const glm::vec3 f = lens->forward();
    EXPECT_NEAR(f.x, std::sin(glm::radians(140.0f)), 0.02f);
    EXPECT_NEAR(f.z, std::cos(glm::radians(140.0f)), 0.02f);
    EXPECT_NEAR(f.y, 0.0f, 0.02f);
    EXPECT_NEAR(lens->up().y, 1.0f, 1e-3f);
    frames(1);
    EXPECT_THAT(drawnButtons(), ElementsAre("Next", "Previous", "Select"));
}

TEST_F(HomeCameraTest, WithoutVehiclesSelectHandsNothingOver) {
    HomeCamera& h = build(0);
    press("Select");
    EXPECT_TRUE(h.selectScreen);
    EXPECT_FALSE(manager().enabled());
    EXPECT_TRUE(failedPresses.empty());
}

TEST_F(HomeCameraTest, ButtonsDoNothingWhileTheGuiIsSwitchedOff) {
    HomeCamera& h = build(3);
    ImmediateGui::setEnabled(false);
    press("Next");
    press("Select");
    ImmediateGui::setEnabled(true);
    EXPECT_EQ(h.activeObjectIdx, 0);
    EXPECT_TRUE(h.selectScreen);
}

} // namespace
