/*
 * Maps shape names to kinds by an exact, case-sensitive search of a small table. The list for
 * error messages is written out separately, so a new shape must be added to both.
 */
#include "platform/render/MeshShape.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<std::string_view, MeshShape>, 5> kShapes{{
    {"box", MeshShape::Box},
    {"cylinder", MeshShape::Cylinder},
    {"sphere", MeshShape::Sphere},
    {"capsule", MeshShape::Capsule},
    {"plane", MeshShape::Plane},
}};
} // namespace

std::optional<MeshShape> meshShapeNamed(std::string_view name) {
    for (auto& [n, s] : kShapes)
        if (n == name) return s;
    return std::nullopt;
}

std::string_view meshShapeNames() {
    return "\"box\", \"cylinder\", \"sphere\", \"capsule\" or \"plane\"";
}
