/*
 * Rolls a hinged body on its own wheels and brakes it with the vehicle that tows it. Each physics
 * step reads the brake level and throttle of the VehicleController on the hinge's connected body,
 * shares the forces among the wheels, then adds drag. Disabling releases the wheel rig, and
 * enabling again restores the pose saved at creation.
 */
#include "platform/vehicle/Trailer.h"

#include "platform/GameClock.h"
#include "platform/SceneObject.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(Trailer);

namespace {
// The pull of gravity on level ground, from the world the trailer rolls in.
float gravityOf() {
    const PhysicsWorld* world = PhysicsWorld::find();
    // Negated so that downward gravity gives a positive g for the force sums.
    return -(world ? world->gravity() : tuning::kGravity).y;
}
} // namespace

void Trailer::onCreate() {
    // Where the scene hitched it, relative to the tow vehicle: it is shown there again each time.
    hitchedPosition_ = object().localPosition();
    hitchedRotation_ = object().localRotation();
    // A trailer placed under a body with no body named on its hinge is towed by that body.
    if (HingeJoint* hinge = get<HingeJoint>(); hinge && !hinge->connectedBody.id())
        for (SceneObject* p = object().parent().get(); p; p = p->parent().get())
            if (RigidBody* b = p->get<RigidBody>()) {
                // The walk goes upwards and stops at the first body, so the nearest one tows.
                hinge->connectedBody = b->self<RigidBody>();
                break;
            }
}

void Trailer::onEnable() {
    // The first enable keeps the scene's pose. Later ones put the trailer back and clear its
    // motion, or it would return with the speed it had when hidden.
    if (shownBefore_) {
        object().setLocalPosition(hitchedPosition_);
        object().setLocalRotation(hitchedRotation_);
        if (RigidBody* body = get<RigidBody>()) {
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
        }
    }
    shownBefore_ = true;
    // Forgetting the applied anchor gets applyCenterOfMass past its equality check, so the centre
    // of mass is set again.
    appliedAnchor_ = {};
    applyCenterOfMass();
}

void Trailer::onDisable() {
    rig_.release();
}

void Trailer::SetCenterOfMass(Ref<SceneObject> anchor) {
    centerOfMass = anchor;
    applyCenterOfMass();
}

void Trailer::applyCenterOfMass() {
    RigidBody* body = get<RigidBody>();
    const SceneObject* anchor = centerOfMass.get();
    // An empty anchor changes nothing: the body keeps the centre of mass it has.
    if (!body || !anchor || (appliedAnchor_ == centerOfMass)) return;
    body->setCenterOfMass(object().inverseTransformPoint(anchor->position()));
    appliedAnchor_ = centerOfMass;
}

Ref<RigidBody> Trailer::towBody() const {
    const HingeJoint* hinge = get<HingeJoint>();
    return hinge ? hinge->connectedBody : Ref<RigidBody>();
}

float Trailer::hitchAngle() const {
    const RigidBody* tow = towBody().get();
    if (!tow) return 0.0f;
    glm::vec3 mine = object().forward(), theirs = tow->object().forward();
    mine.y = theirs.y = 0.0f;
    // A body pointing straight up or down has no heading on the ground, and normalising a zero
    // vector would give NaN.
    if (glm::length(mine) < 1e-4f || glm::length(theirs) < 1e-4f) return 0.0f;
    mine = glm::normalize(mine);
    theirs = glm::normalize(theirs);
    // Positive when the trailer points to the tow vehicle's right.
    const float cross = theirs.z * mine.x - theirs.x * mine.z;
    // Tow vehicle facing +z and trailer facing +x give cross 1 and dot 0, so 90 degrees.
    return glm::degrees(std::atan2(cross, glm::dot(mine, theirs)));
}

void Trailer::onPhysicsStep() {
    // Catches a centerOfMass field written directly, without SetCenterOfMass.
    if (!(appliedAnchor_ == centerOfMass)) applyCenterOfMass();
    RigidBody* body = get<RigidBody>();
    if (!body || !rig_.sync(*body) || body->kinematic() || !body->simulated()) return;
    // These values stand when the towing body has no VehicleController: the trailer then rolls
    // with no braking but its rolling resistance.
    float brakeLevel = 0.0f;
    bool towDriving = false;
    if (const RigidBody* tow = towBody().get())
        if (const VehicleController* truck = tow->get<VehicleController>()) {
            brakeLevel = truck->brakeLevel();
            towDriving = truck->throttle() != 0.0f;
        }
    // Counted first because brakeForce is for the whole trailer and is split evenly among the
    // braked wheels.
    int braked = 0;
    for (int i = 0; i < rig_.wheelCount(); ++i)
        if (const WheelCollider* w = rig_.wheel(i)) braked += w->brake ? 1 : 0;
    const float g = gravityOf();
    const float roll = rollingResistance * std::max(body->mass, 0.0f) * g / std::max(rig_.wheelCount(), 1);
    for (int i = 0; i < rig_.wheelCount(); ++i) {
        const WheelCollider* w = rig_.wheel(i);
        if (!w) continue;
        rig_.setEngineForce(i, 0.0f);
        const float brake = roll + (w->brake && braked > 0 ? brakeLevel * brakeForce / braked : 0.0f);
        rig_.setBrake(i, brake, GameClock::fixedDeltaTime());
    }
    // Skipped while the truck is driving, so the hold does not work against its pull.
    if (!towDriving)
        rig_.holdAtStandstill(tuning::kStandstillGrip * rollingResistance * body->mass * g +
                              brakeLevel * brakeForce);
    const glm::vec3 v = body->velocity();
    // Grows with the square of the speed and points against the motion.
    if (dragCoefficient > 0.0f) body->addForce(-dragCoefficient * glm::length(v) * v);
}

void Trailer::onFrame() {
    rig_.updateModels();
}
