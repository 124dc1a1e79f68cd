// One wheel of a vehicle or trailer, on its own object below the body: the object stands where
// the hub sits with the suspension at rest. The wheel rolls on a ray cast down from above the
// hub; its small sphere is a sensor that trigger volumes count (tag the object "WheelObj") and
// that nothing else touches.
#pragma once
#include "platform/physics/Collider.h"

class WheelCollider : public Collider {
public:
    float radius = 0.5f;
    float suspensionRestLength = 0.3f; // m of travel above the hub at rest
    float suspensionStiffness = 40.0f; // per unit of body mass, as Bullet counts it
    float suspensionDamping = 4.0f;    // while extending
    float suspensionCompression = 5.0f;
    float maxSuspensionTravel = 0.3f; // m
    float frictionSlip = 1.5f;        // grip: friction impulse per unit of load
    float rollInfluence = 0.2f;       // 0 keeps the body level in turns, 1 lets it roll fully
    bool steer = false;               // turns with the steering
    bool motor = false;               // driven by the engine
    bool brake = true;                // takes the service brake
    bool handbrake = false;           // takes the handbrake
    float sensorRadius = 0.3f;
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
