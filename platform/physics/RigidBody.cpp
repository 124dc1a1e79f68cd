/*
 * Wraps one Bullet rigid body as a scene component. The public fields hold what is wanted; setters
 * write them and ask the physics world to apply the differences, and without a world the fields
 * simply wait. Velocities and forces skip that path and go straight to the Bullet body, which
 * exists from construction on, waking it as they do.
 */
#include "platform/physics/RigidBody.h"

#include "platform/Runtime.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

REGISTER_COMPONENT(RigidBody);

RigidBody::RigidBody() {
    // The Bullet body lives as long as the component, so joints and vehicles may hold it; the
    // placeholder shape stands in until the colliders are gathered.
    motion_ = std::make_unique<btDefaultMotionState>();
    compound_ = std::make_unique<btCompoundShape>(false);
    placeholder_ = std::make_unique<btSphereShape>(0.05f);
    compound_->addChildShape(btTransform::getIdentity(), placeholder_.get());
    // Bullet keeps raw pointers to the motion state and shape, so both are made first. Mass and
    // inertia here are provisional until applyMass sets them.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, motion_.get(), compound_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
}

RigidBody::~RigidBody() {
    // Normally gone from the world in onDisable; this only guards against a world left holding it.
    if (inWorld_)
        if (PhysicsWorld* w = PhysicsWorld::find(); w && w->bullet())
            w->bullet()->removeRigidBody(body_.get());
}

void RigidBody::onEnable() {
    // Enabling goes through install; the other calls use find and do nothing when there is no
    // world.
    PhysicsWorld::install(Runtime::current()).bodyEnabled(*this);
}

void RigidBody::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->bodyDisabled(*this);
}

void RigidBody::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->bodyDestroyed(*this);
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (PhysicsWorld* w = PhysicsWorld::find()) w->bodySettingsChanged(*this);
}

void RigidBody::freezePosition(bool x, bool y, bool z) {
    freezePositionX = x;
    freezePositionY = y;
    freezePositionZ = z;
    if (PhysicsWorld* w = PhysicsWorld::find()) w->bodySettingsChanged(*this);
}

void RigidBody::ClearConstraints() {
    freezePositionX = freezePositionY = freezePositionZ = false;
    freezeRotationX = freezeRotationY = freezeRotationZ = false;
    if (PhysicsWorld* w = PhysicsWorld::find()) w->bodySettingsChanged(*this);
}

glm::vec3 RigidBody::velocity() const {
    return toGlm(body_->getLinearVelocity());
}

void RigidBody::setVelocity(glm::vec3 v) {
    // Frozen axes stay frozen whoever writes the velocity.
    body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
    body_->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
    return toGlm(body_->getAngularVelocity());
}

void RigidBody::setAngularVelocity(glm::vec3 w) {
    body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
    body_->activate(true);
}

// Signed: negative while the body moves backwards.
float RigidBody::forwardSpeed() const {
    return glm::dot(velocity(), object().forward());
}

void RigidBody::addForce(glm::vec3 force) {
    body_->applyCentralForce(toBt(force));
    body_->activate(true);
}

void RigidBody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint) {
    // Bullet wants the offset from the centre of mass, not a world point: with the centre at (0,
    // 1, 0), the point (0, 1, 2) becomes (0, 0, 2).
    body_->applyForce(toBt(force), toBt(worldPoint) - body_->getCenterOfMassPosition());
    body_->activate(true);
}

void RigidBody::addTorque(glm::vec3 torque) {
    body_->applyTorque(toBt(torque));
    body_->activate(true);
}

// On a registered body this only marks the compound for rebuilding, so worldCenterOfMass answers
// with the old centre until the structure is next resolved.
void RigidBody::setCenterOfMass(glm::vec3 local) {
    centerOfMass = local;
    if (PhysicsWorld* w = PhysicsWorld::find()) w->bodySettingsChanged(*this);
}

// A body outside the world does not count as sleeping. Kinematic bodies and those with a bound
// action are kept awake by addBody.
bool RigidBody::sleeping() const {
    return inWorld_ && !body_->isActive();
}

void RigidBody::WakeUp() {
    body_->activate(true);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
    return toGlm(body_->getCenterOfMassPosition());
}
