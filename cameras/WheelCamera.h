// Marks the wheel viewpoint of a truck; the camera manager copies its local pose.
#pragma once
#include "platform/Platform.h"

class WheelCamera : public Component {
public:
    static void describe(ComponentType<WheelCamera>&) {}
};
