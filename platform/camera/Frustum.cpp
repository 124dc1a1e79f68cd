#include "platform/camera/Frustum.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

Frustum::Frustum(const glm::mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others (glm stores columns,
    // so row r is (m[0][r], m[1][r], m[2][r], m[3][r])).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 w = row(3);
    planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    for (glm::vec4& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::intersects(const OrientedBox& box) const {
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        // The box's reach towards the plane's normal: its half extents projected on n.
        const float radius = box.halfExtents.x * std::abs(glm::dot(n, axes[0])) +
                             box.halfExtents.y * std::abs(glm::dot(n, axes[1])) +
                             box.halfExtents.z * std::abs(glm::dot(n, axes[2]));
        if (glm::dot(n, box.center) + p.w < -radius) return false;
    }
    return true;
}

bool Frustum::contains(glm::vec3 point) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    return true;
}
