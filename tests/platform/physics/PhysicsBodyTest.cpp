// Bodies and their colliders: freezing and kinematic switching, poses written by code, compounds
// that follow their colliders, separate bodies below a body, and the contact a truck makes with
// a wall.
#include "DriveHelpers.h"

namespace {

// The crate's box is a solid collider and starts in mid-air, so any hold on it shows against
// gravity.
SceneObject& floatingCrate(PhysicsTest& t, glm::vec3 at) {
    SceneObject& crate = t.addBox("Crate", at, {1, 1, 1}, false);
    crate.add<RigidBody>().mass = 50.0f;
    return crate;
}

// The thing a ray straight down from above point hits first, by object name.
std::string hitBelow(PhysicsTest& t, glm::vec3 point) {
    // The ray runs from 20 above the point to 20 below it. A miss gives an empty name, which is
    // how the tests say that nothing is there.
    auto hit = t.world().raycast(point + glm::vec3(0, 20, 0), {0, -1, 0}, 40.0f);
    return hit ? hit->collider->object().name() : "";
}

// Velocity, a steady push and gravity all try to move the crate while it is frozen, and a spin
// checks that the freeze covers position alone.
TEST_F(PhysicsTest, PositionFreezeHoldsItsPlaceAndLeavesRotationFree) {
    SceneObject& crate = floatingCrate(*this, {0, 5, 0});
    auto& body = *crate.get<RigidBody>();
    body.setVelocity({3, 0, 0});
    frames(1);
    body.FreezePosition();
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f)) << "frozen but still moving";
    const glm::vec3 held = crate.position();
    body.setAngularVelocity({0, 2, 0});
    // 500 on a mass of 50 is an acceleration of 10, which would carry a free crate about 5 metres
    // in the second.
    runSeconds(1.0, kDt, [&] { body.addForce({500, 0, 0}); });
    EXPECT_LT(glm::length(crate.position() - held), 1e-4f);
    // Two radians per second for a second is about 115 degrees, so 30 leaves plenty of room for
    // damping.
    EXPECT_GT(std::fabs(crate.eulerAngles().y), 30.0f) << "rotation should stay free";
    body.ClearConstraints();
    runSeconds(0.5);
    EXPECT_LT(crate.position().y, held.y - 0.5f);
}

TEST_F(PhysicsTest, KinematicSwitchKeepsItsPlaceAndFollowsItsObject) {
    loadScene("flat_ground");
    SceneObject& crate = floatingCrate(*this, {0, 5, 0});
    auto& body = *crate.get<RigidBody>();
    // Lets the crate pick up falling speed first, so the switch has motion to stop and the held
    // place differs from where it was created.
    runSeconds(0.3);
    body.setKinematic(true);
    const glm::vec3 held = crate.position();
    runSeconds(1.0);
    EXPECT_LT(glm::length(crate.position() - held), 1e-4f);
    // While kinematic, the crate must follow its object. The ray below checks the collider itself,
    // not just the object's own position.
    crate.setPosition({10, 5, 0});
    frames(1);
    EXPECT_EQ(hitBelow(*this, {10, 0, 0}), "Crate");
    body.setKinematic(false);
    // A single frame is enough to expose a body that kept its old pose, since that would pull x
    // back from 10 to 0.
    frames(1);
    EXPECT_NEAR(crate.position().x, 10.0f, 1e-3f) << "jumped back to where it was frozen";
    runSeconds(0.5);
    EXPECT_LT(crate.position().y, 4.5f);
}

TEST_F(PhysicsTest, WritingTheTrucksPoseMovesItsBodyAndWheelSensors) {
    loadScene("flat_ground");
    SceneObject& truck = spawn("TestTruck", {0, 0.55f, 0});
    // The pad is a trigger reaching from the ground to y = 3 and x 36 to 44, so the truck is put
    // down inside it and its wheel sensors have to notice without having driven in.
    SceneObject& pad = addBox("Pad", {40, 1.5f, 0}, {8, 3, 8}, true);
    runSeconds(1.0);
    truck.setPosition({40, 0.45f, 0});
    frames(2);
    // The pad's top is above the truck here, yet the ray is expected to report the truck's body:
    // it passes through triggers.
    EXPECT_EQ(hitBelow(*this, {40, 0, 0.5f}), "Body");
    EXPECT_EQ(hitBelow(*this, {0, 0, 0.5f}), "Ground");
    EXPECT_EQ(PhysicsProbe::count("enter", pad.name(), "WheelObj"), 4);
}

