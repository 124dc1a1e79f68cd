#include "passengers/SelectTrailerTriggerScript.h"

#include "core/PlayManager.h"
#include "garage/TrailerManager.h"

REGISTER_COMPONENT(SelectTrailerTriggerScript);

namespace {
// The truck's (or coach's) own body collider carries this tag; its wheels and anything else
// passing through the pickup point do not.
constexpr const char* kTruckBodyTag = "mainTruck";
} // namespace

void SelectTrailerTriggerScript::describe(ComponentType<SelectTrailerTriggerScript>& t) {
    t.field("Number", &SelectTrailerTriggerScript::Number)
        .field("PassangerCount", &SelectTrailerTriggerScript::PassangerCount)
        .field("Passanger", &SelectTrailerTriggerScript::Passanger)
        .field("SpawnPoint", &SelectTrailerTriggerScript::SpawnPoint)
        .field("PassCount", &SelectTrailerTriggerScript::PassCount);
}

void SelectTrailerTriggerScript::onTriggerEnter(SceneObject& other) {
    PlayManager* pm = PlayManager::instance.get();
    if (!pm) return;
    const Ref<SceneObject> pickup = object().parent();

    // The waiting trailer may have been given the job's type since the last contact, so it is
    // read afresh on every one.
    if (!pm->CoachBusActive && pickup)
        if (const TrailerManager* waiting = pickup->get<TrailerManager>()) Number = waiting->CurrentTrailer;

    if (!other.compareTag(kTruckBodyTag)) return;

    // Coach mode: the passengers' boarding (spawn, walk to the coach, boarding view) goes here.

    // The pickup point leaves the scene as the trailer appears behind the truck.
    if (pickup) pickup->setActive(false);
    pm->TrailerLoad();
    pm->TrailerSet(Number);
}
