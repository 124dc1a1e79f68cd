/*
 * Eases the camera's object towards a spot behind and above its target. Each late frame settles
 * the heading first, derives the goal position from it, moves, and then aims from the new place. A
 * changed target or a re-enable makes the heading jump to the vehicle's at once, while the
 * position still glides.
 */
#include "platform/camera/ChaseCamera.h"

#include "platform/GameClock.h"
#include "platform/SceneObject.h"
#include "platform/camera/CameraConfig.h"
#include "platform/camera/Follow.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

REGISTER_COMPONENT(ChaseCamera);

void ChaseCamera::describe(ComponentType<ChaseCamera>& t) {
    t.field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("damping", &ChaseCamera::damping)
        .field("rotationDamping", &ChaseCamera::rotationDamping)
        .field("lookHeight", &ChaseCamera::lookHeight);
}

glm::vec3 ChaseCamera::goalPosition() const {
    // The target must be set. With yaw 0, distance 10 and height 4, a vehicle at the origin gives
    // (0, 4, -10).
    const glm::vec3 behind(-std::sin(yaw_), 0.0f, -std::cos(yaw_));
    return target->position() + behind * distance + glm::vec3(0.0f, height, 0.0f);
}

void ChaseCamera::onEnable() {
    // Switched back on (after an in-cab view, say): pick the heading up afresh rather than swinging
    // round from wherever it was left.
    headingKnown_ = false;
}

void ChaseCamera::targetChanged(SceneObject& vehicle) {
    followed_ = vehicle.handleId();
    headingKnown_ = false;
    if (const CameraConfig* config = vehicle.get<CameraConfig>()) {
        // These overwrite the camera's own fields, so a later target without a config keeps them.
        distance = config->distance;
        height = config->height;
    }
}

void ChaseCamera::onLateFrame() {
    SceneObject* vehicle = target.get();
    if (!vehicle) return;
    if (vehicle->handleId() != followed_) targetChanged(*vehicle);

    const float dt = GameClock::deltaTime();
    // Passing yaw_ as the fallback holds the last heading while the vehicle points straight up or
    // down.
    const float heading = follow::headingOf(*vehicle, yaw_);
    yaw_ = headingKnown_ ? follow::approachAngle(yaw_, heading, rotationDamping, dt) : heading;
    headingKnown_ = true;
    SceneObject& self = object();
    self.setPosition(follow::approach(self.position(), goalPosition(), damping, dt));
    self.setRotation(follow::lookRotation(
        self.position(), vehicle->position() + glm::vec3(0.0f, lookHeight, 0.0f), self.rotation()));
}
