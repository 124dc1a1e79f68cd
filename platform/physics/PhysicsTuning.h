// The numbers that decide how the world and its vehicles move, in one place. The vehicle, trailer
// and wheel values are the defaults of their designer fields: a prefab that sets a field wins, so
// a heavier truck or a grippier wheel is data, not code. Units are metres, kilograms, seconds and
// newtons unless a line says otherwise.
#pragma once
#include <glm/vec3.hpp>

namespace tuning {

// ---- the world ----

// The fixed physics step. A headless run and a window step the same world.
inline constexpr float kFixedStep = 0.02f;
// Steps one frame may catch up on; after a long frame the rest is dropped rather than letting the
// frame after it take even longer.
inline constexpr int kMaxCatchUpSteps = 5;
// A scene may change it on its physics world; the vehicles read it from there.
inline constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
// km/h per m/s: the speedometer's unit.
inline constexpr float kKmhPerMetrePerSecond = 3.6f;

// ---- a truck (VehicleController) ----

inline constexpr float kMotorForce = 16000.0f;      // shared by the driven wheels
inline constexpr float kBrakeForce = 40000.0f;      // shared by the braked wheels
inline constexpr float kHandbrakeForce = 40000.0f;  // shared by the handbrake wheels
inline constexpr float kMaxSpeed = 120.0f;          // km/h
inline constexpr float kMaxReverseSpeed = 20.0f;    // km/h
inline constexpr float kSteerAngle = 35.0f;         // degrees of lock at a standstill...
inline constexpr float kHighSpeedSteerAngle = 8.0f; // ...narrowing to this at the top speed
inline constexpr float kSteerSpeed = 120.0f;        // degrees per second the wheels turn
inline constexpr float kDrag = 3.5f;                // N per (m/s)²
inline constexpr float kRollingResistance = 0.012f; // of the vehicle's weight
// Below this speed along the body (m/s) the brake pedal reverses and the accelerator drives
// forward again instead of braking.
inline constexpr float kStoppedSpeed = 0.3f;
// A standing vehicle is held against creeping with this many times its rolling resistance (plus
// whatever brakes are on), so a truck parked on a slight slope stays where it is.
inline constexpr float kStandstillGrip = 3.0f;
// The hold lets go above this speed over the ground (m/s): it only stops a creep, never a drive.
inline constexpr float kStandstillHoldSpeed = 0.5f;

// ---- a trailer ----

inline constexpr float kTrailerBrakeForce = 40000.0f;      // shared by the braked wheels
inline constexpr float kTrailerRollingResistance = 0.012f; // of the trailer's weight
inline constexpr float kTrailerDrag = 1.5f;                // N per (m/s)²

// ---- a wheel (WheelCollider) ----

inline constexpr float kWheelRadius = 0.5f;
inline constexpr float kSuspensionRestLength = 0.3f; // travel above the hub at rest
inline constexpr float kSuspensionStiffness = 40.0f; // per unit of body mass, as Bullet counts it
inline constexpr float kSuspensionDamping = 4.0f;    // while extending
inline constexpr float kSuspensionCompression = 5.0f;
inline constexpr float kMaxSuspensionTravel = 0.3f;
inline constexpr float kFrictionSlip = 1.5f;      // grip: friction impulse per unit of load
inline constexpr float kRollInfluence = 0.2f;     // 0 keeps the body level in turns, 1 lets it roll fully
inline constexpr float kWheelSensorRadius = 0.3f; // the sphere trigger volumes count
// Heavy vehicles need more than Bullet's default cap of 6 kN per wheel.
inline constexpr float kMaxSuspensionForce = 1.0e7f;

} // namespace tuning
