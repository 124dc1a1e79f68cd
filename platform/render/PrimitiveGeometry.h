// The unit shapes every MeshRenderer is drawn from: a box, cylinder, sphere, capsule and plane
// one metre across, centred on the origin, built once and stretched to each renderer's size on the
// GPU. Plain geometry, no GL, so its winding and normals can be checked headless.
//
// Cylinder and capsule stand along y. The plane lies in x-z and faces +y. A capsule keeps its
// hemispheres round however it is stretched: each vertex carries which end it belongs to (capEnd
// +1 top, -1 bottom), and the vertex shader moves the ends apart by the size's extra height.
#pragma once
#include "platform/render/MeshShape.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

struct PrimitiveVertex {
    glm::vec3 position;
    float capEnd = 0.0f;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct PrimitiveMesh {
    std::vector<PrimitiveVertex> vertices;
    std::vector<uint32_t> indices; // counter-clockwise seen from outside
    size_t triangleCount() const { return indices.size() / 3; }
};

// segments: around the y axis for round shapes (at least 3).
PrimitiveMesh buildPrimitive(MeshShape shape, int segments = 20);

// Where a capsule's vertex lands for a given full size: its ends stay hemispheres of radius
// min(size.x, size.z) / 2 while the body stretches. The vertex shader does the same sum.
glm::vec3 capsuleVertexPosition(const PrimitiveVertex& v, glm::vec3 size);
