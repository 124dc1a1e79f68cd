// Foot placement settings of a walking figure, and the figure's animation controller, found on its
// own object at start. No game rule reads the foot settings.
//
// Scene fields: leftFootPositionWeight, leftFootRotationWeight (0), leftFootObj (a placement),
// animator (found at start).
#pragma once
#include "platform/Platform.h"
#include "platform/anim/Animator.h"

class AnimatorIkCall : public Component {
public:
    float leftFootPositionWeight = 0.0f;
    float leftFootRotationWeight = 0.0f;
    Ref<SceneObject> leftFootObj;
    Ref<Animator> animator;

    static void describe(ComponentType<AnimatorIkCall>& t);

protected:
    void onStart() override { animator = getRef<Animator>(); }
};
