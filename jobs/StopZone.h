// The rule a job board and a drop point share for "the truck has stopped here": more than three
// wheel bodies inside the volume, and the truck's own body staying in it at a speed that the
// speedometer would show as 0.
#pragma once
#include "core/PlayManager.h"
#include "platform/NumberText.h"
#include "platform/SceneObject.h"

namespace stopzone {

inline constexpr const char* kWheelTag = "WheelObj";
inline constexpr const char* kTruckBodyTag = "mainTruck";
// A truck has four wheels; fewer inside means it is only passing the edge.
inline constexpr int kWheelsToStop = 3;

// A body came in (+1) or went out (-1): a wheel changes the count, and every body recomputes the
// flag from it.
inline void count(const SceneObject& body, int step, int& wheelCount, bool& stopBus) {
    if (body.compareTag(kWheelTag)) wheelCount += step;
    stopBus = wheelCount > kWheelsToStop;
}

// The staying body is the truck's own and the truck stands still: rounded as the speedometer
// rounds, anything from -0.5 to 0.5 km/h.
inline bool truckStopped(const SceneObject& body, bool stopBus) {
    return stopBus && body.compareTag(kTruckBodyTag) && PlayManager::instance &&
           NumberText::roundHalfEven(PlayManager::instance->speed) == 0.0;
}

} // namespace stopzone
