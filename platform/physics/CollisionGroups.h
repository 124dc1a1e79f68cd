// Who meets whom in the broadphase. Triggers see moving bodies and wheel sensors but no statics;
// wheel sensors see triggers only, so the wheel rays (their own group) never land on them.
#pragma once

namespace collision_groups {

constexpr int kDynamic = 1 << 0;
constexpr int kStatic = 1 << 1;
constexpr int kKinematic = 1 << 2;
constexpr int kTrigger = 1 << 3;
constexpr int kSensor = 1 << 4;
constexpr int kWheelRay = 1 << 5;

constexpr int kDynamicMask = kDynamic | kStatic | kKinematic | kTrigger | kWheelRay;
constexpr int kStaticMask = kDynamic | kWheelRay;
constexpr int kKinematicMask = kDynamic | kTrigger | kWheelRay;
constexpr int kTriggerMask = kDynamic | kKinematic | kSensor;
constexpr int kSensorMask = kTrigger;
constexpr int kWheelRayMask = kDynamic | kStatic | kKinematic;

} // namespace collision_groups
