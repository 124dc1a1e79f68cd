// What is in the simulation: bodies and their compounds, standalone colliders, joints and the
// actions bound to bodies. Enabling marks the structure for the next step; disabling takes
// things out at once, since the component may be gone by then.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjectTags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <unordered_map>

namespace {

// Counts the parents above the object: a root gives 0, its grandchild 2. resolveStructure sorts
// the bodies by this.
int depthOf(const SceneObject& o) {
    int d = 0;
    for (SceneObject* p = o.parent().get(); p; p = p->parent().get())
        ++d;
    return d;
}

} // namespace

// A body that is disabled is passed over, so a search up the parents goes on to the next one above
// it.
RigidBody* PhysicsWorld::bodyAt(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->registered_) return b;
    return nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::bodyEnabled(RigidBody& b) {
    // A second call stops here, which keeps bodies_ free of duplicates. Nothing enters the world
    // yet: the dirty marks make the next resolveStructure build the compound, and rebuildBody then
    // adds the body.
    if (b.registered_) return;
    ensureBullet();
    tagBulletObject(*b.body_, b, BulletObjectKind::Body);
    b.registered_ = true;
    b.shapeDirty_ = true;
    b.seenPose_ = ~uint64_t{0};
    bodies_.push_back(b.self<RigidBody>());
    structureDirty_ = true;
}

// Takes the body out of the world at once, joints included. Bound actions stay in actions_, so a
// body that is enabled again finds its action and is kept awake by addBody.
void PhysicsWorld::bodyDisabled(RigidBody& b) {
    if (!b.registered_) return;
    removeBody(b);
    b.registered_ = false;
    // The colliders themselves stay registered; with registered_ now false, bodyAt skips this body
    // when they look for an owner again.
    b.children_.clear();
    const Ref<RigidBody> self = b.self<RigidBody>();
    std::erase(bodies_, self);
    // Its colliders, if they stay, now belong to a body further up or become static.
    structureDirty_ = true;
    releaseBulletIfEmpty();
}

// Goes further than bodyDisabled, which it runs first: bound actions are dropped too, and a joint
// last built on this body at either end gives up its constraint. The joints stay in joints_, since
// their own components may live on.
void PhysicsWorld::bodyDestroyed(RigidBody& b) {
    bodyDisabled(b);
    const Ref<RigidBody> self = b.self<RigidBody>();
    // Nothing may keep pointing at the Bullet body once the component is gone.
    std::erase_if(actions_, [&](const BoundAction& a) { return a.body == self; });
    for (auto& ref : joints_)
        if (HingeJoint* j = ref.get(); j && (j->builtA_ == self || j->builtB_ == self)) removeJoint(*j);
    releaseBulletIfEmpty();
}

// An unregistered body is left alone here; its fields keep the new values, and the differences
// from applied_ remain to be found later.
void PhysicsWorld::bodySettingsChanged(RigidBody& b) {
    if (b.registered_) applyBodySettings(b);
}

void PhysicsWorld::colliderEnabled(Collider& c) {
    if (c.registered_) return;
    ensureBullet();
    c.registered_ = true;
    c.shapeDirty_ = true;
    c.seenPose_ = ~uint64_t{0};
    colliders_.push_back(c.self<Collider>());
    structureDirty_ = true;
}

// A standalone object leaves the world here, but a shape inside a compound stays until the next
// resolveStructure rebuilds the body. childShapes_ shares ownership of that shape, so it outlives
// the collider if need be.
void PhysicsWorld::colliderDisabled(Collider& c) {
    if (!c.registered_) return;
    // Comes first, so that trigger exits go out while the collider still has its registration,
    // owner and carrier.
    colliderLeaves(c);
    removeStandalone(c);
    if (RigidBody* owner = c.owner_.get()) owner->shapeDirty_ = true;
    c.owner_ = {};
    c.carrier_ = {};
    c.registered_ = false;
    std::erase(colliders_, c.self<Collider>());
    structureDirty_ = true;
    releaseBulletIfEmpty();
}

