// A vehicle's own follow-camera settings: how far behind and how high the chase camera sits when
// this vehicle becomes its target. Put it on the vehicle's root object.
//
// Scene fields: distance (10), height (4).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class CameraConfig : public Component {
public:
    float distance = 10.0f;
    float height = 4.0f;

    static void describe(ComponentType<CameraConfig>& t) {
        t.field("distance", &CameraConfig::distance).field("height", &CameraConfig::height);
    }
};
