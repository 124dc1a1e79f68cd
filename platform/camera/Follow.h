// Small pieces of camera motion shared by the follow and orbit cameras: frame-rate independent
// easing towards a goal, headings on the ground plane and look-at rotations.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class SceneObject;

namespace follow {
// Moves from current towards goal, covering the same share of the gap per second whatever the frame
// rate (rate per second; 0 or less snaps to the goal).
glm::vec3 approach(glm::vec3 current, glm::vec3 goal, float rate, float dt);
// The same for an angle in radians, the short way round.
float approachAngle(float current, float goal, float rate, float dt);
// The yaw (radians about y, 0 along +z) of the object's forward on the ground plane; fallback when
// it points straight up or down.
float headingOf(const SceneObject& object, float fallback);
// The rotation that turns +z from eye towards at with y up; fallback when they coincide or the
// direction is vertical.
glm::quat lookRotation(glm::vec3 eye, glm::vec3 at, glm::quat fallback);
} // namespace follow
