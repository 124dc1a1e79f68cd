// Checks for colour fields of the drawing components: every channel from 0 to 1, so a colour
// written as 0..255 stops the load rather than drawing everything white.
#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Both throw DataError naming the bad channel.
void checkRgba(const glm::vec4& colour);
void checkRgb(const glm::vec3& colour);
