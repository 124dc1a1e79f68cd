// The sounds of a drivable truck: the horn and the background music, whose volumes follow the two
// volume sliders of the settings page.
//
// Scene fields: Horn, BGMusic (audio sources; either may be left empty).
#pragma once
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"

class SoundManager : public Component {
public:
    Ref<AudioSource> Horn;
    Ref<AudioSource> BGMusic;

    // From the start, however far a previous honk got.
    void PlayHorn();
    // Flips whether the music starts with its object; what is playing now goes on as it is.
    void PlayMusic();

    static void describe(ComponentType<SoundManager>& t);

protected:
    // Every physics step, so a moved slider is heard by the next one.
    void onPhysicsStep() override;
};
