// The showroom's turntable: the camera circles the player's truck slowly, keeping its aim.
#pragma once
#include "platform/Platform.h"

class CamRotation : public Component {
public:
    // Degrees per second about the vertical through the truck; negative turns clockwise seen from
    // above.
    static constexpr float kDegreesPerSecond = -10.0f;

    static void describe(ComponentType<CamRotation>&) {}

protected:
    void onFrame() override;
};
