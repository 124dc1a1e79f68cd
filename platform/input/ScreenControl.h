// What the on-screen controls share: whether the pointer is on a control, through the same hit
// test a tap goes through, so a control under a page or a dialog takes nothing.
#pragma once
#include <glm/vec2.hpp>

class SceneObject;

namespace screencontrol {
// True when the topmost element at the point is the control or something drawn on it.
bool over(const SceneObject& control, glm::vec2 screenPoint);
} // namespace screencontrol
