// The space an object takes up on screen, for visibility: a box in the object's own space. The
// components on its object get onVisible when the box comes inside the view of any enabled camera
// and onInvisible when it has left every one of them. A disabled VisibleBounds counts as not seen,
// as a switched-off renderer would.
//
// Scene fields: center (local, 0,0,0), size (1,1,1).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/camera/Frustum.h"

#include <glm/vec3.hpp>

class VisibleBounds : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    // The box where the object is now.
    OrientedBox worldBox() const;

    static void describe(ComponentType<VisibleBounds>& t);

protected:
    void onEnable() override;
};
