// The showroom's turntable and look-at: the camera circles the player's truck at ten degrees a
// second of game time, and an object with a look-at keeps facing its target.
#include "cameras/CamRotation.h"
#include "cameras/LookAtObject.h"
#include "tests/cameras/ShowcaseFixture.h"

namespace {

class TurntableTest : public ShowcaseFixture, public ::testing::Test {
protected:
    void SetUp() override {
        makeRuntime();
        truck_ = rt->createObject("Truck");
        truck_->setPosition(kTruck);
        Ref<SceneObject> manager = rt->createObject("GameManager");
        PlayManager& pm = manager->add<PlayManager>();
        pm.setEnabled(false); // only the player's truck of it is wanted here
        pm.playerIns = truck_;
    }
    void TearDown() override { dropRuntime(); }

    SceneObject& turntableCamera() {
        SceneObject& cam = addRig(kTruck + glm::vec3(0.0f, 0.0f, -10.0f));
        cam.add<CamRotation>();
        return cam;
    }
    // Seconds of game time, in frames of 0.1 s.
    void run(double seconds) { frames(static_cast<int>(seconds / kDt + 0.5)); }

    static constexpr glm::vec3 kTruck{5.0f, 0.0f, 7.0f};
    Ref<SceneObject> truck_;
};

TEST_F(TurntableTest, TheCameraCirclesTheTruckClockwiseKeepingItsAim) {
    SceneObject& cam = turntableCamera();
    run(9.0);
    // A quarter turn clockwise seen from above: from behind the truck to its right-hand side.
    EXPECT_TRUE(near(cam.position(), kTruck + glm::vec3(10.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(near(cam.forward(), {-1.0f, 0.0f, 0.0f}));
}

TEST_F(TurntableTest, ThePauseHoldsTheTurntable) {
    SceneObject& cam = turntableCamera();
    run(3.0);
    GameClock::setTimeScale(0.0f);
    run(2.0);
    GameClock::setTimeScale(1.0f);
    run(3.0);
    // Six seconds of game time: sixty degrees.
    const float a = glm::radians(60.0f);
    EXPECT_TRUE(near(cam.position(), kTruck + glm::vec3(10.0f * std::sin(a), 0.0f, -10.0f * std::cos(a))));
    EXPECT_NEAR(glm::distance(cam.position(), kTruck), 10.0f, 1e-3f);
}

TEST_F(TurntableTest, TheTurntableFollowsTheTruckAndWaitsWithoutOne) {
    SceneObject& cam = turntableCamera();
    PlayManager::instance->playerIns = {};
    run(2.0);
    EXPECT_TRUE(near(cam.position(), kTruck + glm::vec3(0.0f, 0.0f, -10.0f)));

    // A truck placed elsewhere is circled where it now stands.
    truck_->setPosition({0.0f, 0.0f, 0.0f});
    PlayManager::instance->playerIns = truck_;
    run(9.0);
    EXPECT_NEAR(glm::distance(cam.position(), glm::vec3(0.0f)), glm::length(kTruck + glm::vec3(0, 0, -10)),
                1e-3f);
}

TEST_F(TurntableTest, ALookAtFacesTheMainCameraUnlessGivenATarget) {
    SceneObject& cam = turntableCamera();
    Ref<SceneObject> sign = rt->createObject("Sign");
    sign->setPosition(kTruck + glm::vec3(0.0f, 4.0f, 0.0f));
    LookAtObject& look = sign->add<LookAtObject>();
    Ref<SceneObject> post = rt->createObject("Post");
    post->setPosition({40.0f, 4.0f, 7.0f});
    post->add<LookAtObject>().Target = truck_;

    for (double t : {0.0, 4.0, 9.0}) {
        run(t == 0.0 ? 0.1 : 4.5);
        SCOPED_TRACE(t);
        EXPECT_EQ(look.Target, lens);
        // Facing the camera as it circles, after its move this frame.
        EXPECT_TRUE(near(sign->forward(), glm::normalize(cam.position() - sign->position())));
        EXPECT_TRUE(near(post->forward(), glm::normalize(kTruck - post->position())));
    }
}

} // namespace
