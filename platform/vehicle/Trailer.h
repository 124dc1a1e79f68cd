// A trailer: its own body on a hinge behind the tow vehicle, rolling on its own raycast wheels and
// braking with the tow vehicle. The centre-of-mass anchor names an object (one per load type)
// where the body's centre of mass sits. Hidden, the trailer leaves the simulation with its joint;
// shown again, it comes back hitched straight behind the tow vehicle where the scene placed it.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/physics/PhysicsTuning.h"
#include "platform/vehicle/WheelRig.h"

#include <glm/gtc/quaternion.hpp>

class RigidBody;

class Trailer : public Component {
public:
    Ref<SceneObject> centerOfMass;
    // Tuning (platform/physics/PhysicsTuning.h explains each).
    float brakeForce = tuning::kTrailerBrakeForce; // at full brake
    float rollingResistance = tuning::kTrailerRollingResistance;
    float dragCoefficient = tuning::kTrailerDrag;

    void SetCenterOfMass(Ref<SceneObject> anchor);
    // Degrees the trailer is turned from the tow vehicle about the vertical, positive to the right.
    float hitchAngle() const;
    Ref<RigidBody> towBody() const;
    const WheelRig& wheels() const { return rig_; }

    static void describe(ComponentType<Trailer>& t) {
        t.field("centerOfMass", &Trailer::centerOfMass)
            .field("brakeForce", &Trailer::brakeForce)
            .field("rollingResistance", &Trailer::rollingResistance)
            .field("dragCoefficient", &Trailer::dragCoefficient)
            .op("SetCenterOfMass", &Trailer::SetCenterOfMass);
    }

protected:
    void onCreate() override;
    void onEnable() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onDisable() override;

private:
    void applyCenterOfMass();

    WheelRig rig_;
    Ref<SceneObject> appliedAnchor_;
    bool shownBefore_ = false;
    glm::vec3 hitchedPosition_{0.0f};
    glm::quat hitchedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
