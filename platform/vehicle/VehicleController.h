// Drives the body on its object as a truck: engine, gas, brake (reversing once stopped), steering,
// handbrake, drag and rolling resistance, on the raycast wheels found below the object. Input comes
// from the keyboard and from the on-screen controls, which set the public inputs below; the
// steering-wheel and tilt flags choose the steering source, and with both off the arrow buttons
// steer. The gear is read from the driving panel's indicator objects: while the forward one is
// shown the accelerator is gas, while only the reverse one is shown it is the brake, which the
// controller turns into reversing.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/physics/PhysicsTuning.h"
#include "platform/vehicle/WheelRig.h"

#include <vector>

class RigidBody;

class VehicleController : public Component {
public:
    // ---- engine and control ----
    bool engineRunning = false;
    bool startEngineOnCreation = true;
    bool canControl = true;
    float speed = 0.0f; // km/h, the body's speed × 3.6; written every step, read it only

    // ---- input sources ----
    bool keyboardInput = true;       // the player's keys, pads and on-screen pedals (their actions)
    bool steeringWheel = false;      // steer from steeringWheelInput
    bool tilt = false;               // steer from tiltInput
    float gasInput = 0.0f;           // the on-screen accelerator, 0..1 (routed by the gear)
    float brakeInput = 0.0f;         // the on-screen brake pedal, 0..1
    float steerInput = 0.0f;         // the arrow buttons, -1 (left) .. 1 (right)
    float steeringWheelInput = 0.0f; // the draggable wheel, -1..1
    float tiltInput = 0.0f;          // the device's tilt, -1..1
    bool handbrakeInput = false;

    // ---- equipment ----
    bool headlights = false;
    std::vector<Ref<SceneObject>> lamps; // shown exactly while the headlights are on
    Ref<SceneObject> forwardGearIndicator;
    Ref<SceneObject> reverseGearIndicator;

    // ---- tuning (platform/physics/PhysicsTuning.h explains each) ----
    float maxMotorForce = tuning::kMotorForce;
    float maxBrakeForce = tuning::kBrakeForce;
    float handbrakeForce = tuning::kHandbrakeForce;
    float maxSpeed = tuning::kMaxSpeed;                       // km/h
    float maxReverseSpeed = tuning::kMaxReverseSpeed;         // km/h
    float maxSteerAngle = tuning::kSteerAngle;                // degrees, at a standstill
    float highSpeedSteerAngle = tuning::kHighSpeedSteerAngle; // degrees, at maxSpeed
    float steerSpeed = tuning::kSteerSpeed;
    float dragCoefficient = tuning::kDrag;
    float rollingResistance = tuning::kRollingResistance;

    // ---- operations for buttons, the camera manager and scripts ----
    void StartStopEngine() { engineRunning = !engineRunning; }
    void StartEngine() { engineRunning = true; }
    void StopEngine() { engineRunning = false; }
    void GasPress() { gasInput = 1.0f; }
    void GasRelease() { gasInput = 0.0f; }
    void BrakePress() { brakeInput = 1.0f; }
    void BrakeRelease() { brakeInput = 0.0f; }
    void LeftPress() {
        leftHeld_ = true;
        steerInput = arrows();
    }
    void LeftRelease() {
        leftHeld_ = false;
        steerInput = arrows();
    }
    void RightPress() {
        rightHeld_ = true;
        steerInput = arrows();
    }
    void RightRelease() {
        rightHeld_ = false;
        steerInput = arrows();
    }
    void HandbrakePress() { handbrakeInput = true; }
    void HandbrakeRelease() { handbrakeInput = false; }
    void SetSteeringWheel(float v) { steeringWheelInput = v; }
    void SetTilt(float v) { tiltInput = v; }
    void ToggleHeadlights() { headlights = !headlights; }

    // ---- what the controller did in the last step ----
    bool reverseGear() const;
    float brakeLevel() const { return brakeLevel_; } // 0..1, what a trailer's brakes follow
    float throttle() const { return throttle_; }     // -1..1, negative when reversing
    bool handbrakeApplied() const { return handbrakeApplied_; }
    float steeringAngle() const { return steerAngle_; } // degrees, positive to the right
    int wheelsOnGround() const { return rig_.groundedCount(); }
    const WheelRig& wheels() const { return rig_; }

    static void describe(ComponentType<VehicleController>& t);

protected:
    void onCreate() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onDisable() override;

private:
    struct Controls {
        float accelerator = 0.0f, brake = 0.0f, steer = 0.0f;
        bool handbrake = false;
    };
    Controls readControls() const;
    struct Pedals {
        float drive = 0.0f;   // engine share, -1 (full reverse) to 1
        float braking = 0.0f; // brake share, 0 to 1
    };
    Pedals choosePedals(const Controls& in, float forward) const;
    void applyWheelForces(const Pedals& p, bool handbrake, float weight, float dt);
    void steerWheels(float steer, float dt);
    float arrows() const { return (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f); }
    void applyLamps();

    WheelRig rig_;
    bool leftHeld_ = false, rightHeld_ = false;
    float steerAngle_ = 0.0f;
    float brakeLevel_ = 0.0f;
    float throttle_ = 0.0f;
    bool handbrakeApplied_ = false;
};
