// The six planes of a camera's view volume, taken from its projection × view matrix, and the test
// that says whether a box reaches inside. Works for any matrix a camera can be given, sheared
// (oblique) projections included.
#pragma once
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// A box in the world: centre, half its size along its own axes, and the rotation of those axes.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Frustum {
public:
    // clipFromWorld is projection × view, for clip coordinates in OpenGL's -w..w cube.
    explicit Frustum(const glm::mat4& clipFromWorld);

    // False only when the box lies wholly outside one of the planes. Like every plane test it may
    // call a box near a corner of the volume inside when it is not; culling only needs "maybe".
    bool intersects(const OrientedBox& box) const;
    bool contains(glm::vec3 point) const;

private:
    std::array<glm::vec4, 6> planes_; // (n, d) with n·p + d >= 0 inside
};
