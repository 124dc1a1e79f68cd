/*
 * Ties a collider's life to the physics world: enabling installs the world if needed, while the
 * other calls act only on one that exists.
 */
#include "platform/physics/Collider.h"

#include "platform/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

Collider::Collider() = default;

Collider::~Collider() {
    // Bullet keeps a raw pointer to standalone_, so it is taken out before the member is freed.
    if (inWorld_)
        if (PhysicsWorld* w = PhysicsWorld::find(); w && w->bullet())
            w->bullet()->removeCollisionObject(standalone_.get());
}

void Collider::onEnable() {
    PhysicsWorld::install(Runtime::current()).colliderEnabled(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->colliderDisabled(*this);
}

void Collider::Refresh() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->colliderChanged(*this);
}
