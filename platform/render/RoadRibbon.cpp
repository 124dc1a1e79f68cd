#include "platform/render/RoadRibbon.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kSamePoint = 1e-3f;

std::vector<glm::vec3> distinctPoints(const std::vector<glm::vec3>& path) {
    std::vector<glm::vec3> out;
    for (const glm::vec3& p : path)
        if (out.empty() || glm::distance(out.back(), p) > kSamePoint) out.push_back(p);
    return out;
}

// The horizontal direction across a segment (to the left of travel, with +y up).
glm::vec3 sideOf(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = b - a;
    d.y = 0.0f;
    const float len = glm::length(d);
    if (len < kSamePoint) return {1.0f, 0.0f, 0.0f}; // a vertical step: any side will do
    return glm::cross(d / len, kUp);
}

// Per point, the offset that puts a line `half` beside the centre line: the mitre of the two
// segments meeting there, held to twice `half`.
std::vector<glm::vec3> sideOffsets(const std::vector<glm::vec3>& pts, float half) {
    std::vector<glm::vec3> out(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 in = i > 0 ? sideOf(pts[i - 1], pts[i]) : sideOf(pts[i], pts[i + 1]);
        const glm::vec3 outward = i + 1 < pts.size() ? sideOf(pts[i], pts[i + 1]) : in;
        glm::vec3 m = in + outward;
        const float ml = glm::length(m);
        if (ml < 1e-4f) { // the road turns straight back
            out[i] = in * half;
            continue;
        }
        m /= ml;
        const float cosHalf = std::max(glm::dot(m, in), 0.5f); // limit: 1 / 0.5 = twice the half width
        out[i] = m * (half / cosHalf);
    }
    return out;
}

void addQuad(RibbonMesh& mesh, glm::vec3 leftA, glm::vec3 rightA, glm::vec3 leftB, glm::vec3 rightB,
             glm::vec4 colour) {
    // Normal from the quad itself, so a road up a slope is lit as a slope.
    glm::vec3 n = glm::cross(rightA - leftA, leftB - leftA);
    const float nl = glm::length(n);
    n = nl > 0.0f ? n / nl : kUp;
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (glm::vec3 p : {leftA, rightA, leftB, rightB})
        mesh.vertices.push_back({p, n, colour});
    // a is across the road at one end, b at the other: (rightA - leftA) x (leftB - leftA) points up,
    // so this winding is counter-clockwise seen from above.
    for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u})
        mesh.indices.push_back(base + k);
}

// A strip between two offsets across the centre line (from < to), lifted by `lift`.
void addStrip(RibbonMesh& mesh, const std::vector<glm::vec3>& pts, const std::vector<glm::vec3>& unitSide,
              float from, float to, float lift, glm::vec4 colour) {
    const glm::vec3 up = kUp * lift;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        addQuad(mesh, pts[i] + unitSide[i] * from + up, pts[i] + unitSide[i] * to + up,
                pts[i + 1] + unitSide[i + 1] * from + up, pts[i + 1] + unitSide[i + 1] * to + up, colour);
}

// Dashes along the centre line. The pattern runs on across corners, so dashes stay evenly spaced
// along the whole road.
void addDashes(RibbonMesh& mesh, const std::vector<glm::vec3>& pts, const RibbonStyle& s) {
    const float period = s.dashLength + s.dashGap;
    if (!(s.dashLength > 0.0f) || !(period > 0.0f)) return;
    const float half = s.lineWidth * 0.5f;
    const glm::vec3 up = kUp * s.markingLift;
    float along = 0.0f; // distance from the road's start to the start of this segment
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const glm::vec3 a = pts[i], b = pts[i + 1];
        const float len = glm::distance(a, b);
        const glm::vec3 dir = (b - a) / len;
        const glm::vec3 side = sideOf(a, b) * half;
        // The first dash that overlaps this segment.
        float start = std::floor(along / period) * period;
        for (; start < along + len; start += period) {
            const float t0 = std::max(start, along) - along;
            const float t1 = std::min(start + s.dashLength, along + len) - along;
            if (t1 - t0 < 1e-3f) continue;
            const glm::vec3 p0 = a + dir * t0 + up, p1 = a + dir * t1 + up;
            addQuad(mesh, p0 - side, p0 + side, p1 - side, p1 + side, s.markingColour);
        }
        along += len;
    }
}

} // namespace

RibbonMesh buildRoadRibbon(const std::vector<std::vector<glm::vec3>>& paths, const RibbonStyle& style) {
    RibbonMesh mesh;
    if (!(style.width > 0.0f)) return mesh;
    const float half = style.width * 0.5f;
    for (const auto& path : paths) {
        const std::vector<glm::vec3> pts = distinctPoints(path);
        if (pts.size() < 2) continue;
        std::vector<glm::vec3> unitSide = sideOffsets(pts, 1.0f);
        addStrip(mesh, pts, unitSide, -half, half, style.surfaceLift, style.colour);
        if (!style.laneMarkings) continue;
        const float lw = style.lineWidth;
        const float edge = half - style.edgeInset;
        if (edge - lw > lw) { // room for edge lines clear of the centre line
            addStrip(mesh, pts, unitSide, -edge, -edge + lw, style.markingLift, style.markingColour);
            addStrip(mesh, pts, unitSide, edge - lw, edge, style.markingLift, style.markingColour);
        }
        addDashes(mesh, pts, style);
    }
    return mesh;
}
