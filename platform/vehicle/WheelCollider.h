// One wheel of a vehicle or trailer, on its own object below the body: the object stands where
// the hub sits with the suspension at rest. The wheel rolls on a ray cast down from above the
// hub; its small sphere is a sensor that trigger volumes count (tag the object "WheelObj") and
// that nothing else touches.
#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTuning.h"

class WheelCollider : public Collider {
public:
    // Tuning (platform/physics/PhysicsTuning.h explains each).
    float radius = tuning::kWheelRadius;
    float suspensionRestLength = tuning::kSuspensionRestLength;
    float suspensionStiffness = tuning::kSuspensionStiffness;
    float suspensionDamping = tuning::kSuspensionDamping;
    float suspensionCompression = tuning::kSuspensionCompression;
    float maxSuspensionTravel = tuning::kMaxSuspensionTravel;
    float frictionSlip = tuning::kFrictionSlip;
    float rollInfluence = tuning::kRollInfluence;
    bool steer = false;     // turns with the steering
    bool motor = false;     // driven by the engine
    bool brake = true;      // takes the service brake
    bool handbrake = false; // takes the handbrake
    float sensorRadius = tuning::kWheelSensorRadius;
    Ref<SceneObject> model; // the visible wheel, turned and spun to match

    ColliderRole role() const override { return ColliderRole::Sensor; }

    // Bumped whenever any wheel joins or leaves, so rigs rebuild only when their set changed.
    static uint64_t generation() { return generation_; }

    static void describe(ComponentType<WheelCollider>& t) {
        t.field("center", &WheelCollider::center)
            .field("radius", &WheelCollider::radius)
            .field("suspensionRestLength", &WheelCollider::suspensionRestLength)
            .field("suspensionStiffness", &WheelCollider::suspensionStiffness)
            .field("suspensionDamping", &WheelCollider::suspensionDamping)
            .field("suspensionCompression", &WheelCollider::suspensionCompression)
            .field("maxSuspensionTravel", &WheelCollider::maxSuspensionTravel)
            .field("frictionSlip", &WheelCollider::frictionSlip)
            .field("rollInfluence", &WheelCollider::rollInfluence)
            .field("steer", &WheelCollider::steer)
            .field("motor", &WheelCollider::motor)
            .field("brake", &WheelCollider::brake)
            .field("handbrake", &WheelCollider::handbrake)
            .field("sensorRadius", &WheelCollider::sensorRadius)
            .field("model", &WheelCollider::model);
    }

protected:
    std::shared_ptr<btCollisionShape> makeShape(bool partOfBody) const override;
    void onEnable() override;
    void onDisable() override;

private:
    static inline uint64_t generation_ = 1;
};