// Only marks the collider; resolveStructure makes the new shape. New friction and bounciness
// arrive by the same way, because a dirty collider loses its standalone object and gets a fresh
// one, or has its body rebuilt.
void PhysicsWorld::colliderChanged(Collider& c) {
    if (!c.registered_) return;
    c.shapeDirty_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::jointEnabled(HingeJoint& j) {
    if (j.registered_) return;
    ensureBullet();
    j.registered_ = true;
    joints_.push_back(j.self<HingeJoint>());
    structureDirty_ = true;
}

// The constraint goes right away, so the structure needs no dirty mark.
void PhysicsWorld::jointDisabled(HingeJoint& j) {
    if (!j.registered_) return;
    removeJoint(j);
    j.registered_ = false;
    std::erase(joints_, j.self<HingeJoint>());
    releaseBulletIfEmpty();
}

void PhysicsWorld::bindAction(RigidBody& b, btActionInterface& action) {
    // An action is bound to one body at a time, so binding again moves it. This may also let go of
    // an empty Bullet world, which is why ensureBullet comes after it.
    unbindAction(action);
    ensureBullet();
    actions_.push_back({b.self<RigidBody>(), &action});
    // A body that sleeps is not integrated, but its action would go on pushing it; it stays awake.
    if (b.inWorld_ && !b.applied_.kinematic) b.body_->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::unbindAction(btActionInterface& action) {
    Ref<RigidBody> body;
    // The body has to be looked up before the entry is erased, as the entry is the only link from
    // the action to it.
    for (auto& a : actions_)
        if (a.action == &action) body = a.body;
    std::erase_if(actions_, [&](const BoundAction& a) { return a.action == &action; });
    // Asked after the erase, so a body with a second action still counts as driven and stays
    // awake. Otherwise it may sleep again, which takes forceActivationState: the plain setter does
    // not leave DISABLE_DEACTIVATION.
    if (RigidBody* b = body.get(); b && b->inWorld_ && !b->applied_.kinematic && !hasAction(*b)) {
        b->body_->forceActivationState(ACTIVE_TAG);
        b->body_->activate(true);
    }
    releaseBulletIfEmpty();
}

bool PhysicsWorld::hasAction(const RigidBody& b) const {
    const Ref<RigidBody> self = b.self<RigidBody>();
    return std::any_of(actions_.begin(), actions_.end(),
                       [&](const BoundAction& a) { return a.body == self; });
}

// ---------------------------------------------------------------- resolving the structure

// Every registered collider finds the nearest body above it; compounds whose child lists
// changed are rebuilt; standalone objects are made for statics, triggers and sensors.
void PhysicsWorld::resolveStructure() {
    // Cleared before the work, so that a mark set while resolving is kept for the next round.
    structureDirty_ = false;
    std::unordered_map<const RigidBody*, std::vector<Ref<Collider>>> members;
    for (auto& ref : colliders_) {
        Collider* c = ref.get();
        if (!c) continue;
        RigidBody* owner = nullptr;
        // The search starts at the collider's own object and stops at the nearest body. With
        // bodies on both a car and its door, a collider under the door belongs to the door.
        for (const SceneObject* o = &c->object(); o && !owner; o = o->parent().get())
            owner = bodyAt(*o);
        const bool partOfBody = owner && c->role() == ColliderRole::Solid;
        // Triggers and sensors get a carrier too, though they never join the compound.
        // gatherEvents compares carriers to keep a trigger from seeing the body it rides on.
        c->carrier_ = owner ? owner->self<RigidBody>() : Ref<RigidBody>();
        // The shape is also remade when the collider moves between standing alone and being part
        // of a body, since makeShape is told which of the two it is for.
        if (c->shapeDirty_ || !c->shape_ || c->shapeForBody_ != partOfBody) {
            // The standalone object holds a raw pointer to the old shape, so it has to go before
            // the shape is replaced.
            removeStandalone(*c);
            c->shape_ = c->makeShape(partOfBody);
            c->shapeForBody_ = partOfBody;
            c->shapeDirty_ = false;
            if (owner) owner->shapeDirty_ = true;
        }
        if (partOfBody) {
            // A solid that was static until now would otherwise be in the world twice, once by
            // itself and once in the compound.
            removeStandalone(*c);
            members[owner].push_back(ref);
            c->owner_ = owner->self<RigidBody>();
        } else {
            c->owner_ = {};
            ensureStandalone(*c);
        }
    }
    for (auto& ref : bodies_) {
        RigidBody* b = ref.get();
        if (!b) continue;
        b->depth_ = depthOf(b->object());
        auto it = members.find(b);
        std::vector<Ref<Collider>> kids = it == members.end() ? std::vector<Ref<Collider>>{} : it->second;
        // The lists are compared in order, and the order is that of colliders_. A body that lost a
        // collider to another body is caught here even when no shape was marked dirty.
        if (b->shapeDirty_ || kids != b->children_)
            rebuildBody(*b, std::move(kids));
        else if (!b->inWorld_)
            addBody(*b);
    }
    // Puts each parent body before the bodies below it; equal depths keep their order, and expired
    // references count as depth 0.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Ref<RigidBody>& x, const Ref<RigidBody>& y) {
        const RigidBody* a = x.get();
        const RigidBody* b = y.get();
        return (a ? a->depth_ : 0) < (b ? b->depth_ : 0);
    });
    // By now every live body has its final compound and place. Joints already built by addBody
    // during the loop are recognised as current and left alone.
    refreshJoints();
}

