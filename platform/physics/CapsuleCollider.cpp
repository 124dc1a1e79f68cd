/*
 * Builds a Bullet capsule along the chosen axis, falling back to y for any direction other than 0
 * or 2.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>

REGISTER_COMPONENT(CapsuleCollider);

std::shared_ptr<btCollisionShape> CapsuleCollider::makeShape(bool) const {
    // Radius 0.5 and height 2 give a straight part of 1; height 0.8 gives 0, which leaves a
    // sphere.
    const float r = std::max(radius, 0.001f);
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(height - 2.0f * r, 0.0f);
    switch (direction) {
    case 0:
        return std::shared_ptr<btCollisionShape>(new btCapsuleShapeX(r, straight));
    case 2:
        return std::shared_ptr<btCollisionShape>(new btCapsuleShapeZ(r, straight));
    default:
        return std::shared_ptr<btCollisionShape>(new btCapsuleShape(r, straight));
    }
}
