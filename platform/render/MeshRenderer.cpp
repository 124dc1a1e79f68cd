/*
 * Ties a renderer's data fields to their checks and answers what shape to draw and whether the
 * object was seen. The shape stays a string, checked against the known names on load and looked up
 * again by shapeKind on each call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/Runtime.h"
#include "platform/camera/VisibilitySystem.h"
#include "platform/render/ColourChecks.h"

#include <string>

REGISTER_COMPONENT(MeshRenderer);

namespace {
void knownShape(const std::string& name) {
    if (!meshShapeNamed(name))
        throw DataError("unknown shape \"" + name + "\"; a mesh is " + std::string(meshShapeNames()));
}
void nonNegativeSize(const glm::vec3& s) {
    if (!(s.x >= 0 && s.y >= 0 && s.z >= 0))
        throw DataError("a size cannot be negative (it is " + std::to_string(s.x) + ", " + std::to_string(s.y) +
                        ", " + std::to_string(s.z) + ")");
}
} // namespace

// The key "offset" fills the inherited center, so moving the drawn shape moves the box used for
// visibility with it.
void MeshRenderer::describe(ComponentType<MeshRenderer>& t) {
    t.checkedField<knownShape>("shape", &MeshRenderer::shape)
        .checkedField<nonNegativeSize>("size", &MeshRenderer::size)
        .checkedField<checkRgba>("colour", &MeshRenderer::colour)
        .field("texture", &MeshRenderer::texture)
        .field("emissive", &MeshRenderer::emissive)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("offset", &MeshRenderer::center);
}

MeshShape MeshRenderer::shapeKind() const {
    return meshShapeNamed(shape).value_or(MeshShape::Box);
}

bool MeshRenderer::seen() const {
    const VisibilitySystem* v = Runtime::current().system<VisibilitySystem>();
    // Without a VisibilitySystem in the current runtime the answer is false, not an error.
    return v && v->seen(object());
}
