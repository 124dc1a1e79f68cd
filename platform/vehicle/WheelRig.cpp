/*
 * Turns the wheel colliders under a body into a Bullet raycast vehicle and keeps the two matched.
 * Until sync has built a vehicle, the engine, brake and steering setters do nothing; afterwards
 * Bullet uses their values when the world's step runs StepAction. A wheel index means the same
 * wheel in wheels_ and in Bullet, because rebuild adds them in list order. updateModels reads the
 * suspension, steering and spin back to pose the visible wheels.
 */
#include "platform/vehicle/WheelRig.h"

#include "platform/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsTuning.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

namespace {

// Wheels below root, stopping at objects that carry a body of their own.
void collectWheels(const SceneObject& o, const SceneObject& root, std::vector<Ref<WheelCollider>>& out) {
    if (!o.activeInHierarchy()) return;
    // The root is exempt, since its own RigidBody would otherwise end the walk at once.
    if (&o != &root)
        for (auto& c : o.components())
            if (dynamic_cast<RigidBody*>(c.get()) && c->isActiveAndEnabled()) return;
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<WheelCollider*>(c.get()); w && w->isActiveAndEnabled())
            out.push_back(w->self<WheelCollider>());
    for (HandleId id : o.childIds())
        if (SceneObject* child = ObjectTable::lookup(id.index, id.generation))
            collectWheels(*child, root, out);
}

} // namespace

// The wheels' work in one step, then the standstill hold on what they left.
class WheelRig::StepAction : public btActionInterface {
public:
    explicit StepAction(WheelRig& rig) : rig_(rig) {}
    void updateAction(btCollisionWorld* world, btScalar dt) override {
        // This refreshes each wheel's contact and applies its impulses; applyHold reads both the
        // contacts and the velocity that results.
        rig_.vehicle_->updateAction(world, dt);
        rig_.applyHold(dt);
    }
    void debugDraw(btIDebugDraw*) override {}

private:
    WheelRig& rig_;
};

WheelRig::WheelRig() = default;

WheelRig::~WheelRig() {
    release();
}

bool WheelRig::sync(RigidBody& body) {
    const bool sameBody = body_.get() == &body;
    // The generation is shared by all wheels, so a change on another vehicle also gets here; if
    // this body's list comes out equal, the vehicle and its suspension state are kept.
    if (!sameBody || wheelGeneration_ != WheelCollider::generation() ||
        frameGeneration_ != body.frameGeneration()) {
        std::vector<Ref<WheelCollider>> wheels;
        collectWheels(body.object(), body.object(), wheels);
        wheelGeneration_ = WheelCollider::generation();
        // A rebuild zeroes wheelGeneration_ through release, so the next sync collects once more
        // and then settles. While there is no vehicle, each sync tries again.
        if (!sameBody || frameGeneration_ != body.frameGeneration() || wheels != wheels_ || !vehicle_)
            rebuild(body, std::move(wheels));
        // Stored after the rebuild, because release zeroes it.
        frameGeneration_ = body.frameGeneration();
    }
    return vehicle_ != nullptr;
}

void WheelRig::release() {
    // The action goes first, while the world can still be told to drop it, then the vehicle, then
    // the raycaster the vehicle points to. Calling this on an empty rig is harmless.
    if (action_)
        if (PhysicsWorld* w = PhysicsWorld::find()) w->unbindAction(*action_);
    action_.reset();
    vehicle_.reset();
    raycaster_.reset();
    wheels_.clear();
    body_ = {};
    wheelGeneration_ = frameGeneration_ = 0;
}

