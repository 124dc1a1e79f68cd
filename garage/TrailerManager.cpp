#include "garage/TrailerManager.h"

#include "platform/vehicle/Trailer.h"

#include <string>

REGISTER_COMPONENT(TrailerManager);

void TrailerManager::describe(ComponentType<TrailerManager>& t) {
    t.field("Trailer", &TrailerManager::Trailer)
        .field("PlayerLoader", &TrailerManager::PlayerLoader)
        .field("wheelsActive1", &TrailerManager::wheelsActive1)
        .field("wheelsActive2", &TrailerManager::wheelsActive2)
        .field("Com1", &TrailerManager::Com1)
        .field("Com2", &TrailerManager::Com2)
        .field("CurrentTrailer", &TrailerManager::CurrentTrailer)
        .op("GetTrailer", &TrailerManager::GetTrailer)
        .op("TrailerActive", &TrailerManager::TrailerActive)
        .op("TrailerOn", &TrailerManager::TrailerOn)
        .op("TrailerOff", &TrailerManager::TrailerOff);
}

// Every trailer starts drawn as its type but hidden: the truck's own appears on hitching, a city's
// waiting one when a job is accepted.
void TrailerManager::onStart() {
    TrailerActive();
    TrailerOff();
}

void TrailerManager::GetTrailer(int num) {
    CurrentTrailer = num;
    TrailerActive();
}

void TrailerManager::TrailerActive() {
    for (const Ref<SceneObject>& load : PlayerLoader)
        if (load) load->setActive(false);

    const bool firstType = CurrentTrailer == 0;
    for (const Ref<SceneObject>& wheel : wheelsActive1)
        if (wheel) wheel->setActive(firstType);
    for (const Ref<SceneObject>& wheel : wheelsActive2)
        if (wheel) wheel->setActive(!firstType);

    // Only the trailer the truck pulls is simulated with its load; a waiting one is scenery.
    if (object().compareTag("Player") && Trailer)
        if (::Trailer* rig = Trailer->get<::Trailer>()) rig->SetCenterOfMass(firstType ? Com1 : Com2);

    // A job naming a type this trailer has no load model for would read past the list; the
    // trailer then shows no load rather than taking the game down.
    if (CurrentTrailer < 0 || CurrentTrailer >= static_cast<int>(PlayerLoader.size())) {
        Log::write("TrailerManager on '" + object().path() + "': trailer type " +
                   std::to_string(CurrentTrailer) + " has no load model among " +
                   std::to_string(PlayerLoader.size()));
        return;
    }
    if (const Ref<SceneObject>& load = PlayerLoader[static_cast<size_t>(CurrentTrailer)])
        load->setActive(true);
}

void TrailerManager::TrailerOn() {
    if (Trailer) Trailer->setActive(true);
}

void TrailerManager::TrailerOff() {
    if (Trailer) Trailer->setActive(false);
}
