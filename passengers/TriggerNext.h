// A waypoint or seat on the passengers' way into and out of the coach. A waypoint names the next
// one (the walker heads there when it meets this one); a seat point places the passengers that
// reach it on its seats, and five seated complete the boarding: the boarding view and the door
// close, and the driving page comes back. A drop point (StopDrop) sends the passengers it registers
// on to its seat positions as walking targets.
//
// Scene fields: Next (the next waypoint, empty at the end of a chain), ClipTrigg (animation number
// for walking towards this point, 1), Sit, SittingPosition (seat places, in order), Passanger
// (registered passengers, in arrival order), Wait (not read), StopDrop, VisibleOptimize (the point
// only logs and follows its visibility), count.
#pragma once
#include "platform/Platform.h"

#include <vector>

class TriggerNext : public Component {
public:
    // Seated passengers that complete a boarding.
    static constexpr size_t kBoardingComplete = 5;

    Ref<SceneObject> Next;
    int ClipTrigg = 1;
    bool Sit = false;
    std::vector<Ref<SceneObject>> SittingPosition;
    std::vector<Ref<SceneObject>> Passanger;
    bool Wait = false;
    bool StopDrop = false;
    bool VisibleOptimize = false;
    int count = 0;

    static void describe(ComponentType<TriggerNext>& t);

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onVisible() override;
    void onInvisible() override;
    void onChildrenChanged() override;
    void onTriggerEnter(SceneObject& other) override;

private:
    void registerPassenger(SceneObject& passenger);
    void boardingComplete();
};
