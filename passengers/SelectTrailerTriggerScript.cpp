#include "passengers/SelectTrailerTriggerScript.h"

#include "core/ByName.h"
#include "core/PlayManager.h"
#include "garage/TrailerManager.h"
#include "menus/UIAnimation.h"
#include "passengers/ManagerOnTruck.h"
#include "passengers/SObjController.h"
#include "passengers/SinglePlayer.h"
#include "platform/DesignerLink.h"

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

    if (pm->CoachBusActive) boardPassengers(*pm);

    // The pickup point leaves the scene as the trailer appears behind the truck.
    if (pickup) pickup->setActive(false);
    pm->TrailerLoad();
    pm->TrailerSet(Number);
}

// The passengers appear at the stop's spawn places and walk to the coach's door while the camera
// watches from the boarding viewpoint and the driving page steps aside.
void SelectTrailerTriggerScript::boardPassengers(PlayManager& pm) {
    ManagerOnTruck* props = coachProps();
    if (props) {
        designer::setActive(*props, props->Follow, true);
        designer::setActive(*props, props->FollowDrop, false);
        designer::setActive(*props, props->FollowDrop1, false);
    }
    spawnPassengers(pm);
    for (SObjController* walker : findComponents<SObjController>()) {
        walker->FollowOnDrop = false;
        if (SinglePlayer* anim = walker->get<SinglePlayer>()) anim->ClipNum = SinglePlayer::kWalking;
        walker->StartPassage();
    }
    if (props) props->PassangerViewShow = true;
    // The camera manager sits above the passengers; it is reached as the scenes reach it, by name.
    byname::call(byname::find("CamManager"), "PassangerCamera");
    if (UIAnimation* pages = UIAnimation::instance.get())
        for (const Ref<TweenAnimation>& tween : pages->HomePage)
            if (TweenAnimation* t = tween.get()) {
                if (!t->object().activeSelf()) t->object().setActive(true);
                t->PlayBackward();
            }
}

// The last template is never chosen (with a single one, that one is).
int SelectTrailerTriggerScript::chooseTemplate(int templates) {
    return Random::range(0, templates - 1);
}

void SelectTrailerTriggerScript::spawnPassengers(PlayManager& pm) {
    if (Passanger.empty()) {
        Log::write("SelectTrailerTriggerScript on '" + object().path() + "': no passenger templates");
        return;
    }
    const int templates = static_cast<int>(Passanger.size());
    for (PassCount = 0; PassCount < PassangerCount; ++PassCount) {
        const size_t i = static_cast<size_t>(PassCount);
        const SceneObject* place = i < SpawnPoint.size() ? designer::linked(*this, SpawnPoint[i]) : nullptr;
        if (!place) {
            Log::write("SelectTrailerTriggerScript on '" + object().path() + "': no spawn point " +
                       std::to_string(i));
            break;
        }
        const Prefab& figure = Passanger[static_cast<size_t>(chooseTemplate(templates))];
        Ref<SceneObject> copy = Runtime::current().instantiate(figure, place->position(), place->rotation());
        if (pm.PassangerNum.size() <= i) pm.PassangerNum.resize(i + 1);
        pm.PassangerNum[i] = copy;
    }
}
