/*
 * Registers the component and describes its four fields; an animator set in the scene is replaced
 * by the lookup in onStart.
 */
#include "menus/AnimatorIkCall.h"

REGISTER_COMPONENT(AnimatorIkCall);

void AnimatorIkCall::describe(ComponentType<AnimatorIkCall>& t) {
    t.field("leftFootPositionWeight", &AnimatorIkCall::leftFootPositionWeight)
        .field("leftFootRotationWeight", &AnimatorIkCall::leftFootRotationWeight)
        .field("leftFootObj", &AnimatorIkCall::leftFootObj)
        .field("animator", &AnimatorIkCall::animator);
}
