/*
 * Turns player input into engine, brake and steering forces on a wheel rig. Each physics step
 * reads the controls, lets choosePedals settle on driving or braking from the gear and the signed
 * forward speed, and then shares the result among the wheels. The chosen drive and braking are
 * stored as well, for readers such as a trailer or the engine sound. Speed is refreshed in both
 * the physics step and the frame, and must be current before steerWheels uses it.
 */
#include "platform/vehicle/VehicleController.h"

#include "platform/GameClock.h"
#include "platform/SceneObject.h"
#include "platform/input/Actions.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(VehicleController);

namespace {
// In metres per second, as it is compared with the forward speed directly, while maxSpeed and
// maxReverseSpeed are in km/h.
constexpr float kStopped = tuning::kStoppedSpeed;
constexpr float kToKmh = tuning::kKmhPerMetrePerSecond;

// The pull of gravity on level ground, from the world the vehicle drives in.
float gravityOf() {
    const PhysicsWorld* world = PhysicsWorld::find();
    // The sign is flipped so that downward gravity gives a positive weight.
    return -(world ? world->gravity() : tuning::kGravity).y;
}
} // namespace

void VehicleController::describe(ComponentType<VehicleController>& t) {
    t.field("engineRunning", &VehicleController::engineRunning)
        .field("startEngineOnCreation", &VehicleController::startEngineOnCreation)
        .field("canControl", &VehicleController::canControl)
        .field("speed", &VehicleController::speed)
        .field("keyboardInput", &VehicleController::keyboardInput)
        .field("steeringWheel", &VehicleController::steeringWheel)
        .field("tilt", &VehicleController::tilt)
        .field("gasInput", &VehicleController::gasInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("steerInput", &VehicleController::steerInput)
        .field("steeringWheelInput", &VehicleController::steeringWheelInput)
        .field("tiltInput", &VehicleController::tiltInput)
        .field("handbrakeInput", &VehicleController::handbrakeInput)
        .field("headlights", &VehicleController::headlights)
        .field("lamps", &VehicleController::lamps)
        .field("forwardGearIndicator", &VehicleController::forwardGearIndicator)
        .field("reverseGearIndicator", &VehicleController::reverseGearIndicator)
        .field("maxMotorForce", &VehicleController::maxMotorForce)
        .field("maxBrakeForce", &VehicleController::maxBrakeForce)
        .field("handbrakeForce", &VehicleController::handbrakeForce)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("dragCoefficient", &VehicleController::dragCoefficient)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .op("StartStopEngine", &VehicleController::StartStopEngine)
        .op("StartEngine", &VehicleController::StartEngine)
        .op("StopEngine", &VehicleController::StopEngine)
        .op("GasPress", &VehicleController::GasPress)
        .op("GasRelease", &VehicleController::GasRelease)
        .op("BrakePress", &VehicleController::BrakePress)
        .op("BrakeRelease", &VehicleController::BrakeRelease)
        .op("LeftPress", &VehicleController::LeftPress)
        .op("LeftRelease", &VehicleController::LeftRelease)
        .op("RightPress", &VehicleController::RightPress)
        .op("RightRelease", &VehicleController::RightRelease)
        .op("HandbrakePress", &VehicleController::HandbrakePress)
        .op("HandbrakeRelease", &VehicleController::HandbrakeRelease)
        .op("SetSteeringWheel", &VehicleController::SetSteeringWheel)
        .op("SetTilt", &VehicleController::SetTilt)
        .op("ToggleHeadlights", &VehicleController::ToggleHeadlights);
}

void VehicleController::onCreate() {
    // Only ever switches the engine on: an engineRunning already set by the scene stays set.
    if (startEngineOnCreation) engineRunning = true;
    applyLamps();
}

// The panel's gear lives only in which indicator is shown.
bool VehicleController::reverseGear() const {
    const SceneObject* forward = forwardGearIndicator.get();
    // The forward indicator wins if both are shown, and with neither shown the gear counts as
    // forward.
    if (forward && forward->activeInHierarchy()) return false;
    const SceneObject* reverse = reverseGearIndicator.get();
    return reverse && reverse->activeInHierarchy();
}

VehicleController::Controls VehicleController::readControls() const {
    Controls c;
    // Without control the default Controls are returned, but the physics step still runs with
    // them, so the truck keeps rolling and resisting.
    if (!canControl) return c;
    c.accelerator = std::clamp(gasInput, 0.0f, 1.0f);
    c.brake = std::clamp(brakeInput, 0.0f, 1.0f);
    // One on-screen source is chosen: the steering wheel before tilt, and tilt before the buttons.
    c.steer = steeringWheel ? steeringWheelInput : tilt ? tiltInput : steerInput;
    c.handbrake = handbrakeInput;
    if (keyboardInput) {
        if (steeringWheel) c.steer += Actions::wheel();
        // The player's devices: keys, pads and held on-screen pedals, through their bindings.
        c.accelerator = std::max(c.accelerator, Actions::value(Action::Throttle));
        // Pedals take the stronger source rather than the sum: 0.4 on screen and 0.7 from a device
        // give 0.7.
        c.brake = std::max(c.brake, Actions::value(Action::Brake));
        c.steer += Actions::steer();
        if (tilt) c.steer += Actions::tilt();
        if (Actions::held(Action::Handbrake)) c.handbrake = true;
    }
    // Steering sources add up, so this clamp has to come last: 0.7 and 0.6 give 1, while opposite
    // full inputs cancel to 0.
    c.steer = std::clamp(c.steer, -1.0f, 1.0f);
    return c;
}

// What the pedals ask of the engine and the brakes this step: drive (forwards above zero) or
// braking, never both, with the engine's own limits applied.
VehicleController::Pedals VehicleController::choosePedals(const Controls& in, float forward) const {
    const bool reverse = reverseGear();
    const float gas = reverse ? 0.0f : in.accelerator;
    // In reverse gear the accelerator acts as the brake pedal, which backs the truck up once it
    // has stopped. Pressed to 0.8 with the brake at 0.3, it gives gas 0 and brake 0.8.
    const float brake = std::max(in.brake, reverse ? in.accelerator : 0.0f);
    Pedals p;
    if (brake > 0.0f && gas > 0.0f) {
        p.braking = brake; // both pedals hold the truck rather than pick a direction
    } else if (brake > 0.0f) {
        // The brake slows a truck that rolls forwards, and from kStopped downwards it drives
        // backwards, so holding it brings the truck to a stop and then reverses it.
        if (forward > kStopped)
            p.braking = brake;
        else
            p.drive = -brake;
    } else if (gas > 0.0f) {
        // The mirror case: gas first brakes a truck that is rolling backwards, then drives it
        // forwards.
        if (forward < -kStopped)
            p.braking = gas;
        else
            p.drive = gas;
    }
    // Only drive is lost with the engine off; the brakes keep working.
    if (!engineRunning) p.drive = 0.0f;
    // At the limit the pull is cut but no braking is added, so a slope can still carry the truck
    // past maxSpeed.
    if (p.drive > 0.0f && forward * kToKmh >= maxSpeed) p.drive = 0.0f;
    if (p.drive < 0.0f && -forward * kToKmh >= maxReverseSpeed) p.drive = 0.0f;
    return p;
}

// Shares the engine's pull among the driven wheels and the braking among the braked ones.
void VehicleController::applyWheelForces(const Pedals& p, bool handbrake, float weight, float dt) {
    // Counted before any force is set, so that each total is divided by the wheels that share it
    // and does not grow with their number.
    int motors = 0, brakes = 0, handbrakes = 0;
    for (int i = 0; i < rig_.wheelCount(); ++i)
        if (const WheelCollider* w = rig_.wheel(i)) {
            motors += w->motor ? 1 : 0;
            brakes += w->brake ? 1 : 0;
            handbrakes += w->handbrake ? 1 : 0;
        }
    // Rolling resistance: a small brake on every wheel while coasting, which also holds a
    // standing truck still; while driving, taken off the engine's pull instead (Bullet ignores
    // the brake of a wheel that has engine force).
    const float rollPerWheel = rig_.wheelCount() > 0 ? rollingResistance * weight / rig_.wheelCount() : 0.0f;
    const float engineTotal = p.drive * maxMotorForce;
    // The resistance shrinks the pull but never turns it round: a pull of -5000 against 800 leaves
    // -4200, and a pull of 500 against 800 leaves 0.
    const float resisted =
        p.drive == 0.0f
            ? 0.0f
            : std::copysign(std::max(std::fabs(engineTotal) - rollingResistance * weight, 0.0f), engineTotal);
    for (int i = 0; i < rig_.wheelCount(); ++i) {
        const WheelCollider* w = rig_.wheel(i);
        if (!w) continue;
        // Wheels without a motor get an explicit 0, as does every wheel while coasting, which
        // replaces the force of the step before.
        rig_.setEngineForce(i, w->motor && motors > 0 ? resisted / motors : 0.0f);
        float brakeForce = rollPerWheel;
        if (w->brake && brakes > 0) brakeForce += p.braking * maxBrakeForce / brakes;
        // The parts add up: a wheel with both flags gets rolling resistance, its share of the
        // pedal braking and its share of the handbrake.
        if (w->handbrake && handbrake && handbrakes > 0) brakeForce += handbrakeForce / handbrakes;
        rig_.setBrake(i, brakeForce, dt);
    }
}

// Steering slows with speed, so a full lock at motorway speed does not roll the truck.
void VehicleController::steerWheels(float steer, float dt) {
    const float t = std::clamp(speed / std::max(maxSpeed, 1.0f), 0.0f, 1.0f);
    // With limits of 30 and 10 degrees, half of maxSpeed allows 20. Above maxSpeed the limit stays
    // at highSpeedSteerAngle.
    const float limit = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
    const float target = steer * limit;
    // Limits the turn per step: a steerSpeed of 90 with a dt of 0.02 moves the wheels at most 1.8
    // degrees, in either direction.
    const float stepMax = steerSpeed * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -stepMax, stepMax);
    for (int i = 0; i < rig_.wheelCount(); ++i)
        if (const WheelCollider* w = rig_.wheel(i); w && w->steer)
            rig_.setSteering(i, glm::radians(steerAngle_));
}

