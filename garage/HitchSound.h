// The clank of the trailer coupling: played when the truck's trailer appears behind it, that is
// when it is hitched. What the trailer showed when the scene started makes no sound.
//
// Scene fields: clank (the AudioSource), rig (the truck's TrailerManager; the one on this object
// when empty).
#pragma once
#include "garage/TrailerManager.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"

class HitchSound : public Component {
public:
    Ref<AudioSource> clank;
    Ref<TrailerManager> rig;

    static void describe(ComponentType<HitchSound>& t) {
        t.field("clank", &HitchSound::clank).field("rig", &HitchSound::rig);
    }

protected:
    void onStart() override { wasHitched_ = hitched(); }
    void onLateFrame() override;

private:
    bool hitched() const;
    bool wasHitched_ = false;
};
