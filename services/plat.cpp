/*
 * Compares the shared store platform on each frame while active, so a later change away from OPPO
 * still hides the element.
 */
#include "services/plat.h"

#include "services/AdEmpty.h"

REGISTER_COMPONENT(plat);

void plat::describe(ComponentType<plat>& t) {
    t.field("element", &plat::element);
}

void plat::onStart() {
    element = objectRef();
}

void plat::onFrame() {
    if (!element) {
        Log::write("获取不到游戏对象");
        return;
    }
    if (AdEmpty::CurrentPlateform() != platformName::OPPO) {
        // Inactive, it gets no further frames.
        element->setActive(false);
        Log::write("成功设置");
    }
}
