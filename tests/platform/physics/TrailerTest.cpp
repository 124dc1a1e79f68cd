// The trailer on its hinge: hidden it leaves the simulation with its joint, shown it comes back
// hitched straight; its centre of mass follows the anchor it is given.
#include "PhysicsFixture.h"

namespace {

class VehicleTrailer : public PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        loadScene("flat_ground");
        rig = &spawn("TestRig", {0, 0.55f, 0});
        trailerObject = rig->findChild("Trailer").get();
        trailer = trailerObject->get<Trailer>();
        hinge = trailerObject->get<HingeJoint>();
        runSeconds(1.0);
    }
    // How far apart the two ends of the hitch are.
    float hitchGap() const {
        return glm::length(trailerObject->transformPoint(hinge->anchor) -
                           rig->transformPoint({0, 0.9f, -1.6f}));
    }
    SceneObject* rig = nullptr;
    SceneObject* trailerObject = nullptr;
    Trailer* trailer = nullptr;
    HingeJoint* hinge = nullptr;
};

TEST_F(VehicleTrailer, HiddenTrailerLeavesWithItsJointAndComesBackHitchedStraight) {
    auto& v = *rig->get<VehicleController>();
    ASSERT_TRUE(hinge->formed());
    EXPECT_LT(hitchGap(), 0.01f);
    // Turn a little so the trailer is at an angle when it is hidden.
    v.gasInput = 1.0f;
    v.steerInput = 1.0f;
    runSeconds(3.0);
    ASSERT_GT(std::fabs(trailer->hitchAngle()), 3.0f);
    trailerObject->setActive(false);
    EXPECT_FALSE(hinge->formed());
    EXPECT_FALSE(trailerObject->get<RigidBody>()->simulated());
    v.gasInput = 0.0f;
    v.steerInput = 0.0f;
    v.brakeInput = 1.0f;
    runUntil([&] { return std::lrint(v.speed) == 0; }, 10.0);
    v.brakeInput = 0.0f;
    trailerObject->setActive(true);
    frames(1);
    EXPECT_TRUE(hinge->formed());
    EXPECT_NEAR(trailer->hitchAngle(), 0.0f, 0.5f);
    EXPECT_LT(hitchGap(), 0.01f);
    runSeconds(2.0);
    EXPECT_LT(hitchGap(), 0.01f);
    EXPECT_EQ(std::lrint(v.speed), 0);
}

TEST_F(VehicleTrailer, CentreOfMassSitsAtTheAnchorAndTheTrailerStaysHitched) {
    auto& body = *trailerObject->get<RigidBody>();
    EXPECT_NEAR(glm::length(body.centerOfMass - glm::vec3(0, 1.0f, 0.5f)), 0.0f,
                1e-4f); // Com1, from the scene
    trailer->SetCenterOfMass(trailerObject->findChild("Com2"));
    runSeconds(1.0);
    EXPECT_NEAR(glm::length(body.centerOfMass - glm::vec3(0, 1.6f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - trailerObject->transformPoint({0, 1.6f, 0})), 0.0f,
                1e-3f);
    EXPECT_TRUE(hinge->formed());
    EXPECT_LT(hitchGap(), 0.01f);
}

} // namespace
