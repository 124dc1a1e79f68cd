// Ground and road surfaces from a triangle list: vertices in the object's space and three vertex
// indices per triangle. Static meshes collide as triangles; a mesh under a body is simulated as
// the convex hull of its vertices, because Bullet cannot move a triangle mesh.
#pragma once
#include "platform/physics/Collider.h"

#include <vector>

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    static void describe(ComponentType<MeshCollider>& t) {
        describeCommon(t);
        t.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
    }

protected:
    std::shared_ptr<btCollisionShape> makeShape(bool partOfBody) const override;
};
