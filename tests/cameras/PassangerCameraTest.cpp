// The passenger-boarding view: the truck held still, the camera on the boarding viewpoint, and the
// boarding panel unless the job result is up.
#include "CamFixture.h"

#include "passengers/ManagerOnTruck.h"
#include "platform/physics/RigidBody.h"

namespace {

// Boarding is driven by a flag on the truck: the tests set PassangerViewShow, call
// PassangerCamera() directly and check the truck's body, the lens and the panel straight after,
// without running a frame. A true flag enters the view and a false one leaves it.
class PassangerCameraTest : public CamTest {
protected:
    void SetUp() override {
        CamTest::SetUp();
        // A stored preview of 0 skips the start show, so each test begins in the chase view with
        // the lens still under the rig.
        load(0);
        pm().playerIns = truck().self();
    }
    ManagerOnTruck& props() { return *truck().get<ManagerOnTruck>(); }
    RigidBody& body() { return *truck().get<RigidBody>(); }
    SceneObject& boardPanel() { return obj("UI/PassangerBoardPanel"); }
};

} // namespace

TEST_F(PassangerCameraTest, BoardingViewHoldsTheTruckAndLooksFromThePassengerViewpoint) {
    struct Case {
        const char* name;
        bool resultShowing;
        bool panel;
    };
    for (Case c : {Case{"driving", false, true}, Case{"result page up", true, false}}) {
        SCOPED_TRACE(c.name);
        obj("UI/CompletePanel").setActive(c.resultShowing);
        // Clearing the count makes the 6 below the result of this call; the second case also
        // starts with the lens outside the rig, as leaving the view doesn't put it back there.
        cam().cameraChangeCount = 0;
        props().PassangerViewShow = true;
        cam().PassangerCamera();
        EXPECT_TRUE(body().kinematic());
        EXPECT_EQ(cam().cameraChangeCount, 6);
        EXPECT_FALSE(chase().enabled());
        EXPECT_FALSE(cam().orbitScript->enabled());
        EXPECT_EQ(lens().parent().get(), &truck());
        EXPECT_TRUE(near(lens().position(), obj("Trucks/Truck/PassView").position()));
        EXPECT_EQ(boardPanel().activeSelf(), c.panel);

        // Leaving it lets the truck go and lands on the chase view.
        props().PassangerViewShow = false;
        cam().PassangerCamera();
        EXPECT_FALSE(body().kinematic());
        EXPECT_FALSE(boardPanel().activeSelf());
        EXPECT_EQ(cam().cameraChangeCount, 0);
        EXPECT_TRUE(chase().enabled());
        EXPECT_EQ(lens().parent().get(), nullptr);
    }
}

TEST_F(PassangerCameraTest, OutsideCoachModeNothingChanges) {
    pm().CoachBusActive = false;
    // 3 is neither the 6 of entering nor the 0 of leaving, and the panel starts shown, so a
    // wrongly taken path in either direction would change something checked below.
    cam().cameraChangeCount = 3;
    boardPanel().setActive(true);
    for (bool show : {true, false}) {
        props().PassangerViewShow = show;
        cam().PassangerCamera();
        EXPECT_EQ(cam().cameraChangeCount, 3);
        EXPECT_FALSE(body().kinematic());
        EXPECT_TRUE(boardPanel().activeSelf());
        EXPECT_TRUE(chase().enabled());
        EXPECT_EQ(lens().parent().get(), &obj("CameraRig"));
    }
}
