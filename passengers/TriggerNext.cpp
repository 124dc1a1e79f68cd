/*
 * Keeps a list of the figures that touch the point, in arrival order, and pairs entry i with
 * SittingPosition[i]: a Sit point poses them there, a StopDrop point makes the place their walking
 * target. The list is emptied when the component is enabled or disabled, when its last child
 * leaves, and at start unless VisibleOptimize is set. Walking from point to point is left to
 * SObjController, which reads Next and ClipTrigg from here.
 */
#include "passengers/TriggerNext.h"

#include "core/ByName.h"
#include "menus/UIAnimation.h"
#include "passengers/ManagerOnTruck.h"
#include "passengers/SObjController.h"
#include "passengers/SinglePlayer.h"

REGISTER_COMPONENT(TriggerNext);

void TriggerNext::describe(ComponentType<TriggerNext>& t) {
    t.field("Next", &TriggerNext::Next)
        .field("ClipTrigg", &TriggerNext::ClipTrigg)
        .field("Sit", &TriggerNext::Sit)
        .field("SittingPosition", &TriggerNext::SittingPosition)
        .field("Passanger", &TriggerNext::Passanger)
        .field("Wait", &TriggerNext::Wait)
        .field("StopDrop", &TriggerNext::StopDrop)
        .field("VisibleOptimize", &TriggerNext::VisibleOptimize)
        .field("count", &TriggerNext::count);
}

void TriggerNext::onStart() {
    if (VisibleOptimize) return;
    count = 0;
    Passanger.clear();
}

void TriggerNext::onEnable() {
    if (VisibleOptimize) Log::write("Enable Clear Data");
    Passanger.clear();
}

void TriggerNext::onDisable() {
    if (VisibleOptimize) Log::write("Disable Clear Data");
    Passanger.clear();
}

void TriggerNext::onVisible() {
    setEnabled(true);
    if (VisibleOptimize) Log::write(object().name() + " became visible");
}

void TriggerNext::onInvisible() {
    setEnabled(false);
    if (VisibleOptimize) Log::write(object().name() + " became invisible");
}

void TriggerNext::onChildrenChanged() {
    if (object().childCount() == 0) Passanger.clear();
}

// A full set of seats starts over: the newcomer takes the first seat.
void TriggerNext::registerPassenger(SceneObject& passenger) {
    // Clearing before the push keeps the new index within the seats: with five seats, a sixth
    // arrival becomes entry 0.
    if (Passanger.size() >= SittingPosition.size()) Passanger.clear();
    Passanger.push_back(passenger.self());
}

void TriggerNext::onTriggerEnter(SceneObject& other) {
    if (VisibleOptimize) return;
    if (Sit && other.get<SinglePlayer>()) {
        registerPassenger(other);
        // Everyone registered is posed again, not just the newcomer; an empty passenger or seat
        // entry is skipped without shifting the others.
        for (size_t i = 0; i < Passanger.size() && i < SittingPosition.size(); ++i)
            if (SceneObject* seated = Passanger[i].get())
                if (const SceneObject* seat = SittingPosition[i].get())
                    seated->setPose(seat->position(), seat->rotation());
        // The list must reach exactly five, so the point needs at least five seats: with four, it
        // restarts at one instead.
        if (Passanger.size() == kBoardingComplete) boardingComplete();
    }
    if (StopDrop && other.get<SObjController>()) {
        registerPassenger(other);
        // An empty seat entry leaves its walker without a target, and it then stands still.
        for (size_t i = 0; i < Passanger.size() && i < SittingPosition.size(); ++i)
            if (SceneObject* passenger = Passanger[i].get())
                if (SObjController* walker = passenger->get<SObjController>()) walker->target = SittingPosition[i];
    }
}

// The coach is full: the boarding view and the door close, and the driving page comes back.
void TriggerNext::boardingComplete() {
    if (ManagerOnTruck* props = coachProps()) {
        props->PassangerViewShow = false;
        props->DoorOn = false;
    }
    // The camera manager sits above the passengers; it is reached as the scenes reach it, by name.
    byname::call(byname::find("CamManager"), "PassangerCamera");
    if (UIAnimation* pages = UIAnimation::instance.get()) pages->HomeToPage();
}
