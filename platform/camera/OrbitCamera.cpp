/*
 * Turns pointer drags into yaw and pitch and places the camera on a sphere around a point
 * lookHeight above its target. Each late frame reads the drag before it computes the pose, so a
 * movement shows in the same frame. The drag state carries over between frames, and the angles
 * keep following the pointer even while no target is set.
 */
#include "platform/camera/OrbitCamera.h"

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/camera/Follow.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

REGISTER_COMPONENT(OrbitCamera);

void OrbitCamera::describe(ComponentType<OrbitCamera>& t) {
    t.field("target", &OrbitCamera::target)
        .field("distance", &OrbitCamera::distance)
        .field("yaw", &OrbitCamera::yaw)
        .field("pitch", &OrbitCamera::pitch)
        .field("minPitch", &OrbitCamera::minPitch)
        .field("maxPitch", &OrbitCamera::maxPitch)
        .field("sensitivity", &OrbitCamera::sensitivity)
        .field("lookHeight", &OrbitCamera::lookHeight);
}

void OrbitCamera::orbit(float yawDegrees, float pitchDegrees) {
    // Wraps into -180..180, so 170 plus 20 becomes -170.
    yaw = std::remainder(yaw + yawDegrees, 360.0f);
    // std::clamp needs its lower bound first, so limits entered the wrong way round are put in
    // order.
    pitch = std::clamp(pitch + pitchDegrees, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

glm::vec3 OrbitCamera::orbitPosition() const {
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    // A unit vector, so distance is the true radius: yaw 0 and pitch 0 give (0, 0, -1).
    const glm::vec3 back(-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p));
    return target->position() + glm::vec3(0.0f, lookHeight, 0.0f) + back * distance;
}

void OrbitCamera::onEnable() {
    // An old lastPointer_ would otherwise make the view jump on the first held frame.
    dragging_ = false;
}

void OrbitCamera::readDrag() {
    const glm::vec2 pointer = Input::pointerPosition();
    if (Input::pointerDown()) {
        // A press on a button or slider belongs to the UI for the whole drag.
        dragging_ = !UiLayout::hitTest(pointer);
        // The press only sets the starting point; turning begins with the next frame's movement.
        lastPointer_ = pointer;
        return;
    }
    if (!Input::pointerHeld()) {
        dragging_ = false;
        return;
    }
    if (!dragging_) return;
    const glm::vec2 moved = pointer - lastPointer_;
    lastPointer_ = pointer;
    // Sideways drags turn the camera about the target; dragging down (screen y grows downwards)
    // raises it.
    orbit(moved.x * sensitivity, moved.y * sensitivity);
}

void OrbitCamera::onLateFrame() {
    readDrag();
    SceneObject* centre = target.get();
    if (!centre) return;
    SceneObject& self = object();
    self.setPosition(orbitPosition());
    self.setRotation(follow::lookRotation(
        self.position(), centre->position() + glm::vec3(0.0f, lookHeight, 0.0f), self.rotation()));
}
