/*
 * Each late frame pushes ClipNum to the animator linked in the scene, or else the figure's own;
 * without either, nothing happens.
 */
#include "passengers/SinglePlayer.h"

REGISTER_COMPONENT(SinglePlayer);

void SinglePlayer::describe(ComponentType<SinglePlayer>& t) {
    t.field("animator", &SinglePlayer::animator).field("ClipNum", &SinglePlayer::ClipNum);
}

void SinglePlayer::onStart() {
    if (!animator) animator = getRef<Animator>();
}

void SinglePlayer::onLateFrame() {
    if (Animator* a = animator.get()) a->SetInteger(kParameter, ClipNum);
}
