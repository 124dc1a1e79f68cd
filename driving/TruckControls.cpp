/*
 * Translates between a VehicleController and the plain structs the path follower works with. Pose
 * and steering geometry are read afresh from the controller, its body and its wheel rig; pedal and
 * steering values go back in through apply. Nothing is kept between calls.
 */
#include "driving/TruckControls.h"

#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace truckcontrols {

VehiclePose poseOf(const VehicleController& vehicle) {
    VehiclePose pose;
    pose.forward = vehicle.object().forward();
    const RigidBody* body = vehicle.get<RigidBody>();
    // The factor turns metres per second into km/h: 10 m/s gives 36.
    pose.speedKmh = body ? body->forwardSpeed() * 3.6f : vehicle.speed;
    const WheelRig& rig = vehicle.wheels();
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int i = 0; i < rig.wheelCount(); ++i)
        if (const WheelCollider* w = rig.wheel(i)) {
            sum += w->object().position();
            ++n;
        }
    // Before the first physics step the rig is not built; the body is close enough.
    pose.centre = n > 0 ? sum / static_cast<float>(n) : vehicle.object().position();
    return pose;
}

SteeringGeometry geometryOf(const VehicleController& vehicle) {
    SteeringGeometry g;
    g.maxSteerDeg = vehicle.maxSteerAngle;
    g.highSpeedSteerDeg = vehicle.highSpeedSteerAngle;
    g.maxSpeedKmh = vehicle.maxSpeed;
    const WheelRig& rig = vehicle.wheels();
    const glm::vec3 forward = vehicle.object().forward();
    float front = 0.0f, rear = 0.0f;
    int nf = 0, nr = 0;
    for (int i = 0; i < rig.wheelCount(); ++i)
        if (const WheelCollider* w = rig.wheel(i)) {
            const float along = glm::dot(w->object().position() - vehicle.object().position(), forward);
            if (w->steer) {
                front += along;
                ++nf;
            } else {
                rear += along;
                ++nr;
            }
        }
    // Distance along the truck between the mean steered and mean unsteered wheel: steered at 3 m,
    // others at -1 and -2 m, give 4.5 m. Unless both kinds exist, the default wheelbase stays and
    // nothing is divided by zero.
    if (nf > 0 && nr > 0) g.wheelbase = std::fabs(front / nf - rear / nr);
    return g;
}

void apply(VehicleController& vehicle, const PedalInputs& in) {
    vehicle.gasInput = in.gas;
    vehicle.brakeInput = in.brake;
    if (vehicle.steeringWheel)
        vehicle.SetSteeringWheel(in.steer);
    else if (vehicle.tilt)
        vehicle.SetTilt(in.steer);
    else
        vehicle.steerInput = in.steer;
}

void letGo(VehicleController& vehicle) {
    // Going through apply puts the default steering into the input of the current mode.
    apply(vehicle, PedalInputs{});
}

} // namespace truckcontrols
