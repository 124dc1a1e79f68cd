/*
 * Registers the joint with the physics world while it is enabled and reads the hinge angle back in
 * degrees.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

REGISTER_COMPONENT(HingeJoint);

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
    // The Bullet world refers to constraint_ by raw pointer, so it must let go before the member
    // is freed.
    if (inWorld_)
        if (PhysicsWorld* w = PhysicsWorld::find(); w && w->bullet())
            w->bullet()->removeConstraint(constraint_.get());
}

void HingeJoint::onEnable() {
    PhysicsWorld::install(Runtime::current()).jointEnabled(*this);
}

void HingeJoint::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->jointDisabled(*this);
}

float HingeJoint::angle() const {
    return inWorld_ ? glm::degrees(constraint_->getHingeAngle()) : 0.0f;
}
