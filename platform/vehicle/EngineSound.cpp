/*
 * Finds the nearest VehicleController at or above this object each frame, starts or stops the
 * source with its engine, and sets pitch and volume from speed and throttle.
 */
#include "platform/vehicle/EngineSound.h"

#include "platform/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(EngineSound);

void EngineSound::describe(ComponentType<EngineSound>& t) {
    t.field("source", &EngineSound::source)
        .field("idlePitch", &EngineSound::idlePitch)
        .field("topPitch", &EngineSound::topPitch)
        .field("throttlePitch", &EngineSound::throttlePitch)
        .field("idleVolume", &EngineSound::idleVolume)
        .field("fullVolume", &EngineSound::fullVolume);
}

void EngineSound::onFrame() {
    AudioSource* s = source.get();
    if (!s) return;
    const VehicleController* vc = nullptr;
    for (const SceneObject* o = &object(); o && !vc; o = o->parent().get())
        vc = o->get<VehicleController>();
    if (!vc || !vc->engineRunning) {
        if (s->isPlaying()) s->Stop();
        return;
    }
    // The floor of 1 avoids dividing by a zero maxSpeed.
    const float speedShare = std::clamp(vc->speed / std::max(vc->maxSpeed, 1.0f), 0.0f, 1.0f);
    const float throttle = std::fabs(vc->throttle());
    // With the default fields, half of top speed at full throttle gives 0.6 + 0.65 + 0.15 = 1.4.
    s->pitch = idlePitch + (topPitch - idlePitch) * speedShare + throttlePitch * throttle;
    // Speed counts for half, so coasting at top speed still gives 0.6 by default.
    s->volume = idleVolume + (fullVolume - idleVolume) * std::max(throttle, speedShare * 0.5f);
    if (!s->isPlaying()) {
        s->loop = true;
        s->Play();
    }
}
