// The road ribbon: what a player sees of the roads is these triangles, so they must lie on the
// road's line, face up, keep the width through corners and carry the markings where asked.
#include "platform/render/RoadRibbon.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

glm::vec3 faceNormal(const RibbonMesh& m, size_t tri) {
    const glm::vec3 a = m.vertices[m.indices[tri * 3]].position, b = m.vertices[m.indices[tri * 3 + 1]].position,
                    c = m.vertices[m.indices[tri * 3 + 2]].position;
    return glm::cross(b - a, c - a);
}

// Distance of p from the line through a and b, on the ground.
float lineDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    p.y = a.y = b.y = 0;
    const glm::vec3 ab = b - a;
    const float t = glm::dot(p - a, ab) / glm::dot(ab, ab);
    return glm::distance(p, a + ab * t);
}

RibbonStyle plain(float width = 8.0f) {
    RibbonStyle s;
    s.width = width;
    s.laneMarkings = false;
    return s;
}

} // namespace

TEST(RoadRibbon, StraightRoadIsOneQuadOfItsWidthLiftedOffTheGround) {
    const RibbonMesh m = buildRoadRibbon({{{0, 0, 0}, {100, 0, 0}}}, plain(8));
    ASSERT_EQ(m.triangleCount(), 2u);
    float minZ = 1e9f, maxZ = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const RibbonVertex& v : m.vertices) {
        minZ = std::min(minZ, v.position.z), maxZ = std::max(maxZ, v.position.z);
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        EXPECT_GT(v.position.y, 0.0f); // clear of the ground plane, or it flickers through
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
    EXPECT_FLOAT_EQ(maxZ - minZ, 8.0f);
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxX, 100.0f);
}

TEST(RoadRibbon, EveryTriangleFacesUpWhicheverWayTheRoadRuns) {
    // A loop through all four headings and a diagonal, with markings, so every builder is seen.
    const RibbonMesh m = buildRoadRibbon(
        {{{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}, {0, 0, 10}}, {{0, 0, 0}, {-30, 0, -40}}}, RibbonStyle{});
    ASSERT_GT(m.triangleCount(), 0u);
    for (size_t t = 0; t < m.triangleCount(); ++t)
        EXPECT_GT(faceNormal(m, t).y, 0.0f) << "triangle " << t << " is wound the wrong way";
    for (uint32_t i : m.indices)
        EXPECT_LT(i, m.vertices.size());
}

TEST(RoadRibbon, CornerKeepsTheFullWidthOnBothLegs) {
    // A right-angle turn: each leg's quad keeps its edges half the width from that leg's line, so
    // the corner's points are mitred out rather than pinched in.
    const glm::vec3 a{0, 0, 0}, corner{100, 0, 0}, b{100, 0, 100};
    const RibbonMesh m = buildRoadRibbon({{a, corner, b}}, plain(10));
    ASSERT_EQ(m.vertices.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(lineDistance(m.vertices[k].position, a, corner), 5.0f, 1e-3f) << "first leg, point " << k;
        EXPECT_NEAR(lineDistance(m.vertices[4 + k].position, corner, b), 5.0f, 1e-3f) << "second leg, point " << k;
    }
}

TEST(RoadRibbon, HairpinMitreIsHeldNearTheRoad) {
    // Nearly straight back: an unlimited mitre would reach hundreds of metres out.
    const std::vector<glm::vec3> path{{0, 0, 0}, {100, 0, 0}, {0, 0, 1}};
    const RibbonMesh m = buildRoadRibbon({path}, plain(8));
    for (const RibbonVertex& v : m.vertices) {
        float nearest = 1e9f;
        for (glm::vec3 p : path)
            nearest = std::min(nearest, glm::distance(glm::vec3(v.position.x, 0, v.position.z), p));
        EXPECT_LE(nearest, 8.0f + 1e-3f) << v.position.x << "," << v.position.z;
    }
}

TEST(RoadRibbon, DegeneratePathsGiveNothing) {
    struct Case {
        const char* what;
        std::vector<std::vector<glm::vec3>> paths;
        float width;
    } cases[] = {
        {"no roads", {}, 8},
        {"one point", {{{5, 0, 5}}}, 8},
        {"the same point twice", {{{5, 0, 5}, {5, 0, 5}}}, 8},
        {"zero width", {{{0, 0, 0}, {10, 0, 0}}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildRoadRibbon(c.paths, plain(c.width)).triangleCount(), 0u) << c.what;
    // A repeated point inside a road is skipped rather than making a zero-length piece.
    EXPECT_EQ(buildRoadRibbon({{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}}}, plain()).triangleCount(), 4u);
}

TEST(RoadRibbon, MarkingsSitOnTheRoadInTheirColour) {
    RibbonStyle s;
    s.width = 8;
    s.dashLength = 3;
    s.dashGap = 6;
    s.markingColour = {1, 1, 0, 1};
    const RibbonMesh m = buildRoadRibbon({{{0, 0, 0}, {90, 0, 0}}}, s);
    size_t dashQuads = 0, edgeQuads = 0, surfaceQuads = 0;
    for (size_t q = 0; q < m.vertices.size() / 4; ++q) {
        const RibbonVertex& v = m.vertices[q * 4];
        if (v.colour == s.colour) {
            ++surfaceQuads;
            continue;
        }
        ASSERT_EQ(v.colour, s.markingColour);
        float minZ = 1e9f, maxZ = -1e9f;
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 p = m.vertices[q * 4 + k].position;
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
            EXPECT_GT(p.y, s.surfaceLift); // above the asphalt, or it is hidden
            EXPECT_LE(std::abs(p.z), 4.0f);
        }
        if (std::abs(minZ + maxZ) < 1e-4f)
            ++dashQuads;
        else
            ++edgeQuads;
    }
    EXPECT_EQ(surfaceQuads, 1u);
    EXPECT_EQ(edgeQuads, 2u);
    EXPECT_EQ(dashQuads, 10u); // 90 m at a 9 m period
    s.laneMarkings = false;
    EXPECT_EQ(buildRoadRibbon({{{0, 0, 0}, {90, 0, 0}}}, s).triangleCount(), 2u);
}

TEST(RoadRibbon, DashesKeepTheirSpacingAcrossAPointOnTheRoad) {
    // The same 18 m road as one piece and as two: the dashes must be the same length in total.
    RibbonStyle s;
    auto dashLength = [&](const std::vector<glm::vec3>& path) {
        const RibbonMesh m = buildRoadRibbon({path}, s);
        float total = 0;
        for (size_t q = 0; q < m.vertices.size() / 4; ++q) {
            const RibbonVertex* v = &m.vertices[q * 4];
            if (v->colour != s.markingColour || std::abs(v[0].position.z + v[1].position.z) > 1e-4f) continue;
            total += glm::distance(v[0].position, v[2].position);
        }
        return total;
    };
    EXPECT_NEAR(dashLength({{0, 0, 0}, {18, 0, 0}}), 6.0f, 1e-4f);
    EXPECT_NEAR(dashLength({{0, 0, 0}, {4, 0, 0}, {18, 0, 0}}), 6.0f, 1e-4f);
}
