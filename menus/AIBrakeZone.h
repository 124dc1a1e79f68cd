// Marks a stretch of road where computer-driven cars slow down: they read the speed on entering
// and leaving the zone's trigger.
//
// Scene fields: targetSpeed (km/h, 50).
#pragma once
#include "platform/Platform.h"
#include "platform/vehicle/BrakeZoneMarker.h"

class AIBrakeZone : public BrakeZoneMarker {
public:
    float targetSpeed = 50.0f;

    float zoneSpeedKmh() const override { return targetSpeed; }

    static void describe(ComponentType<AIBrakeZone>& t) { t.field("targetSpeed", &AIBrakeZone::targetSpeed); }
};
