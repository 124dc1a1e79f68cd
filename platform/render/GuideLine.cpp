/*
 * Registers the line's look as data fields and decides whether it is drawn; the points are not a
 * field and arrive through setPoints.
 */
#include "platform/render/GuideLine.h"

#include "platform/SceneObject.h"

REGISTER_COMPONENT(GuideLine);

void GuideLine::describe(ComponentType<GuideLine>& t) {
    t.field("colour", &GuideLine::colour)
        .field("width", &GuideLine::width)
        .field("lift", &GuideLine::lift)
        .field("visible", &GuideLine::visible);
}

bool GuideLine::drawn() const {
    return visible && isActiveAndEnabled() && points_.size() >= 2;
}
