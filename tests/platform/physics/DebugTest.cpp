/*
 * Drives or stands trucks in the physics world and prints how they behave, with no expectations of
 * its own, so the printed figures are the result. One run follows a long road with LineDriver; the
 * others let a rig or a truck stand on flat ground, changing one setup detail per variant to
 * compare drift, pitch and joint error.
 */
#include "DriveHelpers.h"
#include <cstdio>

// The road is about 2180 metres, some 131 seconds at 60 km/h, so the limit of 400 leaves ample
// room for slowing down.
TEST_F(PhysicsTest, DebugRoad) {
    CentreLine line({0, 0, 0});
    line.straight(500).turn(150, 90).straight(400).turn(120, -90).straight(300).turn(200, -45).straight(400);
    layRoad(*rt, line, 12.0f);
    SceneObject& rig = spawn("TestRig", {0, 0.55f, 2.0f});
    VehicleController& v = *rig.get<VehicleController>();
    LineDriver driver(line, 60.0f);
    int f = 0;
    runUntil([&] {
        driver.drive(v);
        // Prints on every 60th call, and on every call once the rig is below 0.3, to show a fall
        // in detail before the run stops at 0.2.
        if (++f % 60 == 0 || rig.position().y < 0.3f) printf("t=%.1f pos=(%.1f %.2f %.1f) speed=%.1f lat=%.2f ground=%d contacts=%lu steer=%.2f\n", GameClock::time(), rig.position().x, rig.position().y, rig.position().z, v.speed, driver.lateralError(), v.wheelsOnGround(), (unsigned long)world().contactStartsTotal(), v.steerInput);
        return driver.finished() || rig.position().y < 0.2f;
    }, 400.0);
    for (auto& e : PhysicsProbe::log()) printf("%s %s %s\n", e.kind.c_str(), e.self.c_str(), e.other.c_str());
}


// Variant 0 changes nothing and is the baseline for the rest.
static void stand(PhysicsTest& t, int variant) {
    t.loadScene("flat_ground");
    SceneObject& rig = t.spawn("TestRig", {0, 0.55f, 0});
    SceneObject& tr = *rig.findChild("Trailer");
    auto* trailer = tr.get<Trailer>();
    auto* hinge = tr.get<HingeJoint>();
    if (variant == 1) trailer->rollingResistance = 0.2f;
    if (variant == 2) { rig.get<VehicleController>()->rollingResistance = 0.2f; }
    if (variant == 3) trailer->SetCenterOfMass(tr.findChild("Com2"));
    if (variant == 4) tr.get<RigidBody>()->mass = 1000;
    if (variant == 5) { rig.get<VehicleController>()->handbrakeInput = true; }
    (void)hinge;
    for (int k = 0; k < 4; ++k) { t.runSeconds(2);
      // One pivot seen from the trailer and from the truck: the gap between the two world points
      // shows how far the joint has been pulled apart.
      glm::vec3 a = tr.transformPoint({0, 0.9f, 5.0f}), b = rig.transformPoint({0, 0.9f, -1.6f});
      printf("  pivot error (%.4f %.4f %.4f) tv=%.3f\n", a.x-b.x, a.y-b.y, a.z-b.z, tr.get<RigidBody>()->velocity().z); }
    auto v = rig.get<RigidBody>()->velocity();
    printf("variant %d: z=%.3f vz=%.3f pitch truck=%.2f trailer=%.2f\n", variant, rig.position().z, v.z, rig.eulerAngles().x, tr.eulerAngles().x);
}
TEST_F(PhysicsTest, DebugStand) { for (int i = 0; i < 6; ++i) { stand(*this, i); } }
// Pushes on a body at each physics step. The point moves with the body, while the force is passed
// on as given.
class Pusher : public Component { public: Ref<RigidBody> body; glm::vec3 local{0}; glm::vec3 force{0};
protected: void onPhysicsStep() override { if (auto* b = body.get()) b->addForceAtPosition(force, b->object().transformPoint(local)); } };
REGISTER_COMPONENT(Pusher);
TEST_F(PhysicsTest, DebugTruckLoad) {
    for (int variant = 0; variant < 4; ++variant) {
    loadScene("flat_ground");
    SceneObject& rig = spawn("TestTruck", {0, 0.55f, 0});
    auto* rb = rig.get<RigidBody>();
    if (variant == 1) rb->setCenterOfMass({0, 0, -1.2f});
    // Variants 2 and 3 load the truck at the pivot point used in stand, without a trailer; 3 also
    // moves the centre of mass.
    if (variant >= 2) { auto& p = rig.add<Pusher>(); p.body = rb->self<RigidBody>(); p.local = {0, 0.9f, -1.6f}; p.force = {0, -38000.f, 0}; }
    if (variant == 3) { rb->setCenterOfMass({0, 0.9f, 0}); }
    runSeconds(8);
    printf("truck variant %d: z=%.3f vz=%.3f pitch=%.2f\n", variant, rig.position().z, rb->velocity().z, rig.eulerAngles().x);
    }
}
