// Trigger and collision events: read from Bullet's contact manifolds after the step, tracked from
// step to step, and delivered through the runtime once Bullet is done. A trigger's overlap counts
// only with a contact point at or inside its surface, never from bounding boxes alone.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjectTags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

namespace {

bool isTrigger(const btCollisionObject* o) {
    return bulletObjectKind(*o) == BulletObjectKind::Trigger;
}
bool isSensor(const btCollisionObject* o) {
    return bulletObjectKind(*o) == BulletObjectKind::Sensor;
}

// Still in the world, active, enabled and not on its way out this frame.
bool deliverable(const Ref<Collider>& ref) {
    const Collider* c = ref.get();
    return c && c->isActiveAndEnabled() && c->registered() && !c->object().pendingRemoval();
}

void send(TriggerEvent::Kind kind, SceneObject& target, SceneObject& other) {
    Runtime& rt = Runtime::current();
    switch (kind) {
    case TriggerEvent::Kind::Enter:
        rt.sendTriggerEnter(target, other);
        break;
    case TriggerEvent::Kind::Stay:
        rt.sendTriggerStay(target, other);
        break;
    case TriggerEvent::Kind::Exit:
        rt.sendTriggerExit(target, other);
        break;
    }
}

} // namespace

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    const BulletObjectKind kind = bulletObjectKind(*o);
    Component* owner = bulletObjectOwner(*o);
    if (!owner || kind == BulletObjectKind::None) return nullptr;
    if (kind != BulletObjectKind::Body) return static_cast<Collider*>(owner);
    auto* body = static_cast<RigidBody*>(owner);
    if (body->children_.empty()) return nullptr;
    const size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < body->children_.size()
                         ? static_cast<size_t>(childIndex)
                         : 0;
    return body->children_[i].get();
}

void PhysicsWorld::gatherEvents() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool t0 = isTrigger(o0), t1 = isTrigger(o1);
        if (t0 && t1) continue;
        if (t0 || t1) {
            const btCollisionObject* trigger = t0 ? o0 : o1;
            const btCollisionObject* other = t0 ? o1 : o0;
            Collider* tc = colliderOf(trigger, -1);
            for (int p = 0; p < points && tc; ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() > 0.0f) continue;
                Collider* oc = colliderOf(other, t0 ? pt.m_index1 : pt.m_index0);
                // A trigger riding on a body does not see that body's own colliders and wheels.
                if (oc && !(tc->carrier_ && oc->carrier_ == tc->carrier_)) triggers_.see(*tc, *oc);
            }
            continue;
        }
        if (isSensor(o0) || isSensor(o1)) continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            Collider* a = colliderOf(o0, pt.m_index0);
            Collider* b = colliderOf(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            const glm::vec3 at = 0.5f * (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB()));
            contacts_.see(*a, *b, at, toGlm(pt.m_normalWorldOnB), pt.getDistance());
        }
    }
    triggers_.endStep(triggerEvents_);
    // A pair with no moving body in it cannot be seen by Bullet, so its contact simply waits:
    // a body frozen as kinematic and released again does not hit the ground anew.
    auto observable = [](const Collider& a, const Collider& b) {
        auto moving = [](const Collider& c) {
            const RigidBody* body = c.attachedBody().get();
            return body && body->simulated() && !body->kinematic();
        };
        return moving(a) || moving(b);
    };
    contacts_.endStep(observable, contactEvents_);
}

void PhysicsWorld::dispatchEvents() {
    std::vector<TriggerEvent> triggerEvents;
    triggerEvents.swap(triggerEvents_);
    std::vector<ContactStart> contactEvents;
    contactEvents.swap(contactEvents_);
    contactStartsTotal_ += contactEvents.size();
    if (unloading_) return;
    // Any callback may deactivate, remove or move anything, so each delivery looks again.
    for (const TriggerEvent& e : triggerEvents) {
        if (!deliverable(e.trigger) || !deliverable(e.other)) continue;
        send(e.kind, e.trigger->object(), e.other->object());
        if (!deliverable(e.trigger) || !deliverable(e.other)) continue;
        send(e.kind, e.other->object(), e.trigger->object());
    }
    Runtime& rt = Runtime::current();
    auto velocityOf = [](const Collider& c) {
        const RigidBody* b = c.attachedBody().get();
        return b ? b->preStepVelocity_ : glm::vec3(0.0f);
    };
    for (ContactStart& s : contactEvents) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? s.a : s.b;
            const Ref<Collider>& other = side == 0 ? s.b : s.a;
            if (!deliverable(self) || !deliverable(other)) break;
            Collision c;
            c.other = other->object().self();
            c.relativeVelocity = velocityOf(*self) - velocityOf(*other);
            c.contacts = s.points;
            if (side == 1)
                for (auto& p : c.contacts)
                    p.normal = -p.normal;
            // To the collider's own object, and to its body's object when that is another one.
            Ref<SceneObject> bodyObject;
            if (RigidBody* b = self->attachedBody().get()) bodyObject = b->object().self();
            Ref<SceneObject> colliderObject = self->object().self();
            rt.sendCollision(*colliderObject, c);
            if (bodyObject && bodyObject != colliderObject && !bodyObject->pendingRemoval() &&
                deliverable(other))
                rt.sendCollision(*bodyObject, c);
        }
    }
}

// A collider going out of the world while inside triggers: they see it leave, now. A trigger
// going out forgets what it held.
void PhysicsWorld::colliderLeaves(Collider& c) {
    contacts_.forget(c);
    if (c.role() == ColliderRole::Trigger) {
        triggers_.forgetTrigger(c);
        return;
    }
    std::vector<Ref<Collider>> triggers = triggers_.leave(c);
    if (unloading_) return;
    const Ref<SceneObject> leaving = c.object().self();
    for (const Ref<Collider>& t : triggers) {
        if (!deliverable(t) || !leaving) continue;
        Runtime::current().sendTriggerExit(t->object(), *leaving);
        if (deliverable(t) && leaving) Runtime::current().sendTriggerExit(*leaving, t->object());
    }
}
