// The on-screen steering wheel: grab it with the mouse or a finger and turn it round its centre.
// Lock to lock is twice maxAngle; let go and it turns back to straight at returnSpeed. Its turn
// goes to the truck while the steering-wheel mode is on.
//
// Scene fields: maxAngle (degrees either way, 270), returnSpeed (degrees per second, 540),
// onlyInWheelMode (true: shown and grabbed only while the truck tagged "Player" steers from it).
// angle (degrees, positive clockwise) is what the wheel shows now; read it, don't set it.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/vec2.hpp>

class SteeringWheelControl : public Component {
public:
    float maxAngle = 270.0f;
    float returnSpeed = 540.0f;
    bool onlyInWheelMode = true;
    float angle = 0.0f;

    bool grabbed() const { return grabbed_; }
    // -1..1, what the truck is given.
    float turn() const { return maxAngle > 0.0f ? angle / maxAngle : 0.0f; }

    static void describe(ComponentType<SteeringWheelControl>& t);

protected:
    void onFrame() override;
    void onDisable() override;

private:
    bool wanted() const;
    bool grabbed_ = false;
    float lastPointerAngle_ = 0.0f;
};
