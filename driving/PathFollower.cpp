#include "driving/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

constexpr float kToMs = 1.0f / 3.6f;
// Half the stretch over which a corner's sharpness is judged: a 90° bend on one point reads as a
// turn of this radius, about what the truck drives through it.
constexpr float kCornerWindow = 14.0f;
// Below this speed the last metres are planned with the gentle stop deceleration.
constexpr float kStopPhaseMs = 15.0f * kToMs;
// How far ahead of the last projection a new one is looked for, so that a way that passes the
// same place twice (a crossing, a loop) is followed in order.
constexpr float kSearchAhead = 30.0f;
// Slower than this either way (km/h) the truck counts as standing; the controller's own threshold
// for reversing is about 1 km/h.
constexpr float kRollingBack = 0.8f;

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Signed angle in degrees from a to b about +y, positive when b is to the right of a.
float yawBetween(glm::vec3 a, glm::vec3 b) {
    a = flat(a);
    b = flat(b);
    const float cross = a.z * b.x - a.x * b.z;
    return glm::degrees(std::atan2(cross, glm::dot(a, b)));
}

} // namespace

PathFollower::PathFollower(std::vector<glm::vec3> path, SteeringGeometry geometry, DrivingStyle style)
    : path_(std::move(path)), geometry_(geometry), style_(style) {
    // Points on top of each other give no direction; keep the first of each run.
    path_.erase(std::unique(path_.begin(), path_.end(),
                            [](glm::vec3 a, glm::vec3 b) { return glm::length(flat(a - b)) < 1e-3f; }),
                path_.end());
    arc_.assign(path_.size(), 0.0f);
    for (size_t i = 1; i < path_.size(); ++i)
        arc_[i] = arc_[i - 1] + glm::length(flat(path_[i] - path_[i - 1]));

    const float cruise = std::min(style_.cruiseKmh, style_.limitKmh) * kToMs;
    cornerMs_.assign(path_.size(), cruise);
    for (size_t i = 1; i + 1 < path_.size(); ++i) {
        const glm::vec3 in = flat(path_[i] - pointAt(arc_[i] - kCornerWindow));
        const glm::vec3 out = flat(pointAt(arc_[i] + kCornerWindow) - path_[i]);
        const float turn = std::fabs(glm::radians(yawBetween(in, out)));
        if (turn < 1e-3f) continue;
        const float window = std::min(glm::length(in), glm::length(out));
        const float radius = window / std::tan(std::min(turn, 3.1f) * 0.5f);
        const float v = std::sqrt(style_.lateralAccel * radius);
        cornerMs_[i] = std::clamp(v, style_.minCornerKmh * kToMs, cruise);
    }
    // Backwards from the end: the most speed at each point from which every later corner can
    // still be taken, braking at the planned rate.
    brakeToMs_ = cornerMs_;
    if (!path_.empty()) brakeToMs_.back() = 0.0f;
    for (size_t i = path_.size(); i-- > 1;) {
        const float len = arc_[i] - arc_[i - 1];
        brakeToMs_[i - 1] = std::min(
            cornerMs_[i - 1], std::sqrt(brakeToMs_[i] * brakeToMs_[i] + 2.0f * style_.brakingDecel * len));
    }
}

glm::vec3 PathFollower::pointAt(float s) const {
    if (path_.empty()) return glm::vec3(0.0f);
    if (path_.size() == 1 || s <= 0.0f) return path_.front();
    const size_t last = path_.size() - 1;
    if (s >= arc_[last]) {
        const glm::vec3 dir = glm::normalize(flat(path_[last] - path_[last - 1]));
        return path_[last] + dir * (s - arc_[last]);
    }
    const size_t k = static_cast<size_t>(std::upper_bound(arc_.begin(), arc_.end(), s) - arc_.begin()) - 1;
    const float len = arc_[k + 1] - arc_[k];
    const float t = len > 0.0f ? (s - arc_[k]) / len : 0.0f;
    return path_[k] + (path_[k + 1] - path_[k]) * t;
}

