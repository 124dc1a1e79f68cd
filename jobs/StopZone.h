// The base of the two volumes where the truck has to stop, a job board and a drop point: they count
// the truck's wheel bodies inside and act once the truck stands still in them. The rule: more than
// three wheel bodies inside, and the truck's own body staying in the volume at a speed that the
// speedometer would show as 0.
#pragma once
#include "core/PlayManager.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"

class StopZone : public Component {
public:
    static constexpr const char* kWheelTag = "WheelObj";
    static constexpr const char* kTruckBodyTag = "mainTruck";
    // A truck has four wheels; fewer inside means it is only passing the edge.
    static constexpr int kWheelsToStop = 3;

    bool StopBus = false; // more than three wheels inside
    int WheelCount = 0;   // wheel bodies inside

    // Both volumes show their counts to the designer under the same names.
    template <class T> static void describeCounts(ComponentType<T>& t) {
        t.field("StopBus", &StopZone::StopBus).field("WheelCount", &StopZone::WheelCount);
    }

    // The staying body is the truck's own and the truck stands still: rounded as the speedometer
    // rounds, anything from -0.5 to 0.5 km/h.
    static bool truckStopped(const SceneObject& body, bool stopBus) {
        return stopBus && body.compareTag(kTruckBodyTag) && PlayManager::instance &&
               NumberText::roundHalfEven(PlayManager::instance->speed) == 0.0;
    }

protected:
    // The truck stands still in the volume; called in every step it stays so.
    virtual void onTruckStopped() = 0;

    void onStart() override {
        WheelCount = 0;
        StopBus = false;
    }
    // Switching the volume off forgets what was inside and switching it on reports every wheel as
    // entering again, so the count starts over either way.
    void onEnable() override { WheelCount = 0; }
    void onDisable() override { WheelCount = 0; }
    void onTriggerEnter(SceneObject& other) override { count(other, +1); }
    void onTriggerExit(SceneObject& other) override { count(other, -1); }
    void onTriggerStay(SceneObject& other) override {
        if (truckStopped(other, StopBus)) onTruckStopped();
    }

private:
    // A body came in (+1) or went out (-1): a wheel changes the count, and every body recomputes
    // the flag from it.
    void count(const SceneObject& body, int step) {
        if (body.compareTag(kWheelTag)) WheelCount += step;
        StopBus = WheelCount > kWheelsToStop;
    }
};
