// Keeps its object turned towards a target, after everything else has moved this frame: a sign
// that faces the camera, or a camera that keeps a truck in view.
//
// Scene fields: Target (the object faced; the main camera when left empty).
#pragma once
#include "platform/Platform.h"

class LookAtObject : public Component {
public:
    Ref<SceneObject> Target;

    static void describe(ComponentType<LookAtObject>& t) { t.field("Target", &LookAtObject::Target); }

protected:
    void onStart() override;
    void onLateFrame() override;
};
