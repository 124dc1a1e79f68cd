/*
 * Supplies an object's box to the visibility pass and makes sure that pass is installed.
 */
#include "platform/camera/VisibleBounds.h"

#include "platform/Runtime.h"
#include "platform/camera/VisibilitySystem.h"

#include <glm/common.hpp>

REGISTER_COMPONENT(VisibleBounds);

void VisibleBounds::describe(ComponentType<VisibleBounds>& t) {
    t.field("center", &VisibleBounds::center).field("size", &VisibleBounds::size);
}

OrientedBox VisibleBounds::worldBox() const {
    const SceneObject& o = object();
    // The frustum test needs half extents that are not negative, hence the abs.
    return {o.transformPoint(center), glm::abs(size) * 0.5f, o.rotation()};
}

void VisibleBounds::onEnable() {
    ensureVisibilitySystem(Runtime::current());
}