void VehicleController::onPhysicsStep() {
    RigidBody* body = get<RigidBody>();
    if (!body) return;
    // A length has no sign, so reversing also gives a positive speed; choosePedals is given
    // forwardSpeed() for the direction.
    speed = glm::length(body->velocity()) * kToKmh;
    if (!rig_.sync(*body) || body->kinematic() || !body->simulated()) {
        // Clears the last step's pedals, which would otherwise stay on show while nothing is being
        // driven.
        brakeLevel_ = throttle_ = 0.0f;
        handbrakeApplied_ = false;
        return;
    }
    const float dt = GameClock::fixedDeltaTime();
    const Controls in = readControls();
    const Pedals pedals = choosePedals(in, body->forwardSpeed());
    // Stored after the limits, so it is 0 with the engine off or at top speed even if the pedal is
    // down.
    throttle_ = pedals.drive;
    brakeLevel_ = pedals.braking;
    handbrakeApplied_ = in.handbrake;

    const float weight = std::max(body->mass, 0.0f) * gravityOf();
    applyWheelForces(pedals, in.handbrake, weight, dt);
    steerWheels(in.steer, dt);

    // Only a truck that is not being driven is held, or the hold would resist pulling away. The
    // grip grows with whatever brakes are on.
    if (pedals.drive == 0.0f) {
        float grip = tuning::kStandstillGrip * rollingResistance * weight + pedals.braking * maxBrakeForce;
        if (in.handbrake) grip += handbrakeForce;
        rig_.holdAtStandstill(grip);
    }
    const glm::vec3 v = body->velocity();
    // Drag opposes the velocity and grows with its square, so twice the speed meets four times the
    // force.
    if (dragCoefficient > 0.0f) body->addForce(-dragCoefficient * glm::length(v) * v);
}

void VehicleController::onFrame() {
    if (const RigidBody* body = get<RigidBody>()) speed = glm::length(body->velocity()) * kToKmh;
    // Run each frame so that a headlights field written directly reaches the lamps too.
    applyLamps();
    rig_.updateModels();
}

void VehicleController::applyLamps() {
    // Lamps already in the right state are skipped, which avoids a setActive call on every frame.
    for (const Ref<SceneObject>& lamp : lamps)
        if (SceneObject* o = lamp.get(); o && o->activeSelf() != headlights) o->setActive(headlights);
}

void VehicleController::onDisable() {
    rig_.release();
    // Zeroed because no physics step will refresh them while disabled, and a trailer would go on
    // braking at the last level.
    brakeLevel_ = throttle_ = 0.0f;
}
