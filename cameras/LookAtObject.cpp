#include "cameras/LookAtObject.h"

#include "platform/camera/Follow.h"

REGISTER_COMPONENT(LookAtObject);

void LookAtObject::onStart() {
    if (Target) return;
    if (Camera* main = Camera::main()) Target = main->object().self();
}

void LookAtObject::onLateFrame() {
    if (!Target) return;
    SceneObject& self = object();
    // Standing on the target, or straight above or below it, there is no way to face: keep the turn.
    self.setRotation(follow::lookRotation(self.position(), Target->position(), self.rotation()));
}
