// A thud when the body it sits on hits something, louder the harder the knock. Every contact the
// goods feel is heard.
//
// Scene fields: thud (the AudioSource), fullSpeed (m/s of closing speed at which the thud is at
// full volume, 8), minVolume (0.25, for the lightest knock).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

class ImpactSound : public Component {
public:
    Ref<AudioSource> thud;
    float fullSpeed = 8.0f;
    float minVolume = 0.25f;

    static void describe(ComponentType<ImpactSound>& t);

protected:
    void onCollision(const Collision& collision) override;
};
