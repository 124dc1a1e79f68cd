#include "platform/render/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

void quad(PrimitiveMesh& m, glm::vec3 origin, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({origin, 0.0f, normal, {0.0f, 0.0f}});
    m.vertices.push_back({origin + right, 0.0f, normal, {1.0f, 0.0f}});
    m.vertices.push_back({origin + right + up, 0.0f, normal, {1.0f, 1.0f}});
    m.vertices.push_back({origin + up, 0.0f, normal, {0.0f, 1.0f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

PrimitiveMesh box() {
    PrimitiveMesh m;
    // Each face from its lower-left corner seen from outside: right and up span it, and
    // right x up is the outward normal, which makes the winding counter-clockwise.
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    quad(m, {-0.5f, -0.5f, 0.5f}, x, y, z);    // +z
    quad(m, {0.5f, -0.5f, -0.5f}, -x, y, -z);  // -z
    quad(m, {0.5f, -0.5f, 0.5f}, -z, y, x);    // +x
    quad(m, {-0.5f, -0.5f, -0.5f}, z, y, -x);  // -x
    quad(m, {-0.5f, 0.5f, 0.5f}, x, -z, y);    // +y
    quad(m, {-0.5f, -0.5f, -0.5f}, x, z, -y);  // -y
    return m;
}

PrimitiveMesh plane() {
    PrimitiveMesh m;
    quad(m, {-0.5f, 0.0f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    return m;
}

// A disc at height y facing up (+1) or down (-1).
void disc(PrimitiveMesh& m, float y, float facing, int segments) {
    const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    const glm::vec3 n{0.0f, facing, 0.0f};
    m.vertices.push_back({{0.0f, y, 0.0f}, 0.0f, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        m.vertices.push_back({{0.5f * c, y, 0.5f * s}, 0.0f, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(i), b = a + 1;
        // Angle grows from +x towards +z: seen from above that is clockwise, so an upward disc
        // takes the ring the other way round.
        if (facing > 0)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

PrimitiveMesh cylinder(int segments) {
    PrimitiveMesh m;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = 2.0f * kPi * t;
        const glm::vec3 n{std::cos(a), 0.0f, std::sin(a)};
        m.vertices.push_back({{0.5f * n.x, -0.5f, 0.5f * n.z}, 0.0f, n, {t, 0.0f}});
        m.vertices.push_back({{0.5f * n.x, 0.5f, 0.5f * n.z}, 0.0f, n, {t, 1.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t b0 = static_cast<uint32_t>(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        m.indices.insert(m.indices.end(), {b0, t0, t1, b0, t1, b1});
    }
    disc(m, 0.5f, 1.0f, segments);
    disc(m, -0.5f, -1.0f, segments);
    return m;
}

// Rings from the top pole down. For a capsule the equator is doubled, one ring for each end.
PrimitiveMesh sphere(int segments, bool capsule) {
    PrimitiveMesh m;
    const int rings = std::max(4, segments / 2 + (segments / 2) % 2); // even, so the equator is a ring
    std::vector<std::pair<float, float>> latitudes;                     // (angle from the top, end)
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        if (capsule && r == rings / 2) {
            latitudes.push_back({phi, 1.0f});
            latitudes.push_back({phi, -1.0f});
        } else {
            latitudes.push_back({phi, capsule ? (r < rings / 2 ? 1.0f : -1.0f) : 0.0f});
        }
    }
    const int columns = segments + 1;
    for (size_t r = 0; r < latitudes.size(); ++r) {
        const auto [phi, end] = latitudes[r];
        for (int i = 0; i < columns; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            const float a = 2.0f * kPi * t;
            const glm::vec3 n{std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
            m.vertices.push_back({0.5f * n, end, n, {t, 1.0f - phi / kPi}});
        }
    }
    for (size_t r = 0; r + 1 < latitudes.size(); ++r)
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = static_cast<uint32_t>(r * columns + i), b = a + 1;
            const uint32_t c = static_cast<uint32_t>((r + 1) * columns + i), d = c + 1;
            // a-b along the upper ring (angle growing), c-d below it. Between a capsule's two
            // equator rings this is the body, flat until the shader moves the ends apart.
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    // Drop the slivers at the poles: triangles with two corners at the same point, judged on a
    // capsule stretched to twice its width so its body counts as the surface it becomes.
    auto where = [&](uint32_t i) { return capsuleVertexPosition(m.vertices[i], {1.0f, 2.0f, 1.0f}); };
    std::vector<uint32_t> kept;
    kept.reserve(m.indices.size());
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 p0 = where(m.indices[i]), p1 = where(m.indices[i + 1]), p2 = where(m.indices[i + 2]);
        if (glm::length(glm::cross(p1 - p0, p2 - p0)) > 1e-7f) kept.insert(kept.end(), &m.indices[i], &m.indices[i] + 3);
    }
    m.indices = std::move(kept);
    return m;
}
} // namespace

PrimitiveMesh buildPrimitive(MeshShape shape, int segments) {
    segments = std::max(3, segments);
    switch (shape) {
    case MeshShape::Box:
        return box();
    case MeshShape::Cylinder:
        return cylinder(segments);
    case MeshShape::Sphere:
        return sphere(segments, false);
    case MeshShape::Capsule:
        return sphere(segments, true);
    case MeshShape::Plane:
        return plane();
    }
    return box();
}

glm::vec3 capsuleVertexPosition(const PrimitiveVertex& v, glm::vec3 size) {
    const float d = std::min(size.x, size.z);
    return {v.position.x * size.x, v.position.y * d + v.capEnd * std::max(size.y - d, 0.0f) * 0.5f,
            v.position.z * size.z};
}
