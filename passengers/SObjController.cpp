#include "passengers/SObjController.h"

#include "core/PlayManager.h"
#include "passengers/ManagerOnTruck.h"
#include "passengers/SinglePlayer.h"
#include "passengers/TriggerNext.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

REGISTER_COMPONENT(SObjController);

namespace {
// Boarding passengers walk to this point first; a contact with an object of this name counts as a
// waypoint even when the object carries no TriggerNext.
constexpr const char* kDoorPointName = "Follow";
} // namespace

ManagerOnTruck* coachProps() {
    const PlayManager* pm = PlayManager::instance.get();
    SceneObject* coach = pm ? pm->playerIns.get() : nullptr;
    if (!coach) return nullptr;
    if (ManagerOnTruck* own = coach->get<ManagerOnTruck>()) return own;
    return coach->getInChildren<ManagerOnTruck>(true);
}

void SObjController::describe(ComponentType<SObjController>& t) {
    t.field("target", &SObjController::target)
        .field("speed", &SObjController::speed)
        .field("FollowOn", &SObjController::FollowOn)
        .field("FollowOnDrop", &SObjController::FollowOnDrop)
        .field("debugOn", &SObjController::debugOn)
        .field("dis", &SObjController::dis)
        .op("StartPassage", &SObjController::StartPassage)
        .op("FollowPath", &SObjController::FollowPath);
}

void SObjController::onStart() {
    setClip(SinglePlayer::kWalking);
}

void SObjController::setClip(int clip) {
    if (SinglePlayer* anim = get<SinglePlayer>()) anim->ClipNum = clip;
}

Ref<SceneObject> SObjController::coachPoint() const {
    const ManagerOnTruck* props = coachProps();
    if (!props) return {};
    return FollowOnDrop ? props->FollowDrop : props->Follow;
}

void SObjController::StartPassage() {
    target = coachPoint();
    FollowOn = true;
}

void SObjController::FollowPath() {
    const SceneObject* to = target.get();
    if (!to) return;
    const glm::vec3 from = object().position();
    const glm::vec3 gap = to->position() - from;
    const float distance = glm::length(gap);
    const float step = speed * GameClock::deltaTime();
    object().setPosition(distance <= step ? to->position() : from + gap / distance * step);
}

void SObjController::removeAfter(double seconds) {
    // Asked again every frame while the job is over: the earliest removal asked for stands.
    const double at = GameClock::time() + seconds;
    if (at >= removeAt_) return;
    removeAt_ = at;
    Runtime::current().destroy(objectRef(), seconds);
}

void SObjController::onLateFrame() {
    if (Input::keyDown("o")) FollowOn = !FollowOn;
    if (Input::keyDown("p")) {
        target = coachPoint();
        if (!target)
            if (const PlayManager* pm = PlayManager::instance.get()) target = pm->playerIns;
    }
    if (FollowOn && target) {
        // Turn to face the target on the ground, upright, then step towards it.
        const glm::vec3 ahead = target->position() - object().position();
        if (ahead.x != 0.0f || ahead.z != 0.0f)
            object().setRotation(glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0, 1, 0)));
        FollowPath();
        dis = glm::length(target->position() - object().position());
        if (dis == 0.0f) {
            setClip(SinglePlayer::kArrived);
            object().setPose(target->position(), target->rotation());
            if (!target->get<TriggerNext>()) {
                FollowOn = false;
                removeAfter(kRemoveAfterWalk);
            }
        }
        if (target)
            if (const TriggerNext* point = target->get<TriggerNext>()) setClip(point->ClipTrigg);
    }
    const PlayManager* pm = PlayManager::instance.get();
    if (pm && !pm->MissionActive) removeAfter(kRemoveAfterJob);
}

void SObjController::onTriggerEnter(SceneObject& other) {
    if (debugOn) Log::write("Sobj msg " + other.name());
    const TriggerNext* point = other.get<TriggerNext>();
    if (other.name() != kDoorPointName && !point) return;
    if (target)
        if (const TriggerNext* heading = target->get<TriggerNext>()) setClip(heading->ClipTrigg);
    if (point && point->Next) {
        target = point->Next;
        return;
    }
    // The end of a chain (a seat, or a door point with nowhere further to go): the figure rides
    // along with what it reached.
    object().setParent(other.self(), true);
    FollowOn = false;
}
