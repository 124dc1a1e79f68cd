// A computer-driven car of the town: it drives one road of the road network in its lane, turns
// round at the road's end and drives back, keeps to the speed of the brake zones it is in, and
// stops behind the player's truck (and behind other cars) rather than run into them. A car that
// has stood still for a long while without a reason goes back to the start of its road once the
// player is not near it, so no car blocks a road for good.
//
// It drives through the same car controller as the player's truck, with the player's devices
// switched off for it.
//
// Scene fields: road (the road's name in the scene's RoadNetwork), reverse (starts driving the
// road end to start), laneOffset (metres right of the centre line, 3), cruiseKmh (40),
// followMetres (the gap it keeps behind what is ahead, 12), corridor (metres either side of its
// way that count as in its way, 2.2), stuckSeconds (20).
#pragma once
#include "driving/PathFollower.h"

#include "platform/Platform.h"
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

class VehicleController;

class TrafficCar : public Component {
public:
    std::string road;
    bool reverse = false;
    float laneOffset = 3.0f;
    float cruiseKmh = 40.0f;
    float followMetres = 12.0f;
    float corridor = 2.2f;
    float stuckSeconds = 20.0f;

    // What the car does at the moment, for tests and the autopilot's report.
    enum class State { Driving, Slowing, Waiting, Returning };
    State state() const { return state_; }
    float zoneKmh() const { return zoneKmh_; }
    // The lane it drives now, in driving order.
    const std::vector<glm::vec3>& lane() const { return follower_.path(); }

    // Whether something at `point` lies on the way ahead of a vehicle at `pose`, within `ahead`
    // metres and `halfWidth` either side. The autopilot asks the same of the cars.
    static bool inTheWay(const VehiclePose& pose, glm::vec3 point, float ahead, float halfWidth);

    static void describe(ComponentType<TrafficCar>& t);

protected:
    void onStart() override;
    void onPhysicsStep() override;

private:
    bool planLane(bool backwards);
    float zoneLimit(glm::vec3 at) const;
    enum class Ahead { Nothing, Player, Car };
    Ahead somethingAhead(const VehiclePose& pose) const;
    void returnToStart(VehicleController& v);

    PathFollower follower_;
    bool backwards_ = false;
    State state_ = State::Driving;
    float zoneKmh_ = 0.0f; // 0: in no zone
    double stoodSince_ = -1.0;
    glm::vec3 startAt_{0.0f};
    glm::quat startFacing_{1.0f, 0.0f, 0.0f, 0.0f};
};
