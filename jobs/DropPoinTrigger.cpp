#include "jobs/DropPoinTrigger.h"

#include "cameras/CamManager.h"
#include "core/PlayManager.h"
#include "garage/TrailerManager.h"
#include "jobs/NewDropPoint.h"
#include "jobs/StopZone.h"
#include "passengers/ManagerOnTruck.h"

REGISTER_COMPONENT(DropPoinTrigger);

namespace {

template <class T> T* onPlayerTruck(const PlayManager& controller) {
    SceneObject* truck = controller.playerIns.get();
    if (!truck) return nullptr;
    if (T* t = truck->get<T>()) return t;
    return truck->getInChildren<T>(true);
}

void setActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

} // namespace

void DropPoinTrigger::describe(ComponentType<DropPoinTrigger>& t) {
    t.field("instance", &DropPoinTrigger::instance)
        .field("StopBus", &DropPoinTrigger::StopBus)
        .field("WheelCount", &DropPoinTrigger::WheelCount)
        .op("DropPassangerCall", &DropPoinTrigger::DropPassangerCall);
}

void DropPoinTrigger::onStart() {
    WheelCount = 0;
    StopBus = false;
}

void DropPoinTrigger::onEnable() {
    WheelCount = 0;
}

void DropPoinTrigger::onDisable() {
    WheelCount = 0;
}

void DropPoinTrigger::onTriggerEnter(SceneObject& other) {
    stopzone::count(other, +1, WheelCount, StopBus);
}

void DropPoinTrigger::onTriggerExit(SceneObject& other) {
    stopzone::count(other, -1, WheelCount, StopBus);
}

void DropPoinTrigger::onTriggerStay(SceneObject& other) {
    if (arrived_ || !stopzone::truckStopped(other, StopBus)) return;
    const PlayManager* controller = PlayManager::instance.get();
    if (controller->CoachBusActive) {
        arrive(true);
        return;
    }
    // A truck that lost its trailer on the way may stand here as long as it likes.
    const TrailerManager* trailer = onPlayerTruck<TrailerManager>(*controller);
    if (!trailer || !trailer->Trailer || !trailer->Trailer->activeInHierarchy()) return;
    arrive(false);
}

void DropPoinTrigger::arrive(bool coach) {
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
    // Seam: the coach passengers leave their seats here once they exist (detach each from the
    // coach, then after the walk targets below: detach again, follow the drop point, walk).
    if (ManagerOnTruck* onBoard = onPlayerTruck<ManagerOnTruck>(*controller)) {
        setActive(onBoard->Follow, false);
        setActive(onBoard->FollowDrop, true);
        setActive(onBoard->FollowDrop1, true);
    }
    for (Ref<SceneObject>& seat : controller->PassangerNum)
        seat.reset();
}
