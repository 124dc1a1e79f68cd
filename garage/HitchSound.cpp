/*
 * Polls the trailer each late frame and sounds its appearance once.
 */
#include "garage/HitchSound.h"

REGISTER_COMPONENT(HitchSound);

bool HitchSound::hitched() const {
    const TrailerManager* r = rig ? rig.get() : get<TrailerManager>();
    // A trailer under an inactive parent counts as unhitched.
    return r && r->Trailer && r->Trailer->activeInHierarchy();
}

void HitchSound::onLateFrame() {
    const bool now = hitched();
    if (now && !wasHitched_ && clank) clank->Play();
    wasHitched_ = now;
}
