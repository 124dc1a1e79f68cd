/*
 * Turns the closing speed of a collision into a volume and restarts the thud with it.
 */
#include "platform/audio/ImpactSound.h"

#include <algorithm>

REGISTER_COMPONENT(ImpactSound);

void ImpactSound::describe(ComponentType<ImpactSound>& t) {
    t.field("thud", &ImpactSound::thud)
        .field("fullSpeed", &ImpactSound::fullSpeed)
        .field("minVolume", &ImpactSound::minVolume);
}

void ImpactSound::onCollision(const Collision& collision) {
    AudioSource* s = thud.get();
    if (!s) return;
    const float share =
        std::clamp(glm::length(collision.relativeVelocity) / std::max(fullSpeed, 0.01f), 0.0f, 1.0f);
    // With the defaults, 4 m/s gives a share of 0.5 and a volume of 0.625. Set it before Play,
    // which passes it on.
    s->volume = minVolume + (1.0f - minVolume) * share;
    s->Play();
}
