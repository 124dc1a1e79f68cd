#include "passengers/ManagerOnTruck.h"

#include "core/PlayManager.h"
#include "passengers/SinglePlayer.h"

#include <glm/geometric.hpp>

REGISTER_COMPONENT(ManagerOnTruck);

namespace {

// Steps from `from` towards `to` by at most maxStep, landing exactly on `to` once it is that close.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float distance = glm::length(gap);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + gap / distance * maxStep;
}

} // namespace

void ManagerOnTruck::describe(ComponentType<ManagerOnTruck>& t) {
    t.staticField("instance", &ManagerOnTruck::instance)
        .field("InView", &ManagerOnTruck::InView)
        .field("MirrorObject", &ManagerOnTruck::MirrorObject)
        .field("PassangerView", &ManagerOnTruck::PassangerView)
        .field("PassangerViewShow", &ManagerOnTruck::PassangerViewShow)
        .field("StartView", &ManagerOnTruck::StartView)
        .field("Driver", &ManagerOnTruck::Driver)
        .field("Follow", &ManagerOnTruck::Follow)
        .field("FollowDrop", &ManagerOnTruck::FollowDrop)
        .field("FollowDrop1", &ManagerOnTruck::FollowDrop1)
        .field("Door", &ManagerOnTruck::Door)
        .field("DoorOpen", &ManagerOnTruck::DoorOpen)
        .field("DoorClose", &ManagerOnTruck::DoorClose)
        .field("DoorSpeed", &ManagerOnTruck::DoorSpeed)
        .field("DoorOn", &ManagerOnTruck::DoorOn)
        .field("AutoDoor", &ManagerOnTruck::AutoDoor)
        .op("DoorActiveCall", &ManagerOnTruck::DoorActiveCall);
}

void ManagerOnTruck::onCreate() {
    instance = self<ManagerOnTruck>();
}

void ManagerOnTruck::DoorActiveCall() {
    DoorOn = !DoorOn;
}

void ManagerOnTruck::onLateFrame() {
    // The door always heads for the marker DoorOn names; a coach without a door or markers has
    // nothing to slide. A speed below zero would push it away from the marker for ever, so it
    // holds the door still like a speed of zero.
    const Ref<SceneObject>& marker = DoorOn ? DoorOpen : DoorClose;
    const float step = DoorSpeed * GameClock::deltaTime();
    if (Door && marker && step > 0.0f)
        Door->setPosition(moveTowards(Door->position(), marker->position(), step));

    // While a job's passengers are on the move the door opens by itself; it is never closed here.
    const PlayManager* pm = PlayManager::instance.get();
    if (!AutoDoor || !pm || !pm->MissionActive) return;
    const std::vector<Ref<SceneObject>>& passengers = pm->PassangerNum;
    if (passengers.empty() || !passengers.front()) return;
    const Ref<SceneObject>& last = passengers.back();
    if (!last) return;
    const SinglePlayer* figure = last->get<SinglePlayer>();
    if (!figure) return;
    if (figure->ClipNum == SinglePlayer::kSeated || figure->ClipNum == SinglePlayer::kArrived) return;
    DoorOn = true;
}

// Every contact point of a knock costs one point of goods condition during a job. Once the goods
// are gone, each further knock routes to the goods-destroyed layout again.
void ManagerOnTruck::onCollision(const Collision& collision) {
    PlayManager* pm = PlayManager::instance.get();
    if (!pm) return;
    for (size_t i = 0; i < collision.contacts.size(); ++i) {
        if (!pm->MissionActive) return;
        SliderView* goods = pm->GoodsDamageSlider.get();
        if (!goods) return;
        if (goods->value() > 0.0f) {
            goods->setValue(goods->value() - 1.0f);
        } else {
            goods->setValue(0.0f);
            pm->PanelSettings(PanelLayout::GoodsDestroyed);
        }
    }
}
