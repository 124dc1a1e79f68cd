// The unit shapes: faces wound outwards (the renderer culls on winding, so a face wound the wrong
// way is a hole in a truck), normals that agree with the faces, extents of exactly one metre, and
// capsules whose ends stay round however tall they are stretched.
#include "platform/render/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

struct ShapeCase {
    MeshShape shape;
    const char* name;
    glm::vec3 extents; // full size of the unit shape
};

class PrimitiveShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapeTest, FacesPointOutwardAndAgreeWithTheirNormals) {
    const PrimitiveMesh m = buildPrimitive(GetParam().shape);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // A capsule's body is flat in the unit mesh; judge it stretched, as it is drawn.
    auto at = [&](uint32_t i) { return capsuleVertexPosition(m.vertices[i], {1.0f, 2.0f, 1.0f}); };
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        ASSERT_LT(std::max({a, b, c}), m.vertices.size());
        const glm::vec3 p0 = at(a), p1 = at(b), p2 = at(c);
        const glm::vec3 face = glm::cross(p1 - p0, p2 - p0);
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
        const glm::vec3 centroid = (p0 + p1 + p2) / 3.0f;
        // Every shape is convex around the origin; the plane faces +y.
        const glm::vec3 outward = GetParam().shape == MeshShape::Plane ? glm::vec3(0, 1, 0) : centroid;
        EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t / 3 << " is wound inwards";
        for (uint32_t v : {a, b, c})
            EXPECT_GT(glm::dot(m.vertices[v].normal, face), 0.0f) << "normal of vertex " << v << " disagrees";
    }
    for (const PrimitiveVertex& v : m.vertices)
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
}

TEST_P(PrimitiveShapeTest, SpansExactlyItsUnitSize) {
    const PrimitiveMesh m = buildPrimitive(GetParam().shape);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const PrimitiveVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const glm::vec3 want = GetParam().extents;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], want[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-5f) << "axis " << axis << " is off centre";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapeTest,
                         ::testing::Values(ShapeCase{MeshShape::Box, "Box", {1, 1, 1}},
                                           ShapeCase{MeshShape::Cylinder, "Cylinder", {1, 1, 1}},
                                           ShapeCase{MeshShape::Sphere, "Sphere", {1, 1, 1}},
                                           ShapeCase{MeshShape::Capsule, "Capsule", {1, 1, 1}},
                                           ShapeCase{MeshShape::Plane, "Plane", {1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CapsuleStretchTest, EndsStayHemispheresOfTheNarrowerWidth) {
    const PrimitiveMesh m = buildPrimitive(MeshShape::Capsule);
    struct Size {
        glm::vec3 size;
        float radius;
    } sizes[] = {{{0.6f, 1.8f, 0.6f}, 0.3f}, {{1.0f, 4.0f, 2.0f}, 0.5f}, {{2.0f, 1.0f, 2.0f}, 1.0f}};
    for (const Size& s : sizes) {
        float top = -1e9f, bottom = 1e9f;
        const float bodyHalf = std::max(s.size.y - 2.0f * s.radius, 0.0f) * 0.5f;
        for (const PrimitiveVertex& v : m.vertices) {
            const glm::vec3 p = capsuleVertexPosition(v, s.size);
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
            // On a round end, the vertex's height from that end's centre is its unit height times
            // the end's diameter.
            if (v.capEnd != 0.0f) {
                EXPECT_NEAR(p.y - v.capEnd * bodyHalf, v.position.y * 2.0f * s.radius, 1e-5f);
            }
        }
        // A capsule shorter than it is wide is a ball of its width: the end caps meet.
        EXPECT_NEAR(top - bottom, std::max(s.size.y, 2.0f * s.radius), 1e-5f);
    }
}

} // namespace
