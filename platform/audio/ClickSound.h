// The UI's click: every tap a button reacts to plays it, in whichever scene the player is.
//
// Scene fields: click (the AudioSource).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

class ClickSound : public Component {
public:
    Ref<AudioSource> click;

    static void describe(ComponentType<ClickSound>& t) { t.field("click", &ClickSound::click); }

private:
    static inline Ref<ClickSound> active_;

protected:
    void onEnable() override;
    void onDisable() override;
};
