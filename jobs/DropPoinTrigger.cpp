/*
 * Turns a stop in the drop zone into a completed delivery. onTruckStopped decides whether the stop
 * counts and passes coach or cargo mode to arrive, which latches arrived_, reports the job, halts
 * the player and destroys the marker. For a coach, DropPassangerCall first detaches the riders and
 * sets them walking. The truck's components are looked up afresh through the controller's
 * playerIns.
 */
#include "jobs/DropPoinTrigger.h"

#include "cameras/CamManager.h"
#include "core/PlayManager.h"
#include "garage/TrailerManager.h"
#include "jobs/NewDropPoint.h"
#include "passengers/ManagerOnTruck.h"
#include "passengers/SObjController.h"
#include "platform/DesignerLink.h"

REGISTER_COMPONENT(DropPoinTrigger);

namespace {

// Looks on the truck object itself before its children, and gives null when no truck is set or
// neither place has the component, so callers test the result.
template <class T> T* onPlayerTruck(const PlayManager& controller) {
    SceneObject* truck = controller.playerIns.get();
    if (!truck) return nullptr;
    if (T* t = truck->get<T>()) return t;
    return truck->getInChildren<T>(true);
}

} // namespace

void DropPoinTrigger::describe(ComponentType<DropPoinTrigger>& t) {
    t.field("instance", &DropPoinTrigger::instance);
    describeCounts(t);
    t.op("DropPassangerCall", &DropPoinTrigger::DropPassangerCall);
}

void DropPoinTrigger::onTruckStopped() {
    if (arrived_) return;
    const PlayManager* controller = PlayManager::instance.get();
    if (controller->CoachBusActive) {
        arrive(true);
        return;
    }
    // A truck that lost its trailer on the way may stand here as long as it likes.
    const TrailerManager* trailer = onPlayerTruck<TrailerManager>(*controller);
    // This return leaves arrived_ false, so a later stop with the trailer shown can still complete
    // the job.
    if (!trailer || !trailer->Trailer || !trailer->Trailer->activeInHierarchy()) return;
    arrive(false);
}

void DropPoinTrigger::arrive(bool coach) {
    // Set before any other work, so a further stop reported before the object is gone returns at
    // once.
    arrived_ = true;
    PlayManager& controller = *PlayManager::instance;
    if (coach) DropPassangerCall();
    if (NewDropPoint::instance) NewDropPoint::instance->JobDoneTrigger();
    controller.PlayerHolt();
    controller.MissionActive = false;
    if (instance) instance->Remove();
    if (coach) {
        if (ManagerOnTruck* onBoard = onPlayerTruck<ManagerOnTruck>(controller)) {
            onBoard->PassangerViewShow = true;
            onBoard->DoorOn = true;
        }
        if (CamManager* cameras = findComponent<CamManager>()) cameras->PassangerCamera();
    }
    Runtime::current().destroy(objectRef());
}

void DropPoinTrigger::DropPassangerCall() {
    PlayManager* controller = PlayManager::instance.get();
    if (!controller) return;
    const std::vector<SObjController*> passengers = findComponents<SObjController>();
    for (SObjController* walker : passengers)
        walker->object().setParent({}, true);
    if (ManagerOnTruck* onBoard = onPlayerTruck<ManagerOnTruck>(*controller)) {
        designer::setActive(*onBoard, onBoard->Follow, false);
        designer::setActive(*onBoard, onBoard->FollowDrop, true);
        designer::setActive(*onBoard, onBoard->FollowDrop1, true);
    }
    for (SObjController* walker : passengers) {
        walker->object().setParent({}, true);
        walker->FollowOnDrop = true;
        walker->StartPassage();
    }
    // Empties each seat but keeps the list's length, so the seat indices stay valid.
    for (Ref<SceneObject>& seat : controller->PassangerNum)
        seat.reset();
}
