/*
 * Builds a convex hull from the vertices for a mesh that is part of a body, and a triangle mesh
 * otherwise. The triangle path drops triangles with bad indices, logs one message per build and
 * falls back to an empty shape when none remain.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <sstream>

REGISTER_COMPONENT(MeshCollider);

namespace {
// The triangle storage must outlive the shape that reads it: held first, destroyed last.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};
// Storage is a base listed first because the Bullet shape's constructor already reads the mesh to
// build its tree; an ordinary member would be initialised too late.
struct OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};
} // namespace

std::shared_ptr<btCollisionShape> MeshCollider::makeShape(bool partOfBody) const {
    const int count = static_cast<int>(vertices.size());
    if (partOfBody) {
        // Bullet cannot move a triangle mesh: a mesh under a body is simulated as its hull.
        auto hull = std::shared_ptr<btConvexHullShape>(new btConvexHullShape());
        // Passing false skips the bounds update for each point; recalcLocalAabb does it once at
        // the end.
        for (const glm::vec3& v : vertices)
            hull->addPoint(toBt(v), false);
        if (vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    int bad = 0;
    // Testing t + 2 keeps all three reads in range: with 7 indices, triangles start at 0 and 3,
    // and the last index is left over.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
            ++bad;
            continue;
        }
        mesh->addTriangle(toBt(vertices[static_cast<size_t>(i0)]), toBt(vertices[static_cast<size_t>(i1)]),
                          toBt(vertices[static_cast<size_t>(i2)]));
    }
    if (bad > 0 || triangles.size() % 3 != 0) {
        std::ostringstream message;
        message << "MeshCollider on '" << object().path() << "': " << bad
                << " triangles name vertices that do not exist and " << triangles.size() % 3
                << " indices are left over; those were dropped";
        Log::error(message.str());
    }
    // The tree needs at least one triangle, so a mesh without any gets a valid shape that collides
    // with nothing.
    if (mesh->getNumTriangles() == 0) return std::shared_ptr<btCollisionShape>(new btEmptyShape());
    return std::shared_ptr<btCollisionShape>(new OwnedMeshShape(std::move(mesh)));
}
