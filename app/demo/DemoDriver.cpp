/*
 * Moves an object around a circle about the origin, while a timed routine logs a vehicle's
 * position at intervals.
 */
#include "app/demo/DemoDriver.h"

#include <cmath>

REGISTER_COMPONENT(DemoDriver);
REGISTER_COMPONENT(DemoReporter);

void DemoDriver::onFrame() {
    float metresPerSecond = speedKmh / 3.6f;
    // Arc length over radius gives the angle: 36 km/h is 10 m/s, which at radius 20 is 0.5 radians
    // a second.
    angle_ += metresPerSecond / radius * GameClock::deltaTime();
    object().setPosition({radius * std::cos(angle_), 0.0f, radius * std::sin(angle_)});
    // The negated angle keeps the local +Z axis pointing along the direction of travel.
    object().setRotation(glm::angleAxis(-angle_, glm::vec3(0, 1, 0)));
}

TimedRoutine DemoReporter::report() {
    while (true) {
        co_await seconds(interval);
        // Checked after every wait, since the vehicle may have gone in the meantime; the routine
        // then ends.
        if (!vehicle) {
            Log::write("demo: the vehicle is gone");
            co_return;
        }
        // Scaling by 10 around the rounding keeps one decimal: 12.34 becomes 12.3.
        glm::vec3 p = vehicle->position();
        Log::write("t=" + NumberText::fixed0(GameClock::time()) + "s  " + vehicle->name() + " at (" +
                   NumberText::of(NumberText::roundHalfEven(p.x * 10) / 10) + ", " +
                   NumberText::of(NumberText::roundHalfEven(p.z * 10) / 10) + ")");
    }
}