void WheelRig::rebuild(RigidBody& body, std::vector<Ref<WheelCollider>> wheels) {
    release();
    body_ = body.self<RigidBody>();
    wheels_ = std::move(wheels);
    PhysicsWorld* world = PhysicsWorld::find();
    // Leaves vehicle_ null, which sync reports as false.
    if (wheels_.empty() || !world) return;
    btRaycastVehicle::btVehicleTuning wheelTuning;
    raycaster_ = std::make_unique<WheelRaycaster>(*world, *body.bulletBody());
    vehicle_ = std::make_unique<btRaycastVehicle>(wheelTuning, body.bulletBody(), raycaster_.get());
    // Right is x, up is y and forward is z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    const SceneObject& root = body.object();
    for (auto& ref : wheels_) {
        WheelCollider& w = *ref;
        // Bullet casts from the top of the suspension; the wheel object marks the hub at rest.
        const glm::vec3 hub = root.inverseTransformPoint(w.object().position());
        // Bullet measures from the centre of mass, so that offset comes off. With the hub at y
        // 0.5, a rest length of 0.3 and the centre of mass at 0.2, the ray starts at 0.6.
        const glm::vec3 top = hub + glm::vec3(0.0f, w.suspensionRestLength, 0.0f) - body.centerOfMass;
        wheelTuning.m_suspensionStiffness = w.suspensionStiffness;
        wheelTuning.m_suspensionDamping = w.suspensionDamping;
        wheelTuning.m_suspensionCompression = w.suspensionCompression;
        // Bullet wants centimetres: 0.2 becomes 20.
        wheelTuning.m_maxSuspensionTravelCm = w.maxSuspensionTravel * 100.0f;
        wheelTuning.m_frictionSlip = w.frictionSlip;
        wheelTuning.m_maxSuspensionForce = tuning::kMaxSuspensionForce;
        // addWheel copies the tuning values, so one struct can be refilled for each wheel.
        btWheelInfo& info = vehicle_->addWheel(toBt(top), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               w.suspensionRestLength, w.radius, wheelTuning, w.steer);
        info.m_rollInfluence = w.rollInfluence;
    }
    vehicle_->resetSuspension();
    action_ = std::make_unique<StepAction>(*this);
    world->bindAction(body, *action_);
}

void WheelRig::setEngineForce(int i, float newtons) {
    if (vehicle_) vehicle_->applyEngineForce(newtons, i);
}

void WheelRig::setBrake(int i, float newtons, float dt) {
    // Bullet takes the brake as the most impulse the wheel may give in one step.
    if (vehicle_) vehicle_->setBrake(newtons * dt, i);
}

void WheelRig::setSteering(int i, float radians) {
    if (vehicle_) vehicle_->setSteeringValue(radians, i);
}

bool WheelRig::grounded(int i) const {
    return vehicle_ && vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

int WheelRig::groundedCount() const {
    int n = 0;
    for (int i = 0; i < wheelCount(); ++i)
        n += grounded(i) ? 1 : 0;
    return n;
}

// Brings the body's drift along the ground towards zero with one central impulse, limited by the
// force requested for this step.
void WheelRig::applyHold(float dt) {
    const float maxForce = holdForce_;
    // Cleared before the early returns, so an unused request cannot act in a later step.
    holdForce_ = 0.0f; // asked for again each step
    btRigidBody* chassis = vehicle_->getRigidBody();
    // Zero inverse mass means an immovable body, and it would be a divisor below.
    if (maxForce <= 0.0f || dt <= 0.0f || groundedCount() == 0 || chassis->getInvMass() == 0.0f) return;
    // Along the ground, not the body: the suspension has just pushed the body along the ground's
    // normal, and holding any of that would shove a slightly tilted truck along the road.
    btVector3 up(0, 0, 0);
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact)
            up += vehicle_->getWheelInfo(i).m_raycastInfo.m_contactNormalWS;
    // Contact normals that cancel out give no ground direction to normalize.
    if (up.length2() < 1e-6f) return;
    up.normalize();
    btVector3 v = chassis->getLinearVelocity();
    v -= up * up.dot(v);
    const float speed = v.length();
    if (speed >= tuning::kStandstillHoldSpeed || speed == 0.0f) return;
    // The impulse that would stop the body outright: 8000 kg drifting at 0.05 m/s needs 400 N·s.
    // With maxForce 10000 and dt 0.02 the limit is 200, so half the drift remains after this step.
    btVector3 impulse = -v / chassis->getInvMass();
    const float most = maxForce * dt;
    if (impulse.length() > most) impulse *= most / impulse.length();
    chassis->applyCentralImpulse(impulse);
}

void WheelRig::updateModels() const {
    const RigidBody* body = body_.get();
    if (!vehicle_ || !body) return;
    const glm::quat bodyRot = body->object().rotation();
    for (int i = 0; i < wheelCount(); ++i) {
        WheelCollider* w = wheel(i);
        SceneObject* model = w ? w->model.get() : nullptr;
        if (!model) continue;
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        // Positive when the spring is shorter than at rest: 0.3 at rest and 0.2 now lifts the
        // model 0.1 along the body's up axis.
        const float rise = w->suspensionRestLength - info.m_raycastInfo.m_suspensionLength;
        const glm::vec3 at = w->object().position() + bodyRot * glm::vec3(0.0f, rise, 0.0f);
        // The right-hand factor acts first, so the wheel spins about its own axle and the steering
        // then turns that axle.
        const glm::quat turn = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
        model->setPose(at, bodyRot * turn);
    }
}
