/*
 * Computes eased positions, wrapped angles and look-at rotations from the arguments alone, keeping
 * no state.
 */
#include "platform/camera/Follow.h"

#include "platform/SceneObject.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace follow {

namespace {
float share(float rate, float dt) {
    // Two short steps cover as much as one of their combined length; rate 5 over 0.02 s closes
    // about 9.5% of the gap.
    return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt);
}
} // namespace

glm::vec3 approach(glm::vec3 current, glm::vec3 goal, float rate, float dt) {
    return current + (goal - current) * share(rate, dt);
}

float approachAngle(float current, float goal, float rate, float dt) {
    const float twoPi = glm::two_pi<float>();
    // The gap lands within half a turn: 170 to -170 degrees is +20, not -340.
    float gap = std::remainder(goal - current, twoPi);
    return std::remainder(current + gap * share(rate, dt), twoPi);
}

float headingOf(const SceneObject& object, float fallback) {
    const glm::vec3 f = object.forward();
    if (f.x * f.x + f.z * f.z < 1e-8f) return fallback;
    return std::atan2(f.x, f.z);
}

glm::quat lookRotation(glm::vec3 eye, glm::vec3 at, glm::quat fallback) {
    glm::vec3 d = at - eye;
    const float len = glm::length(d);
    if (len < 1e-5f) return fallback;
    d /= len;
    // Near vertical, the up vector no longer fixes the roll.
    if (std::abs(d.y) > 0.9999f) return fallback;
    return glm::quatLookAtLH(d, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace follow
