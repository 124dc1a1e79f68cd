// The orbit view: the camera circles its target at a distance, looking at it, and the player turns
// it by dragging the pointer (a drag that starts on a UI element that takes the pointer is the UI's,
// not the camera's). Switched on and off through its enabled flag.
//
// Scene fields: target, distance (10), yaw (degrees about y, 0 puts the camera behind the target's
// world +z), pitch (degrees above the horizon, 20), minPitch (-10), maxPitch (80), sensitivity
// (degrees per pixel dragged, 0.3), lookHeight (1).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class SceneObject;

class OrbitCamera : public Component {
public:
    Ref<SceneObject> target;
    float distance = 10.0f;
    float yaw = 0.0f;
    float pitch = 20.0f;
    float minPitch = -10.0f;
    float maxPitch = 80.0f;
    float sensitivity = 0.3f;
    float lookHeight = 1.0f;

    // Turns the view by the given degrees; pitch stays inside its limits.
    void orbit(float yawDegrees, float pitchDegrees);
    // Where the camera sits for the current angles.
    glm::vec3 orbitPosition() const;

    static void describe(ComponentType<OrbitCamera>& t);

protected:
    void onEnable() override;
    void onLateFrame() override;

private:
    void readDrag();

    bool dragging_ = false;
    glm::vec2 lastPointer_{0.0f};
};
