/*
 * Builds a road as a list of points with headings, lays colliders along it and steers a vehicle
 * down it. CentreLine grows from its last point, so sections are chained in driving order and
 * share their joints; layRoad turns each section into one strip of triangles. LineDriver keeps its
 * place on the line between calls and sets the vehicle's inputs afresh each time, so drive has to
 * be called repeatedly as the vehicle moves.
 */
#include "DriveHelpers.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPointSpacing = 2.0f;
glm::vec3 forwardOf(float heading) {
    return {std::sin(heading), 0.0f, std::cos(heading)};
}
glm::vec3 rightOf(float heading) {
    return {std::cos(heading), 0.0f, -std::sin(heading)};
}
} // namespace

// Height is dropped so that slopes don't count. From +z to +x the cross term is 1 and the dot
// product 0, giving +90.
float yawBetween(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    const float cross = a.z * b.x - a.x * b.z;
    return glm::degrees(std::atan2(cross, glm::dot(a, b)));
}

CentreLine::CentreLine(glm::vec3 start, float headingDegrees) {
    points_.push_back({start, glm::radians(headingDegrees)});
}

CentreLine& CentreLine::straight(float metres) {
    starts_.push_back(points_.size() - 1);
    const RoadPoint last = points_.back();
    // Rounding up keeps the spacing at 2 metres or less: 5 metres becomes three steps of 1.67.
    const int n = std::max(1, static_cast<int>(std::ceil(metres / kPointSpacing)));
    for (int i = 1; i <= n; ++i)
        points_.push_back({last.at + forwardOf(last.heading) * (metres * i / n), last.heading});
    return *this;
}

CentreLine& CentreLine::turn(float radius, float degrees) {
    starts_.push_back(points_.size() - 1);
    const RoadPoint last = points_.back();
    const float sweep = glm::radians(degrees);
    const float side = sweep >= 0.0f ? 1.0f : -1.0f;
    // The centre lies to the side of the turn. From the origin heading +z, turn(150, 90) has its
    // centre at (150, 0, 0) and ends at (150, 0, 150), heading +x.
    const glm::vec3 centre = last.at + rightOf(last.heading) * (radius * side);
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) * radius / kPointSpacing)));
    for (int i = 1; i <= n; ++i) {
        const float h = last.heading + sweep * i / n;
        points_.push_back({centre - rightOf(h) * (radius * side), h});
    }
    return *this;
}

float CentreLine::length() const {
    float l = 0.0f;
    for (size_t i = 1; i < points_.size(); ++i)
        l += glm::length(points_[i].at - points_[i - 1].at);
    return l;
}

void layRoad(Runtime& rt, const CentreLine& line, float width) {
    const auto& pts = line.points();
    auto starts = line.sectionStarts();
    // Closes the last section in this local copy; a line without sections then makes no road.
    starts.push_back(pts.size() - 1);
    for (size_t s = 0; s + 1 < starts.size(); ++s) {
        SceneObject& o = *rt.createObject("Road" + std::to_string(s));
        auto& mesh = o.add<MeshCollider>();
        for (size_t i = starts[s]; i <= starts[s + 1]; ++i) {
            const glm::vec3 half = rightOf(pts[i].heading) * (width * 0.5f);
            mesh.vertices.push_back(pts[i].at - half);
            mesh.vertices.push_back(pts[i].at + half);
        }
        const int quads = static_cast<int>(starts[s + 1] - starts[s]);
        for (int q = 0; q < quads; ++q) {
            // Left and right edge points alternate, so a and b are the near pair, c and d the far
            // pair. This winding makes (c - a) x (b - a) point up.
            const int a = 2 * q, b = a + 1, c = a + 2, d = a + 3;
            mesh.triangles.insert(mesh.triangles.end(), {a, c, b, b, c, d});
        }
        mesh.Refresh();
    }
}

void LineDriver::drive(VehicleController& vehicle) {
    const auto& pts = line_.points();
    const SceneObject& truck = vehicle.object();
    const glm::vec3 at = truck.position();
    // Nearest point, searched a little way ahead of the last one so the driver never skips back.
    size_t best = index_;
    float bestDistance = 1e30f;
    for (size_t i = index_; i < std::min(pts.size(), index_ + 40); ++i) {
        glm::vec3 d = pts[i].at - at;
        d.y = 0.0f;
        if (glm::length(d) < bestDistance) {
            bestDistance = glm::length(d);
            best = i;
        }
    }
    index_ = best;
    // Positive when the truck is to the right of the line.
    lateral_ = glm::dot(at - pts[best].at, rightOf(pts[best].heading));
    const float speed = vehicle.speed;
    // Looks 1.2 seconds ahead but at least 8 metres; at 60 km/h that is about 20 metres.
    const float lookahead = std::max(8.0f, speed / 3.6f * 1.2f);
    const size_t ahead = std::min(pts.size() - 1, best + static_cast<size_t>(lookahead / kPointSpacing));
    const float angle = yawBetween(truck.forward(), pts[ahead].at - at);
    // Full lock from 15 degrees off.
    vehicle.steerInput = std::clamp(angle / 15.0f, -1.0f, 1.0f);
    const float want = targetKmh;
    vehicle.gasInput = std::clamp((want - speed) / 8.0f, 0.0f, 1.0f);
    // Between the target and 4 km/h above it neither pedal is pressed, which stops them
    // alternating; full braking comes at 14 above.
    vehicle.brakeInput = speed > want + 4.0f ? std::clamp((speed - want - 4.0f) / 10.0f, 0.0f, 1.0f) : 0.0f;
}

float LineDriver::progress() const {
    return static_cast<float>(index_) * kPointSpacing;
}
