// Marks the cockpit viewpoint inside a truck; the camera manager copies its local pose.
#pragma once
#include "platform/Platform.h"

class CockpitCamera : public Component {
public:
    static void describe(ComponentType<CockpitCamera>&) {}
};
