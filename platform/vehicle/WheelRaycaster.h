// The wheels' view of the ground: the closest solid surface under a wheel, never a trigger, a
// wheel sensor, the vehicle's own body or a body joined to it (its trailer).
#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btRigidBody;
class PhysicsWorld;

class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(PhysicsWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    PhysicsWorld& world_;
    const btRigidBody& chassis_;
};
