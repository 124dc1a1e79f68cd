// Where the UI is on the screen: every element's rect in screen pixels, the order elements draw in,
// and which element a pointer position lands on. Pure runtime code, so layouts and clicks need no
// window; one will only have to draw what drawOrder() returns.
//
// Draw order: canvases by sortOrder (ties in scene order); within a canvas, a parent before its
// children and earlier siblings before later ones, so later siblings and children are on top.
#pragma once
#include "platform/Ref.h"
#include "platform/ui/UiBox.h"

#include <optional>
#include <vector>

class Canvas;
class SceneObject;

// One object of a canvas tree as it is shown this moment.
struct UiPlacement {
    Ref<SceneObject> object;
    UiBox screen;       // pixels, top-left origin
    float alpha = 1.0f; // the product of the alphas down the tree
    Ref<Canvas> canvas; // the root canvas it draws with
};

namespace UiLayout {
// The object's rect on screen, active or not; nothing if it is not below a canvas.
std::optional<UiBox> screenRect(const SceneObject& object);
// The canvas an object lays out on: the topmost Canvas at or above it.
Canvas* rootCanvasOf(const SceneObject& object);
// Every active object below an enabled root canvas, back to front.
std::vector<UiPlacement> drawOrder();
// The topmost element under the point that takes the pointer (see UiElement::blocksPointer);
// empty if the point is over nothing that does.
Ref<SceneObject> hitTest(glm::vec2 screenPoint);
// Whether anything on the object takes the pointer.
bool blocksPointer(const SceneObject& object);
} // namespace UiLayout
