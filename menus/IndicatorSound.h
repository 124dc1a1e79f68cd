// The indicator's tick: one tick each time the truck's indicator lamps go on or off, whichever
// side blinks, so the sound keeps step with the lamps and stops with them.
//
// Scene fields: tick (the AudioSource played at each change), lights (the truck's LightManager;
// the one on this object when empty).
#pragma once
#include "menus/LightManager.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"

class IndicatorSound : public Component {
public:
    Ref<AudioSource> tick;
    Ref<LightManager> lights;

    static void describe(ComponentType<IndicatorSound>& t) {
        t.field("tick", &IndicatorSound::tick).field("lights", &IndicatorSound::lights);
    }

protected:
    void onLateFrame() override;

private:
    bool wasLit_ = false;
};
