/*
 * Turns edge lengths into Bullet's half extents, at least 0.001 each, so a zero or negative size
 * still gives a box.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/common.hpp>

REGISTER_COMPONENT(BoxCollider);

std::shared_ptr<btCollisionShape> BoxCollider::makeShape(bool) const {
    return std::shared_ptr<btCollisionShape>(new btBoxShape(toBt(glm::max(size * 0.5f, glm::vec3(0.001f)))));
}