// The compound is made anew from the colliders' current places relative to the body's object;
// a collider moved under its body by code takes effect through Collider::Refresh.
void PhysicsWorld::rebuildBody(RigidBody& b, std::vector<Ref<Collider>> children) {
    const bool wasIn = b.inWorld_;
    if (wasIn) removeBody(b);
    SceneObject& o = b.object();
    const glm::quat invRot = glm::inverse(o.rotation());
    const glm::vec3 origin = o.position();
    const glm::vec3 com = b.centerOfMass;
    // Above eight children the compound keeps a bounding tree over them; for fewer, testing each
    // child costs less than the tree.
    auto compound = std::make_unique<btCompoundShape>(children.size() > 8);
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    float friction = 0.5f, bounciness = 0.0f;
    for (auto& ref : children) {
        Collider* c = ref.get();
        const glm::quat relRot = glm::normalize(invRot * c->object().rotation());
        // Bullet puts a body's origin at its centre of mass, so children shift by -com. With com
        // (0, -0.5, 0), a collider at local (0, 1, 0) with no centre offset lands at (0, 1.5, 0).
        const glm::vec3 relPos = invRot * (c->object().position() - origin) + relRot * c->center;
        compound->addChildShape(toBt(relPos - com, relRot), c->shape_.get());
        shapes.push_back(c->shape_);
        // One Bullet body has one friction and one restitution, so the first collider in the list
        // decides for all. A body without colliders gets 0.5 and 0.
        if (shapes.size() == 1) {
            friction = c->friction;
            bounciness = c->bounciness;
        }
    }
    // The placeholder gives the compound an extent for applyMass to compute inertia from; addBody
    // sees to it that it touches nothing.
    if (children.empty()) compound->addChildShape(btTransform::getIdentity(), b.placeholder_.get());
    b.body_->setCollisionShape(compound.get());
    b.compound_ = std::move(compound); // the old compound goes only now that the body lets go of it
    b.childShapes_ = std::move(shapes);
    b.children_ = std::move(children);
    b.body_->setFriction(friction);
    b.body_->setRestitution(bounciness);
    // Joint frames are measured from the centre of mass, so the new generation tells refreshJoints
    // that joints on this body are out of date.
    if (com != b.applied_.centerOfMass) {
        b.applied_.centerOfMass = com;
        ++b.frameGeneration_;
    }
    b.shapeDirty_ = false;
    // Needs the new compound in place, because the inertia comes from its shape.
    applyMass(b);
    placeBody(b);
    if (b.registered_) addBody(b);
}

