// The follow and orbit cameras of the vehicle rig: where they put the camera, how the chase camera
// closes in, and the vehicle's own camera settings.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/camera/CameraConfig.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/camera/OrbitCamera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {
glm::quat yawDegrees(float d) {
    return glm::angleAxis(glm::radians(d), glm::vec3(0, 1, 0));
}

class FollowCameraTest : public RuntimeTest {
public:
    void SetUp() override {
        RuntimeTest::SetUp();
        truck = rt_->createObject("Truck");
        truck->setRotation(yawDegrees(90)); // heading +x
        rig = rt_->createObject("Rig");
        rig->setPosition({50, 50, 50});
    }
    ChaseCamera& addChase() {
        ChaseCamera& c = rig->add<ChaseCamera>();
        c.target = truck;
        c.distance = 10;
        c.height = 4;
        return c;
    }
    void expectNear(glm::vec3 a, glm::vec3 b, float tol) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
    Ref<SceneObject> truck, rig;
};
} // namespace

TEST_F(FollowCameraTest, ChaseCameraSettlesBehindAndAboveTheTarget) {
    addChase();
    float lastGap = 1e9f;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        const float gap = glm::length(rig->position() - glm::vec3(-10, 4, 0));
        EXPECT_LE(gap, lastGap + 1e-4f) << "frame " << i; // closes in without overshooting
        lastGap = gap;
    }
    expectNear(rig->position(), {-10, 4, 0}, 0.01f);
    const glm::vec3 towardsTruck = glm::normalize(glm::vec3(0, 1, 0) - rig->position());
    expectNear(rig->forward(), towardsTruck, 0.01f);
}

TEST_F(FollowCameraTest, ChaseCameraGlidesRatherThanJumps) {
    addChase();
    frames(1);
    // One frame at 60 fps with damping 5 covers about 8 % of the way, not all of it.
    const float moved = glm::length(rig->position() - glm::vec3(50, 50, 50));
    const float whole = glm::length(glm::vec3(-10, 4, 0) - glm::vec3(50, 50, 50));
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, whole * 0.2f);
}

TEST_F(FollowCameraTest, ChaseCameraSwingsRoundBehindATurningTarget) {
    addChase().damping = 0; // position snaps, so only the heading is smoothed
    frames(1);
    truck->setRotation(yawDegrees(0)); // now heading +z: behind is -z
    frames(1);
    EXPECT_GT(rig->position().x, -10.0f + 0.01f); // on its way round, not there yet
    frames(240);
    expectNear(rig->position(), {0, 4, -10}, 0.01f);
}

TEST_F(FollowCameraTest, ChaseCameraTakesTheNewTargetsCameraConfig) {
    ChaseCamera& chase = addChase();
    Ref<SceneObject> bus = rt_->createObject("Bus");
    CameraConfig& config = bus->add<CameraConfig>();
    config.distance = 25;
    config.height = 7;
    frames(1);
    EXPECT_FLOAT_EQ(chase.distance, 10); // the first truck has no config: its values stay

    chase.target = bus;
    frames(1);
    EXPECT_FLOAT_EQ(chase.distance, 25);
    EXPECT_FLOAT_EQ(chase.height, 7);

    chase.distance = 12; // set by hand afterwards: the config is not forced on every frame
    frames(1);
    EXPECT_FLOAT_EQ(chase.distance, 12);

    chase.target = truck; // back to a vehicle without a config: the last values stay
    frames(1);
    EXPECT_FLOAT_EQ(chase.distance, 12);
}

TEST_F(FollowCameraTest, DisabledChaseCameraLeavesTheCameraAlone) {
    addChase().setEnabled(false);
    frames(10);
    expectNear(rig->position(), {50, 50, 50}, 0.0f);
}

TEST_F(FollowCameraTest, OrbitCameraCirclesAtItsDistanceAndTurnsWithADrag) {
    OrbitCamera& orbit = rig->add<OrbitCamera>();
    orbit.target = truck;
    orbit.distance = 10;
    orbit.pitch = 0;
    orbit.lookHeight = 0;
    frames(1);
    expectNear(rig->position(), {0, 0, -10}, 1e-3f);

    Input::setPointer(100, 100, true);
    frames(1); // the press: no movement yet
    Input::setPointer(400, 100, true);
    frames(1); // 300 pixels at 0.3 degrees each
    EXPECT_NEAR(orbit.yaw, 90.0f, 1e-3f);
    expectNear(rig->position(), {-10, 0, 0}, 1e-3f);
    EXPECT_NEAR(glm::length(rig->position() - truck->position()), 10.0f, 1e-3f);

    Input::setPointer(400, 100000, true); // far down: pitch stops at its limit
    frames(1);
    EXPECT_FLOAT_EQ(orbit.pitch, orbit.maxPitch);
    Input::setPointer(400, 100000, false);
    frames(1);
    Input::setPointer(0, 0, false); // moving without the button held turns nothing
    frames(1);
    EXPECT_NEAR(orbit.yaw, 90.0f, 1e-3f);
}