void PathFollower::project(glm::vec3 p) {
    const size_t last = path_.size() - 1;
    float best = 1e30f;
    size_t bestSegment = segment_;
    float bestS = s_;
    for (size_t j = segment_; j < last && arc_[j] <= s_ + kSearchAhead; ++j) {
        const glm::vec3 a = flat(path_[j]), ab = flat(path_[j + 1]) - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(flat(p) - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(flat(p) - (a + ab * t));
        if (d < best) {
            best = d;
            bestSegment = j;
            bestS = arc_[j] + t * (arc_[j + 1] - arc_[j]);
        }
    }
    segment_ = bestSegment;
    s_ = bestS;
    if (segment_ + 1 == last) {
        // On the last stretch the signed distance along it tells short of the end from past it.
        const glm::vec3 dir = glm::normalize(flat(path_[last] - path_[last - 1]));
        remaining_ = glm::dot(flat(path_[last] - p), dir);
    } else {
        remaining_ = arc_[last] - s_;
    }
}

float PathFollower::speedLimitAt(float s) const {
    const size_t last = path_.size() - 1;
    float v = std::min(style_.cruiseKmh, style_.limitKmh) * kToMs;
    // The end: the planned braking down to walking pace, then the gentle stop.
    const float d = std::max(remaining_ - style_.arriveMetres * 0.5f, 0.0f);
    const float endMs = style_.endKmh * kToMs;
    if (endMs > 0.0f) {
        v = std::min(v, std::sqrt(endMs * endMs + 2.0f * style_.brakingDecel * d));
    } else {
        const float stopPhase = kStopPhaseMs * kStopPhaseMs / (2.0f * style_.stopDecel);
        v = std::min(v, d < stopPhase ? std::sqrt(2.0f * style_.stopDecel * d)
                                      : std::sqrt(kStopPhaseMs * kStopPhaseMs +
                                                  2.0f * style_.brakingDecel * (d - stopPhase)));
    }
    if (segment_ < last) {
        const size_t next = segment_ + 1;
        v = std::min(v, std::sqrt(brakeToMs_[next] * brakeToMs_[next] +
                                  2.0f * style_.brakingDecel * std::max(arc_[next] - s, 0.0f)));
        // Still in the corner just passed.
        if (s - arc_[segment_] < kCornerWindow * 0.5f) v = std::min(v, cornerMs_[segment_]);
    }
    return v;
}

float PathFollower::steerFor(const VehiclePose& pose, float lookahead, float& angleDeg) const {
    const glm::vec3 forward =
        glm::length(flat(pose.forward)) > 0.0f ? glm::normalize(flat(pose.forward)) : glm::vec3(0, 0, 1);
    const glm::vec3 rear = flat(pose.centre) - forward * (geometry_.wheelbase * 0.5f);
    const glm::vec3 toTarget = flat(pointAt(s_ + lookahead)) - rear;
    angleDeg = yawBetween(forward, toTarget);
    if (std::fabs(angleDeg) > 90.0f) return angleDeg > 0.0f ? 1.0f : -1.0f; // behind: full lock round
    const float distance = std::max(glm::length(toTarget), 1.0f);
    const float curvature = 2.0f * std::sin(glm::radians(angleDeg)) / distance;
    const float wheelDeg = glm::degrees(std::atan(geometry_.wheelbase * curvature));
    const float t = std::clamp(pose.speedKmh / std::max(geometry_.maxSpeedKmh, 1.0f), 0.0f, 1.0f);
    const float limit = geometry_.maxSteerDeg + (geometry_.highSpeedSteerDeg - geometry_.maxSteerDeg) * t;
    return std::clamp(wheelDeg / std::max(limit, 1.0f), -1.0f, 1.0f);
}

PedalInputs PathFollower::standStill(const VehiclePose& pose) {
    PedalInputs in;
    if (pose.speedKmh > kRollingBack)
        in.brake = 1.0f;
    else if (pose.speedKmh < -kRollingBack)
        in.gas = 1.0f;
    return in;
}

PedalInputs PathFollower::update(const VehiclePose& pose) {
    PedalInputs in;
    if (path_.size() == 1) {
        // A way of one point is driven to from wherever the truck stands.
        *this = PathFollower({pose.centre, path_.front()}, geometry_, style_);
    }
    if (path_.size() < 2) {
        plannedKmh_ = 0.0f;
        return standStill(pose);
    }
    project(pose.centre);
    // Latched, so the truck settling back on its springs after the stop does not set it creeping.
    if (remaining_ <= style_.arriveMetres) arrived_ = true;
    if (remaining_ > style_.leaveMetres) arrived_ = false;
    const float speedMs = pose.speedKmh * kToMs;
    const float lookahead = std::clamp(1.1f * speedMs, 8.0f, 22.0f);
    float angle = 0.0f;
    in.steer = steerFor(pose, lookahead, angle);

    float target = speedLimitAt(s_);
    if (std::fabs(angle) > 60.0f) target = std::min(target, style_.turnRoundKmh * kToMs);
    if (!atEnd()) target = std::max(target, style_.creepKmh * kToMs);
    plannedKmh_ = atEnd() ? 0.0f : target / kToMs;

    if (atEnd()) {
        PedalInputs stop = standStill(pose);
        stop.steer = in.steer;
        return stop;
    }
    if (pose.speedKmh < -kRollingBack) {
        in.gas = 1.0f; // rolling back: the accelerator brakes
        return in;
    }
    const float err = plannedKmh_ - pose.speedKmh;
    if (pose.speedKmh > style_.limitKmh) {
        in.brake = 1.0f;
    } else if (err > -1.0f) {
        in.gas = std::clamp(0.1f + err / 5.0f, 0.0f, 1.0f);
    } else if (err < -2.0f) {
        in.brake = std::clamp(0.1f + (-err - 2.0f) / 8.0f, 0.0f, 1.0f);
    }
    return in;
}