TEST_F(PhysicsTest, CompoundFollowsItsChildCollidersAndStopsAtChildBodies) {
    SceneObject& cart = *rt_->createObject("Cart");
    cart.setPosition({0, 10, 0});
    auto& body = cart.add<RigidBody>();
    body.isKinematic = true;
    SceneObject& left = addBox("Left", {-2, 10, 0}, {1, 1, 1}, false, cart.self());
    SceneObject& right = addBox("Right", {2, 10, 0}, {1, 1, 1}, false, cart.self());
    // Switched off before the first frame, so the compound is first built without it and has to
    // take it in later.
    right.setActive(false);
    SceneObject& rider = addBox("Rider", {0, 10, 3}, {1, 1, 1}, false, cart.self());
    // With a body of its own, Rider's collider belongs to that body and not to the cart's, though
    // it hangs below the cart.
    rider.add<RigidBody>().isKinematic = true;
    frames(1);
    EXPECT_EQ(hitBelow(*this, {-2, 0, 0}), "Left");
    EXPECT_EQ(hitBelow(*this, {2, 0, 0}), "");
    // One child joins and the other leaves before the same frame, so both changes have to reach
    // the compound together.
    right.setActive(true);
    left.setActive(false);
    frames(1);
    EXPECT_EQ(hitBelow(*this, {2, 0, 0}), "Right");
    EXPECT_EQ(hitBelow(*this, {-2, 0, 0}), "");
    EXPECT_EQ(right.get<BoxCollider>()->attachedBody().get(), &body);
    EXPECT_EQ(rider.get<BoxCollider>()->attachedBody().get(), rider.get<RigidBody>());
}

TEST_F(PhysicsTest, StaticColliderMovesWithItsObject) {
    // No RigidBody is added, which makes this a static collider with only its object's pose to go
    // by.
    SceneObject& post = addBox("Post", {0, 0, 0}, {1, 1, 1}, false);
    frames(1);
    EXPECT_EQ(hitBelow(*this, {0, 0, 0}), "Post");
    post.setPosition({5, 0, 0});
    frames(1);
    EXPECT_EQ(hitBelow(*this, {0, 0, 0}), "");
    EXPECT_EQ(hitBelow(*this, {5, 0, 0}), "Post");
}

// The world hears of a static's moves through its object only: every later move counts, and so does
// a move of a parent it was given afterwards.
TEST_F(PhysicsTest, StaticColliderFollowsEveryMoveAndItsParents) {
    SceneObject& post = addBox("Post", {0, 0, 0}, {1, 1, 1}, false);
    frames(1);
    post.setPosition({5, 0, 0});
    frames(1);
    post.setPosition({10, 0, 0});
    frames(1);
    EXPECT_EQ(hitBelow(*this, {10, 0, 0}), "Post");
    Ref<SceneObject> yard = rt_->createObject("Yard");
    // The post keeps its world place at (10, 0, 0) under the new parent, so moving the yard by 20
    // along z must carry it to (10, 0, 20) without the post itself being written to.
    post.setParent(yard, true);
    frames(1);
    yard->setPosition({0, 0, 20});
    frames(1);
    EXPECT_EQ(hitBelow(*this, {10, 0, 20}), "Post");
    EXPECT_EQ(hitBelow(*this, {10, 0, 0}), "");
}

// A truck at walking-plus pace into a wall: one collision per side, with points on the wall's
// face, normals pointing away from what was hit, and the closing speed; pushing on reports no more.
TEST_F(PhysicsTest, TruckHittingAWallReportsOneContactWithItsPoints) {
    loadScene("flat_ground");
    SceneObject& truck = spawn("TestTruck", {0, 0.55f, 0});
    truck.add<PhysicsProbe>();
    // The body sits on the truck's root and the collider that touches is on Body, and both are
    // expected to hear of the hit. The wall has its probe from addBox.
    truck.findChild("Body")->add<PhysicsProbe>();
    // Centred at z = 30.5 and 1 deep, so the face towards the truck is at z = 30, where the
    // contact points are expected.
    addBox("Wall", {0, 1.5f, 30.5f}, {10, 3, 1}, false);
    auto& v = *truck.get<VehicleController>();
    runSeconds(1.0);
    v.gasInput = 0.6f;
    const double took = runUntil([] { return PhysicsProbe::count("collision", "TestTruck") > 0; }, 20.0);
    ASSERT_GT(took, 0.0) << "never reached the wall";
    // The gas stays on, so the truck keeps pressing on the wall; a contact reported again at each
    // step would push the counts above one.
    runSeconds(2.0);
    ASSERT_EQ(PhysicsProbe::count("collision", "TestTruck"), 1);
    EXPECT_EQ(PhysicsProbe::count("collision", "Body"), 1);
    ASSERT_EQ(PhysicsProbe::count("collision", "Wall"), 1);
    for (const ProbeEvent& e : PhysicsProbe::log()) {
        if (e.kind != "collision") continue;
        SCOPED_TRACE(e.self);
        ASSERT_FALSE(e.collision.contacts.empty());
        const bool wallSide = e.self == "Wall";
        EXPECT_EQ(e.other, wallSide ? "Body" : "Wall");
        for (const ContactPoint& p : e.collision.contacts) {
            EXPECT_NEAR(p.point.z, 30.0f, 0.3f);
            // The truck drives towards +z, so its own report has a normal of -z, back from the
            // wall, and the wall's report has +z.
            EXPECT_NEAR(p.normal.z, wallSide ? 1.0f : -1.0f, 0.05f);
        }
        // The sign of the relative velocity also depends on who reports; turning it for the wall
        // lets one bound of 2 serve both sides.
        EXPECT_GT((wallSide ? -1.0f : 1.0f) * e.collision.relativeVelocity.z, 2.0f);
    }
}

} // namespace
