/*
 * Climbs from the element hit at a point through its parents until it meets the control; no hit
 * gives false.
 */
#include "platform/input/ScreenControl.h"

#include "platform/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace screencontrol {

bool over(const SceneObject& control, glm::vec2 screenPoint) {
    const Ref<SceneObject> hit = UiLayout::hitTest(screenPoint);
    for (const SceneObject* o = hit.get(); o; o = o->parent().get())
        if (o == &control) return true;
    return false;
}

} // namespace screencontrol
