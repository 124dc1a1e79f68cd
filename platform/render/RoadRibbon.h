// The triangles of a road: a flat ribbon of the road's width along each centre line, with a dashed
// centre line and solid edge lines on top. Plain geometry, no GL, so it can be checked headless and
// uploaded once per scene by the window.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

struct RibbonVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
};

struct RibbonMesh {
    std::vector<RibbonVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle, counter-clockwise seen from above
    size_t triangleCount() const { return indices.size() / 3; }
};

struct RibbonStyle {
    float width = 8.0f;
    glm::vec4 colour{0.25f, 0.26f, 0.28f, 1.0f};
    glm::vec4 markingColour{0.95f, 0.95f, 0.90f, 1.0f};
    bool laneMarkings = true;
    // Markings: dashes of the centre line and the gaps between them, the line width, and how far the
    // edge lines sit inside the road's edge.
    float dashLength = 3.0f;
    float dashGap = 6.0f;
    float lineWidth = 0.15f;
    float edgeInset = 0.3f;
    // Lifts above the centre line: the surface clears the ground, the markings clear the surface and
    // the surfaces of crossing roads, so nothing fights for the same depth.
    float surfaceLift = 0.03f;
    float markingLift = 0.06f;
};

// Ribbons for every path. A path of fewer than two distinct points gives nothing; repeated points
// are skipped. Corners are mitred, the mitre held to twice the half width so a hairpin does not
// throw a spike across the map.
RibbonMesh buildRoadRibbon(const std::vector<std::vector<glm::vec3>>& paths, const RibbonStyle& style);
