// Drives a vehicle along a planned way: pure pursuit for the steering, and a speed plan that
// slows before corners and comes to a stop on the last point. It only turns where the truck is
// into pedal and steering positions; the caller hands those to the truck's controls.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

// How the truck steers, as its controller limits it.
struct SteeringGeometry {
    float wheelbase = 4.1f;         // m, front axle to rear axle
    float maxSteerDeg = 35.0f;      // at a standstill
    float highSpeedSteerDeg = 8.0f; // at maxSpeedKmh
    float maxSpeedKmh = 120.0f;
};

struct DrivingStyle {
    float cruiseKmh = 60.0f;
    float limitKmh = 90.0f;     // never planned above, whatever cruiseKmh says (fines start at 100)
    float lateralAccel = 3.5f;  // m/s² allowed through corners; low, the load is on a hinge
    float brakingDecel = 2.5f;  // m/s² planned when slowing for corners and the stop
    float stopDecel = 1.2f;     // m/s² over the last metres, so the stop lands where planned
    float minCornerKmh = 16.0f; // the slowest corner speed planned
    float turnRoundKmh = 18.0f; // on full lock, for a way that lies behind the truck
    float creepKmh = 3.0f;      // the least speed while short of the end
    float endKmh = 0.0f;        // the speed to reach the end at: 0 stops there, more drives through a
                                // volume that reacts as the truck enters it
    float arriveMetres = 0.6f;  // this close to the end (or past it) the truck is brought to a stand
    float leaveMetres = 2.0f;   // ...until something moves the truck this far short of it again
};

struct VehiclePose {
    glm::vec3 centre{0.0f};     // the middle of the wheels, the point that must reach the end
    glm::vec3 forward{0, 0, 1}; // the way the truck faces
    float speedKmh = 0.0f;      // along forward: negative while rolling backwards
};

// The pedals work as the truck's do: the brake pedal reverses once the truck stands, and the
// accelerator brakes while it rolls backwards.
struct PedalInputs {
    float gas = 0.0f, brake = 0.0f; // 0..1, never both
    float steer = 0.0f;             // -1 (left) .. 1 (right)
};

class PathFollower {
public:
    PathFollower() = default;
    PathFollower(std::vector<glm::vec3> path, SteeringGeometry geometry, DrivingStyle style = {});

    PedalInputs update(const VehiclePose& pose);
    // Brakes to a stand, then lets the pedals go and the tyres hold the truck: held any longer,
    // the brake pedal would reverse.
    static PedalInputs standStill(const VehiclePose& pose);

    // Metres left to the end along the way, from the last update (negative once past the end).
    float remaining() const { return remaining_; }
    // The speed the plan asked for at the last update.
    float plannedKmh() const { return plannedKmh_; }
    // At the end: came within arriveMetres, or past it, and not pushed well away since.
    bool atEnd() const { return arrived_; }
    float length() const { return arc_.empty() ? 0.0f : arc_.back(); }
    const std::vector<glm::vec3>& path() const { return path_; }

private:
    glm::vec3 pointAt(float s) const; // on the way, and beyond its end along the last segment
    void project(glm::vec3 p);
    float speedLimitAt(float s) const; // m/s
    float steerFor(const VehiclePose& pose, float lookahead, float& angleDeg) const;

    std::vector<glm::vec3> path_;
    std::vector<float> arc_;       // distance along the way at each point
    std::vector<float> cornerMs_;  // the corner speed planned at each point, m/s
    std::vector<float> brakeToMs_; // the most speed at each point that still slows in time, m/s
    SteeringGeometry geometry_;
    DrivingStyle style_;
    size_t segment_ = 0;
    float s_ = 0.0f;
    float remaining_ = 0.0f;
    float plannedKmh_ = 0.0f;
    bool arrived_ = false;
};
