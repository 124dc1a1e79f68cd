// The engine's note: a looping source whose pitch climbs with the truck's speed and whose volume
// rises with the throttle, silent while the engine is off. It sits on the truck or below it and
// drives the nearest car controller above it.
//
// Scene fields: source (the looping engine AudioSource), idlePitch (0.6), topPitch (1.9, at the
// controller's top speed), throttlePitch (0.15, added at full throttle), idleVolume (0.3),
// fullVolume (0.9).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

class EngineSound : public Component {
public:
    Ref<AudioSource> source;
    float idlePitch = 0.6f;
    float topPitch = 1.9f;
    float throttlePitch = 0.15f;
    float idleVolume = 0.3f;
    float fullVolume = 0.9f;

    static void describe(ComponentType<EngineSound>& t);

protected:
    void onFrame() override;
};