// Goes by applied_.kinematic, not the public field, so switchKinematic must update that first.
// Mass zero is how Bullet marks a body that forces do not move.
void PhysicsWorld::applyMass(RigidBody& b) {
    if (b.applied_.kinematic) {
        b.body_->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(b.mass, 0.001f);
        btVector3 inertia(0, 0, 0);
        b.compound_->calculateLocalInertia(mass, inertia);
        b.body_->setMassProps(mass, inertia);
    }
    b.body_->updateInertiaTensor();
    // Keeps the raw value, not the clamped one. A mass of 0 runs as 0.001, yet still compares
    // equal in applyBodySettings and is not applied again every time.
    b.applied_.mass = b.mass;
}

// Filter groups are fixed at insertion, so a body that changes kind or gains its first collider
// has to be removed and added again. Joints waiting for this body are built at the end.
void PhysicsWorld::addBody(RigidBody& b) {
    if (b.inWorld_ || !b.registered_) return;
    using namespace collision_groups;
    int group = b.applied_.kinematic ? kKinematic : kDynamic;
    int mask = b.applied_.kinematic ? kKinematicMask : kDynamicMask;
    if (b.children_.empty()) group = mask = 0; // a body without colliders touches nothing
    world_->addRigidBody(b.body_.get(), group, mask);
    b.inWorld_ = true;
    if (!b.applied_.gravity) b.body_->setGravity(btVector3(0, 0, 0));
    if (b.applied_.kinematic || hasAction(b)) {
        b.body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body_->forceActivationState(ACTIVE_TAG);
        b.body_->activate(true);
    }
    refreshJoints();
}

void PhysicsWorld::removeBody(RigidBody& b) {
    if (!b.inWorld_) return;
    // Constraints point at the Bullet body, so they leave before it does. addBody brings them
    // back.
    detachDependents(b);
    world_->removeRigidBody(b.body_.get());
    b.inWorld_ = false;
}

