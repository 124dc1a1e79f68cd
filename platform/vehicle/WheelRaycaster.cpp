/*
 * Finds what a wheel stands on: castRay sends one closest-hit ray through the Bullet world, and
 * GroundOnly refuses unwanted objects before they are tested, so they cannot hide the road behind
 * them.
 */
#include "platform/vehicle/WheelRaycaster.h"

#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace {
struct GroundOnly : btCollisionWorld::ClosestRayResultCallback {
    GroundOnly(const btVector3& from, const btVector3& to, const btRigidBody& chassis)
        : ClosestRayResultCallback(from, to), chassis(chassis) {
        m_collisionFilterGroup = collision_groups::kWheelRay;
        m_collisionFilterMask = collision_groups::kWheelRayMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The base test covers only groups and masks. This also drops the chassis, objects without
        // contact response, and bodies whose collision with the chassis is switched off.
        return o != &chassis && o->hasContactResponse() && chassis.checkCollideWith(o);
    }
    const btRigidBody& chassis;
};
} // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    btDiscreteDynamicsWorld* world = world_.bullet();
    if (!world) return nullptr;
    GroundOnly cb(from, to, chassis_);
    world->rayTest(from, to, cb);
    // Null tells the vehicle that this wheel is in the air; result stays untouched.
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
}
