#include "menus/SoundManager.h"

#include "core/PlayManager.h"

REGISTER_COMPONENT(SoundManager);

void SoundManager::describe(ComponentType<SoundManager>& t) {
    t.field("Horn", &SoundManager::Horn)
        .field("BGMusic", &SoundManager::BGMusic)
        .op("PlayHorn", &SoundManager::PlayHorn)
        .op("PlayMusic", &SoundManager::PlayMusic);
}

// A scene without the volume sliders (the showroom has no settings page) leaves the volumes as
// they are rather than failing fifty times a second.
void SoundManager::onPhysicsStep() {
    PlayManager* pm = PlayManager::instance.get();
    if (!pm) return;
    if (Horn && pm->EffectSlider) Horn->setVolume(pm->EffectSlider->value());
    if (BGMusic && pm->MusicSlider) BGMusic->setVolume(pm->MusicSlider->value());
}

void SoundManager::PlayHorn() {
    Horn->Play();
}

void SoundManager::PlayMusic() {
    BGMusic->playOnCreation = !BGMusic->playOnCreation;
}
