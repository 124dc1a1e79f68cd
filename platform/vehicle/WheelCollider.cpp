/*
 * Builds the wheel's sensor sphere and bumps the shared generation on enable and disable, which
 * makes a rig's next sync collect its wheels again.
 */
#include "platform/vehicle/WheelCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>

REGISTER_COMPONENT(WheelCollider);

std::shared_ptr<btCollisionShape> WheelCollider::makeShape(bool) const {
    // A zero or negative sensorRadius still gives a sphere of 0.01.
    return std::shared_ptr<btCollisionShape>(new btSphereShape(std::max(sensorRadius, 0.01f)));
}

void WheelCollider::onEnable() {
    Collider::onEnable();
    ++generation_;
}

void WheelCollider::onDisable() {
    Collider::onDisable();
    ++generation_;
}