// Field values from data or scripts take effect here, before each step and on the setters.
void PhysicsWorld::applyBodySettings(RigidBody& b) {
    // Comes before the mass check: the switch applies the mass itself, so the next line then finds
    // nothing left to do.
    if (b.isKinematic != b.applied_.kinematic) switchKinematic(b);
    if (b.mass != b.applied_.mass) applyMass(b);
    if (b.drag != b.applied_.drag || b.angularDrag != b.applied_.angularDrag) {
        b.applied_.drag = b.drag;
        b.applied_.angularDrag = b.angularDrag;
        // Bullet scales velocity by (1 - d)^dt each step; e^-drag per second is that with 1 - d = e^-drag.
        b.body_->setDamping(1.0f - std::exp(-std::max(b.drag, 0.0f)),
                            1.0f - std::exp(-std::max(b.angularDrag, 0.0f)));
    }
    if (b.useGravity != b.applied_.gravity) {
        b.applied_.gravity = b.useGravity;
        int flags = b.body_->getFlags();
        // Without this flag Bullet would hand the body the world's gravity again at its next
        // insertion.
        b.body_->setFlags(b.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                       : flags | BT_DISABLE_WORLD_GRAVITY);
        b.body_->setGravity(b.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
        b.body_->activate(true);
    }
    const glm::bvec3 fp{b.freezePositionX, b.freezePositionY, b.freezePositionZ};
    const glm::bvec3 fr{b.freezeRotationX, b.freezeRotationY, b.freezeRotationZ};
    if (fp != b.applied_.freezePosition || fr != b.applied_.freezeRotation) {
        b.applied_.freezePosition = fp;
        b.applied_.freezeRotation = fr;
        // A frozen axis gets factor 0. With X frozen, a velocity of (3, 2, 0) becomes (0, 2, 0)
        // below.
        const btVector3 lin(fp.x ? 0.0f : 1.0f, fp.y ? 0.0f : 1.0f, fp.z ? 0.0f : 1.0f);
        const btVector3 ang(fr.x ? 0.0f : 1.0f, fr.y ? 0.0f : 1.0f, fr.z ? 0.0f : 1.0f);
        b.body_->setLinearFactor(lin);
        b.body_->setAngularFactor(ang);
        // A zero factor only stops new forces; the motion already under way must go too.
        b.body_->setLinearVelocity(b.body_->getLinearVelocity() * lin);
        b.body_->setAngularVelocity(b.body_->getAngularVelocity() * ang);
        b.body_->activate(true);
    }
    // Only marks the body. applied_.centerOfMass must keep the old value until rebuildBody shifts
    // the children, or the compound and the joint frames would disagree.
    if (b.centerOfMass != b.applied_.centerOfMass) {
        b.shapeDirty_ = true;
        structureDirty_ = true;
    }
}

// Out of the world, new flags and mass, back in: Bullet refreshes filters and islands only on
// insertion. The motion state gets the current pose first, or a kinematic body would be pulled
// back to where the motion state last was.
void PhysicsWorld::switchKinematic(RigidBody& b) {
    const bool wasIn = b.inWorld_;
    btTransform t = b.body_->getWorldTransform();
    b.motion_->setWorldTransform(t);
    if (wasIn) removeBody(b);
    // Set between removal and insertion: applyMass and addBody read it to choose mass, groups and
    // activation.
    b.applied_.kinematic = b.isKinematic;
    int flags = b.body_->getCollisionFlags();
    b.body_->setCollisionFlags(b.isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                             : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body_->setLinearVelocity(btVector3(0, 0, 0));
    b.body_->setAngularVelocity(btVector3(0, 0, 0));
    // The interpolation state is reset along with the velocities, so no motion from before the
    // switch carries over.
    b.body_->setInterpolationWorldTransform(t);
    b.body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    applyMass(b);
    if (wasIn) addBody(b);
}

// ---------------------------------------------------------------- standalone colliders

void PhysicsWorld::ensureStandalone(Collider& c) {
    // An object already in the world is kept as it is; resolveStructure removes it first when the
    // collider is dirty.
    if (c.inWorld_) return;
    using namespace collision_groups;
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.shape_.get());
    o->setFriction(c.friction);
    o->setRestitution(c.bounciness);
    int group = kStatic, mask = kStaticMask;
    BulletObjectKind kind = BulletObjectKind::StaticSolid;
    switch (c.role()) {
    case ColliderRole::Solid:
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        break;
    case ColliderRole::Trigger:
        // Without contact response Bullet still fills the manifolds that gatherEvents reads, but
        // pushes nothing apart.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        group = kTrigger;
        mask = kTriggerMask;
        kind = BulletObjectKind::Trigger;
        break;
    case ColliderRole::Sensor:
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        group = kSensor;
        mask = kSensorMask;
        kind = BulletObjectKind::Sensor;
        break;
    }
    // colliderOf finds its way back from the Bullet object through this tag, so it is set before
    // insertion.
    tagBulletObject(*o, c, kind);
    c.standalone_ = std::move(o);
    // Must precede addCollisionObject, which takes the first bounds from the object's transform.
    placeStandalone(c);
    c.object().watchPose(true);
    world_->addCollisionObject(c.standalone_.get(), group, mask);
    c.inWorld_ = true;
    if (kind == BulletObjectKind::StaticSolid) {
        // Asleep, a static is left out of the per-step bounds update; moving it updates by hand.
        c.standalone_->setActivationState(ISLAND_SLEEPING);
    } else {
        // Triggers and sensors stay awake, so their overlaps are confirmed every step even
        // while the body inside sleeps.
        c.standalone_->forceActivationState(DISABLE_DEACTIVATION);
    }
}

// Harmless for a collider that has no standalone object. The world lets go of the object before it
// is freed.
void PhysicsWorld::removeStandalone(Collider& c) {
    if (c.inWorld_ && world_) world_->removeCollisionObject(c.standalone_.get());
    c.inWorld_ = false;
    c.standalone_.reset();
}

// ---------------------------------------------------------------- joints and actions

void PhysicsWorld::refreshJoints() {
    // Can be called at any time: it drops joints that lack a body, rebuilds stale ones and leaves
    // the rest untouched.
    for (auto& ref : joints_) {
        HingeJoint* j = ref.get();
        if (!j) continue;
        RigidBody* a = bodyAt(j->object());
        // A reference that is set but whose body is gone still has an id. Such a joint waits
        // instead of being pinned to the world like one with no connected body.
        const bool wantsB = static_cast<bool>(j->connectedBody.id());
        RigidBody* b = j->connectedBody.get();
        const bool ready = a && a->inWorld_ && (!wantsB || (b && b->registered_ && b->inWorld_)) && a != b;
        if (!ready) {
            removeJoint(*j);
            continue;
        }
        const bool current = j->inWorld_ && j->builtA_.get() == a && j->builtB_.get() == b &&
                             j->builtGenA_ == a->frameGeneration_ &&
                             (!b || j->builtGenB_ == b->frameGeneration_);
        if (current) continue;
        removeJoint(*j);
        buildJoint(*j, *a, b);
    }
}

// Frames are kept in object space, so a rebuilt joint (kinematic switch, new centre of mass)
// joins the same two points it joined before.
void PhysicsWorld::buildJoint(HingeJoint& j, RigidBody& a, RigidBody* b) {
    // A zero axis cannot be normalized, so the hinge falls back to Y.
    glm::vec3 axis = glm::length(j.axis) > 0.0f ? glm::normalize(j.axis) : glm::vec3(0, 1, 0);
    // Bullet's hinge turns about the Z axis of its frame, so the basis rotates Z onto the wanted
    // axis.
    const btQuaternion basis = shortestArcQuat(btVector3(0, 0, 1), toBt(axis));
    // From object space to Bullet's body space: anchor (0, 1, 0) with a centre of mass at (0,
    // 0.25, 0) gives (0, 0.75, 0).
    const btTransform frameA(basis, toBt(j.anchor - a.applied_.centerOfMass));
    std::unique_ptr<btHingeConstraint> hinge;
    if (b) {
        // Taken from the poses at the first build and then kept. Measuring again at each rebuild
        // would make whatever angle the hinge has by then its new zero and shift the limits.
        if (!j.haveConnectedFrame_) {
            SceneObject& ao = a.object();
            SceneObject& bo = b->object();
            const glm::vec3 worldAnchor = ao.transformPoint(j.anchor);
            const glm::quat worldBasis = ao.rotation() * toGlm(basis);
            j.connectedAnchor_ = bo.inverseTransformPoint(worldAnchor);
            j.connectedBasis_ = glm::normalize(glm::inverse(bo.rotation()) * worldBasis);
            j.haveConnectedFrame_ = true;
        }
        const btTransform frameB(toBt(j.connectedBasis_),
                                 toBt(j.connectedAnchor_ - b->applied_.centerOfMass));
        hinge = std::make_unique<btHingeConstraint>(*a.body_, *b->body_, frameA, frameB, false);
    } else {
        // With one body, Bullet takes the world side of the hinge from the body's present
        // transform, so the body must already be placed.
        hinge = std::make_unique<btHingeConstraint>(*a.body_, frameA, false);
    }
    if (j.useLimits) hinge->setLimit(glm::radians(j.minAngle), glm::radians(j.maxAngle));
    // The second argument turns collisions between the linked bodies off, hence the negation.
    world_->addConstraint(hinge.get(), !j.enableCollision);
    j.constraint_ = std::move(hinge);
    j.builtA_ = a.self<RigidBody>();
    j.builtB_ = b ? b->self<RigidBody>() : Ref<RigidBody>();
    // The generations the frames were computed for; refreshJoints rebuilds the joint when either
    // body has moved on.
    j.builtGenA_ = a.frameGeneration_;
    j.builtGenB_ = b ? b->frameGeneration_ : 0;
    j.inWorld_ = true;
}

// Can be repeated without harm. The component stays in joints_, so refreshJoints may build it
// again.
void PhysicsWorld::removeJoint(HingeJoint& j) {
    if (j.inWorld_ && world_) world_->removeConstraint(j.constraint_.get());
    j.inWorld_ = false;
    j.constraint_.reset();
}

// Goes by the bodies the constraint was built with, since connectedBody may have been changed
// since.
void PhysicsWorld::detachDependents(const RigidBody& b) {
    const Ref<RigidBody> self = b.self<RigidBody>();
    for (auto& ref : joints_)
        if (HingeJoint* j = ref.get(); j && j->inWorld_ && (j->builtA_ == self || j->builtB_ == self))
            removeJoint(*j);
}
