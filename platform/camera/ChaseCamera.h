// The follow camera of the driving views: after everything has moved each frame, it glides its
// object to a point behind the target vehicle (against the vehicle's heading) and above it, and
// looks at the vehicle. Switched on and off through its enabled flag.
//
// Scene fields: target (the vehicle object), distance (10), height (4), damping (how fast the
// position closes in, per second; 0 snaps), rotationDamping (how fast it swings round behind a
// turning vehicle, per second; 0 snaps), lookHeight (the point looked at, above the target, 1).
// When the target changes to a vehicle with a CameraConfig, distance and height become its values.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class SceneObject;

class ChaseCamera : public Component {
public:
    Ref<SceneObject> target;
    float distance = 10.0f;
    float height = 4.0f;
    float damping = 5.0f;
    float rotationDamping = 3.0f;
    float lookHeight = 1.0f;

    // Where the camera is heading for now, for the target's current pose and the yaw followed so far.
    glm::vec3 goalPosition() const;

    static void describe(ComponentType<ChaseCamera>& t);

protected:
    void onEnable() override;
    void onLateFrame() override;

private:
    void targetChanged(SceneObject& vehicle);

    HandleId followed_;         // the target last followed, to notice a change
    bool headingKnown_ = false; // false until the first follow after being enabled
    float yaw_ = 0.0f;          // radians about y of the heading the camera sits behind
};
