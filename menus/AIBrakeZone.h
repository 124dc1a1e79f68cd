// Marks a stretch of road where computer-driven cars slow down: they read the speed on entering
// and leaving the zone's trigger.
//
// Scene fields: targetSpeed (km/h, 50).
#pragma once
#include "platform/Platform.h"

class AIBrakeZone : public Component {
public:
    float targetSpeed = 50.0f;

    static void describe(ComponentType<AIBrakeZone>& t) { t.field("targetSpeed", &AIBrakeZone::targetSpeed); }
};
