// The primitive shapes a MeshRenderer draws, and their names in scene data.
#pragma once
#include <optional>
#include <string_view>

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane };

// The shape a scene file names ("box", "cylinder", "sphere", "capsule", "plane"), or none.
std::optional<MeshShape> meshShapeNamed(std::string_view name);
// "box", "cylinder", ... : the names a designer may write, for error messages.
std::string_view meshShapeNames();
