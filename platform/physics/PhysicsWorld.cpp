// The world's life and its step: creation, the pose mirror in both directions, ray queries.
// Structure (bodies, compounds, joints) is in PhysicsWorldStructure.cpp, events in
// PhysicsWorldEvents.cpp.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>


namespace {
PhysicsWorld* g_watching = nullptr;
} // namespace

void PhysicsWorld::poseTouched(SceneObject& o) {
    if (g_watching) g_watching->movedStatics_.push_back(o.handleId());
}

PhysicsWorld::PhysicsWorld() {
    g_watching = this;
    SceneObject::setPoseWatcher(&PhysicsWorld::poseTouched);
}

PhysicsWorld::~PhysicsWorld() {
    if (g_watching == this) {
        g_watching = nullptr;
        SceneObject::setPoseWatcher(nullptr);
    }
    // Components outlive nothing here: the runtime removes every object before its systems.
    actions_.clear();
    for (auto& ref : joints_)
        if (HingeJoint* j = ref.get()) removeJoint(*j);
    for (auto& ref : colliders_)
        if (Collider* c = ref.get()) removeStandalone(*c);
    for (auto& ref : bodies_)
        if (RigidBody* b = ref.get()) removeBody(*b);
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

PhysicsWorld& PhysicsWorld::install(Runtime& runtime) {
    if (PhysicsWorld* w = runtime.system<PhysicsWorld>()) return *w;
    auto owned = std::make_unique<PhysicsWorld>();
    PhysicsWorld& w = *owned;
    runtime.addSystem(std::move(owned));
    return w;
}

PhysicsWorld* PhysicsWorld::find() {
    Runtime* rt = Runtime::tryCurrent();
    return rt ? rt->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::ensureBullet() {
    if (world_) return;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(toBt(gravity_));
    // Statics sleep and are moved by hand, so only moving things pay for their bounds each step.
    world_->setForceUpdateAllAabbs(false);
}

// A scene's objects all gone: the next scene starts from a fresh world, so a replay of a scene
// does not depend on what the broadphase went through before it.
void PhysicsWorld::releaseBulletIfEmpty() {
    if (!world_ || !bodies_.empty() || !colliders_.empty() || !joints_.empty() || !actions_.empty()) return;
    triggers_.clear();
    contacts_.clear();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::setGravity(glm::vec3 g) {
    gravity_ = g;
    if (!world_) return;
    world_->setGravity(toBt(g));
    for (auto& ref : bodies_)
        if (RigidBody* b = ref.get(); b && b->applied_.gravity) {
            b->body_->setGravity(toBt(g));
            b->body_->activate(true);
        }
}

void PhysicsWorld::sceneUnloading() {
    unloading_ = true;
}
void PhysicsWorld::sceneLoaded() {
    unloading_ = false;
}

void PhysicsWorld::flush() {
    if (!world_) return;
    for (auto& ref : bodies_)
        if (RigidBody* b = ref.get()) applyBodySettings(*b);
    if (structureDirty_) resolveStructure();
}

void PhysicsWorld::physicsStep(float dt) {
    if (!world_) return;
    flush();
    syncPoses();
    // Collisions report the speeds they met at, before the solver has stopped anything.
    for (auto& ref : bodies_)
        if (RigidBody* b = ref.get()) b->preStepVelocity_ = toGlm(b->body_->getLinearVelocity());
    runActions(dt);
    world_->stepSimulation(dt, 0, dt);
    ++stepsTotal_;
    writeBack();
    gatherEvents();
    dispatchEvents();
}

// Poses written by code since the last step move their bodies and colliders there.
void PhysicsWorld::syncPoses() {
    for (auto& ref : bodies_) {
        RigidBody* b = ref.get();
        if (b && b->inWorld_ && b->object().poseVersion() != b->seenPose_) placeBody(*b);
    }
    // Standalone colliders (statics, triggers, sensors) are looked at only when their object was
    // written to, so a city of them costs a step nothing while it stands still.
    for (size_t i = 0; i < movedStatics_.size(); ++i) {
        const HandleId id = movedStatics_[i];
        SceneObject* o = ObjectTable::lookup(id.index, id.generation);
        if (!o) continue;
        o->watchPose(true);
        for (const auto& component : o->components())
            if (auto* c = dynamic_cast<Collider*>(component.get()))
                if (c->inWorld_ && o->poseVersion() != c->seenPose_) placeStandalone(*c);
    }
    movedStatics_.clear();
}

void PhysicsWorld::placeBody(RigidBody& b) {
    SceneObject& o = b.object();
    const glm::quat q = o.rotation();
    const btTransform t = toBt(o.position() + q * b.applied_.centerOfMass, q);
    b.body_->setWorldTransform(t);
    b.body_->setInterpolationWorldTransform(t);
    b.motion_->setWorldTransform(t);
    if (b.inWorld_) {
        world_->updateSingleAabb(b.body_.get());
        b.body_->activate(true);
    }
    b.seenPose_ = o.poseVersion();
}

void PhysicsWorld::placeStandalone(Collider& c) {
    SceneObject& o = c.object();
    const glm::quat q = o.rotation();
    c.standalone_->setWorldTransform(toBt(o.position() + q * c.center, q));
    if (c.inWorld_) world_->updateSingleAabb(c.standalone_.get());
    c.seenPose_ = o.poseVersion();
}

// Bodies moved by the step hand their poses to their objects, parents before children so a
// child body is placed against its parent's new pose. Versions are taken only after the whole
// pass, since writing a parent touches its children again.
void PhysicsWorld::writeBack() {
    std::vector<RigidBody*>& written = written_;
    written.clear(); // kept between steps, so a step asks the allocator for nothing
    for (auto& ref : bodies_) {
        RigidBody* b = ref.get();
        if (!b || !b->inWorld_ || b->applied_.kinematic || !b->body_->isActive()) continue;
        const btTransform& t = b->body_->getWorldTransform();
        const glm::quat q = glm::normalize(toGlm(t.getRotation()));
        b->object().setPose(toGlm(t.getOrigin()) - q * b->applied_.centerOfMass, q);
        written.push_back(b);
    }
    for (RigidBody* b : written)
        b->seenPose_ = b->object().poseVersion();
}

void PhysicsWorld::runActions(float dt) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        const RigidBody* b = actions_[i].body.get();
        if (b && b->inWorld_ && !b->applied_.kinematic) actions_[i].action->updateAction(world_.get(), dt);
    }
}

namespace {
// Closest solid hit, with the compound child or triangle it landed on.
struct ClosestSolid : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int part = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
} // namespace

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 direction, float maxDistance) {
    if (!world_ || maxDistance <= 0.0f || glm::length(direction) == 0.0f) return std::nullopt;
    flush();
    syncPoses();
    const glm::vec3 to = from + glm::normalize(direction) * maxDistance;
    ClosestSolid cb(toBt(from), toBt(to));
    cb.m_collisionFilterGroup = collision_groups::kWheelRay;
    cb.m_collisionFilterMask = collision_groups::kWheelRayMask;
    world_->rayTest(toBt(from), toBt(to), cb);
    if (!cb.hasHit()) return std::nullopt;
    Collider* c = colliderOf(cb.m_collisionObject, cb.part);
    if (!c) return std::nullopt;
    RayHit hit;
    hit.collider = c->self<Collider>();
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}
