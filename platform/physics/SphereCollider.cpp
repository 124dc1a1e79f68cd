/*
 * Builds the Bullet sphere for a collider, holding the radius to at least 0.001 so a zero or
 * negative one still yields a tiny sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>

REGISTER_COMPONENT(SphereCollider);

std::shared_ptr<btCollisionShape> SphereCollider::makeShape(bool) const {
    return std::shared_ptr<btCollisionShape>(new btSphereShape(std::max(radius, 0.001f)));
}
