/*
 * Each call looks up the vehicle controller on the given truck afresh and touches its fields
 * directly, so nothing is cached between calls.
 */
#include "core/PlayerTruck.h"

#include "platform/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

namespace playertruck {

bool engineRunning(const SceneObject& truck) {
    auto* controller = truck.get<VehicleController>();
    return controller && controller->engineRunning;
}

float speedKmh(const SceneObject& truck) {
    auto* controller = truck.get<VehicleController>();
    return controller ? controller->speed : 0.0f;
}

void setSteeringWheel(SceneObject& truck, bool on) {
    if (auto* controller = truck.get<VehicleController>()) controller->steeringWheel = on;
}

// Leaves steeringWheel as it was, so a change of steering mode has to set both flags.
void setTilt(SceneObject& truck, bool on) {
    if (auto* controller = truck.get<VehicleController>()) controller->tilt = on;
}

} // namespace playertruck
