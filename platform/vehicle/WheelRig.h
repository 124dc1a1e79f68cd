// The raycast wheels under one body, shared by the truck's controller and the trailer: Bullet's
// raycast vehicle built from the active wheel colliders below the body's object (not those under
// another body, such as a trailer's), rebuilt when wheels come or go or the body's frame moves.
#pragma once
#include "platform/Ref.h"
#include "platform/vehicle/WheelCollider.h"

#include <memory>
#include <vector>

class btRaycastVehicle;
class RigidBody;
class WheelRaycaster;

class WheelRig {
public:
    WheelRig();
    ~WheelRig();
    WheelRig(const WheelRig&) = delete;
    WheelRig& operator=(const WheelRig&) = delete;

    // Brings the rig in line with the body's current wheels. True when there are wheels to drive.
    bool sync(RigidBody& body);
    // Takes the wheels out of the simulation (the owner is being disabled).
    void release();

    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    WheelCollider* wheel(int i) const { return wheels_[static_cast<size_t>(i)].get(); }
    // Engine force in newtons; brake as a force in newtons held for one step of dt seconds.
    void setEngineForce(int i, float newtons);
    void setBrake(int i, float newtons, float dt);
    void setSteering(int i, float radians);
    bool grounded(int i) const;
    int groundedCount() const;
    // Tyres at a standstill grip: in this step, if the body is below walking pace, its drift is
    // taken out at its centre, up to maxForce newtons, after the wheels have acted. Bullet's
    // per-wheel rolling friction alone lets a body loaded away from its centre (a truck with a
    // trailer on its hitch) creep on flat ground: each wheel cancels a rocking motion that the
    // next step brings back, and a little forward speed is left over every time.
    void holdAtStandstill(float maxForce) { holdForce_ = maxForce; }
    // Places each wheel's visible model: suspension travel, steering and spin.
    void updateModels() const;

private:
    class StepAction;
    void rebuild(RigidBody& body, std::vector<Ref<WheelCollider>> wheels);
    void applyHold(float dt);

    Ref<RigidBody> body_;
    std::vector<Ref<WheelCollider>> wheels_;
    uint64_t wheelGeneration_ = 0;
    uint64_t frameGeneration_ = 0;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::unique_ptr<StepAction> action_;
    float holdForce_ = 0.0f;
};
