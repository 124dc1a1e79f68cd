// The autopilot's hands and eyes on the truck: where its wheels stand and how it steers, read
// from its controller, and the pedal and steering positions put where the on-screen controls put
// them for the steering mode the player has chosen.
#pragma once
#include "driving/PathFollower.h"

class VehicleController;

namespace truckcontrols {

// The middle of the truck's own wheels (not a trailer's) and the way it faces.
VehiclePose poseOf(const VehicleController& vehicle);
SteeringGeometry geometryOf(const VehicleController& vehicle);
// Gas and brake as the pedals set them; the steering into the input the controller reads in its
// current mode: the on-screen wheel, the tilt, or the arrow buttons.
void apply(VehicleController& vehicle, const PedalInputs& in);
// Feet off the pedals, hands off the wheel.
void letGo(VehicleController& vehicle);

} // namespace truckcontrols
