// The view cycle of the driving camera manager: which views a truck offers, what each switches
// and the field of view each leaves behind.
#include "CamFixture.h"

#include "platform/camera/OrbitCamera.h"

#include <vector>

namespace {

class ViewCycleTest : public CamTest {
protected:
    void pressC() {
        Input::press("c");
        frame();
        frame();
    }
};

} // namespace

TEST_F(ViewCycleTest, WithoutAShowTheSceneKeepsItsViewAndTheOrbitCameraIsAddedSwitchedOff) {
    load(0);
    EXPECT_EQ(cam().cameraChangeCount, 0);
    EXPECT_EQ(pm().CameraCount, 0);
    EXPECT_EQ(cam().target.get(), &truck());
    ASSERT_TRUE(cam().orbitScript);
    EXPECT_EQ(&cam().orbitScript->object(), &lens());
    EXPECT_FALSE(cam().orbitScript->enabled());
    EXPECT_TRUE(chase().enabled());
    EXPECT_EQ(lens().parent().get(), &obj("CameraRig"));

    // The hand-over links the truck after a second of game time.
    runToTime(0.75);
    EXPECT_FALSE(pm().playerIns);
    runToTime(1.0);
    EXPECT_EQ(pm().playerIns.get(), &truck());
    runToTime(3.0);
    EXPECT_EQ(cam().cameraChangeCount, 0);
    EXPECT_TRUE(chase().enabled());
}

TEST_F(ViewCycleTest, TheCKeyWalksEveryViewOfATruckWithBothMarkers) {
    load(0);
    pm().playerIns = truck().self();
    OrbitCamera& orbit = *cam().orbitScript;
    struct Step {
        int count;
        int cameraCount;
        float fov;
        bool onTruck, chaseOn, orbitOn, mirror;
    };
    const Step steps[] = {
        {1, 6, 80.0f, true, false, false, true},  // in-cab
        {3, 0, 60.0f, true, false, false, false}, // cockpit
        {4, 0, 60.0f, true, false, false, false}, // wheel
        {6, 0, 60.0f, false, false, true, false}, // orbit keeps the field of view
        {0, 0, 60.0f, false, true, false, false}, // chase keeps it too
        {1, 6, 80.0f, true, false, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("view " + std::to_string(s.count));
        pressC();
        EXPECT_EQ(cam().cameraChangeCount, s.count);
        EXPECT_EQ(pm().CameraCount, s.cameraCount);
        EXPECT_FLOAT_EQ(camera().fieldOfView, s.fov);
        EXPECT_EQ(lens().parent().get(), s.onTruck ? &truck() : nullptr);
        EXPECT_EQ(chase().enabled(), s.chaseOn);
        EXPECT_EQ(orbit.enabled(), s.orbitOn);
        EXPECT_EQ(obj("Trucks/Truck/Mirror").activeSelf(), s.mirror);
        if (s.count == 1) {
            EXPECT_TRUE(near(lens().position(), obj("Trucks/Truck/InView").position()));
        }
        if (s.count == 3) {
            EXPECT_TRUE(near(lens().localPosition(), {0.5f, 2.5f, 1.5f}));
        }
        if (s.count == 4) {
            EXPECT_TRUE(near(lens().localPosition(), {1.5f, 0.5f, 2.0f}));
        }
        // Every view but the in-cab one brings the scene's extra object and the cab viewpoint up.
        if (s.count != 1) {
            EXPECT_TRUE(obj("ThisObject").activeSelf());
            EXPECT_TRUE(obj("Trucks/Truck/InView").activeSelf());
        }
    }
    // The truck's follow settings reach the chase camera and the orbit's distance.
    EXPECT_EQ(cam().dist, 18.0f);
    EXPECT_EQ(chase().distance, 18.0f);
    EXPECT_EQ(chase().height, 6.0f);
    EXPECT_EQ(orbit.distance, 18.0f);
    EXPECT_EQ(orbit.target.get(), &truck());
}

TEST_F(ViewCycleTest, ATruckWithoutMarkersOrOrbitAlternatesInCabAndChase) {
    load(0);
    cam().target = obj("Trucks/Bare").self();
    cam().cockpitCamera = {};
    cam().wheelCamera = {};
    cam().useOrbitCamera = false;
    for (int round = 0; round < 2; ++round) {
        cam().ChangeCamera();
        EXPECT_EQ(cam().cameraChangeCount, 1);
        EXPECT_EQ(pm().CameraCount, 6);
        EXPECT_FLOAT_EQ(camera().fieldOfView, 80.0f);
        cam().ChangeCamera();
        EXPECT_EQ(cam().cameraChangeCount, 0);
        EXPECT_EQ(pm().CameraCount, 0);
        EXPECT_FLOAT_EQ(camera().fieldOfView, 80.0f); // the chase view leaves it as it was
        EXPECT_TRUE(chase().enabled());
        EXPECT_EQ(lens().parent().get(), nullptr);
    }
    // No follow config met: the defaults stay.
    EXPECT_EQ(cam().dist, 25.0f);
    EXPECT_EQ(cam().height, 5.0f);
}

TEST_F(ViewCycleTest, MarkersOfAnEarlierTruckStayInUse) {
    load(0);
    cam().ChangeCamera(); // meets the first truck's markers
    cam().target = obj("Trucks/Bare").self();
    cam().useOrbitCamera = false;
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        cam().ChangeCamera();
        counts.push_back(cam().cameraChangeCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 4, 0, 1}));
}

TEST_F(ViewCycleTest, CountsPastTheCycleLandOnChase) {
    load(0);
    for (int start : {5, 6, 7, 40}) {
        SCOPED_TRACE(start);
        cam().cameraChangeCount = start;
        cam().ChangeCamera();
        EXPECT_EQ(cam().cameraChangeCount, start == 5 ? 6 : 0);
    }
    cam().useOrbitCamera = false;
    cam().cameraChangeCount = 5;
    cam().ChangeCamera();
    EXPECT_EQ(cam().cameraChangeCount, 0);
}

TEST_F(ViewCycleTest, WithoutATargetAChangeDoesNothing) {
    load(0);
    cam().target = {};
    cam().cameraChangeCount = 3;
    cam().ChangeCamera();
    EXPECT_EQ(cam().cameraChangeCount, 3);
    EXPECT_TRUE(chase().enabled());
    EXPECT_FLOAT_EQ(camera().fieldOfView, 45.0f);
}
