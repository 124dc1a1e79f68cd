#include "driving/TrafficCar.h"

#include "driving/RoadNetwork.h"
#include "driving/TruckControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/BrakeZoneMarker.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

REGISTER_COMPONENT(TrafficCar);

namespace {
// The player is this far from a car's start, or more, before the car may be put back there.
constexpr float kReturnClearance = 40.0f;
// Slower than this (km/h) the car counts as standing.
constexpr float kStanding = 1.0f;

// The road's points moved sideways to the right of the way they are driven.
std::vector<glm::vec3> laneOf(std::vector<glm::vec3> pts, float offset) {
    std::vector<glm::vec3> out;
    out.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 a = pts[i == 0 ? 0 : i - 1], b = pts[i + 1 < pts.size() ? i + 1 : i];
        glm::vec3 dir = b - a;
        dir.y = 0.0f;
        if (glm::length(dir) < 1e-4f) {
            out.push_back(pts[i]);
            continue;
        }
        dir = glm::normalize(dir);
        // y up, forward along dir: the right-hand side is dir × up.
        const glm::vec3 right = glm::cross(dir, glm::vec3(0, 1, 0));
        out.push_back(pts[i] + right * offset);
    }
    return out;
}
// The lane from the point nearest `at` on, so a car placed part way along its road drives on from
// there rather than back to the road's start.
std::vector<glm::vec3> from(const std::vector<glm::vec3>& lane, glm::vec3 at) {
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    glm::vec3 bestPoint = lane.front();
    for (size_t i = 0; i + 1 < lane.size(); ++i) {
        const glm::vec3 a = lane[i], b = lane[i + 1];
        const glm::vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(at - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 p = a + ab * t;
        const float d = glm::length(at - p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            bestPoint = p;
        }
    }
    std::vector<glm::vec3> out{bestPoint};
    out.insert(out.end(), lane.begin() + static_cast<long>(best) + 1, lane.end());
    if (out.size() < 2) out.push_back(lane.back());
    return out;
}

} // namespace

void TrafficCar::describe(ComponentType<TrafficCar>& t) {
    t.field("road", &TrafficCar::road)
        .field("reverse", &TrafficCar::reverse)
        .field("laneOffset", &TrafficCar::laneOffset)
        .field("cruiseKmh", &TrafficCar::cruiseKmh)
        .field("followMetres", &TrafficCar::followMetres)
        .field("corridor", &TrafficCar::corridor)
        .field("stuckSeconds", &TrafficCar::stuckSeconds);
}

bool TrafficCar::inTheWay(const VehiclePose& pose, glm::vec3 point, float ahead, float halfWidth) {
    glm::vec3 d = point - pose.centre;
    d.y = 0.0f;
    glm::vec3 f = pose.forward;
    f.y = 0.0f;
    if (glm::length(f) < 1e-4f) return false;
    f = glm::normalize(f);
    const float along = glm::dot(d, f);
    const float side = glm::length(d - f * along);
    return along > 0.0f && along < ahead && side < halfWidth;
}

void TrafficCar::onStart() {
    startAt_ = object().position();
    startFacing_ = object().rotation();
    if (VehicleController* v = get<VehicleController>()) v->keyboardInput = false;
    backwards_ = reverse;
    if (!planLane(backwards_))
        Log::error("TrafficCar on '" + object().path() + "': the scene has no road called \"" + road + "\"");
}

bool TrafficCar::planLane(bool backwards) {
    const RoadNetwork* network = findComponent<RoadNetwork>();
    if (!network) return false;
    for (const Road& r : network->roads) {
        if (r.name != road || r.points.size() < 2) continue;
        std::vector<glm::vec3> pts = r.points;
        if (backwards) std::reverse(pts.begin(), pts.end());
        const VehicleController* v = get<VehicleController>();
        DrivingStyle style;
        style.cruiseKmh = cruiseKmh;
        style.limitKmh = cruiseKmh;
        style.endKmh = 0.0f;
        follower_ = PathFollower(from(laneOf(std::move(pts), laneOffset), object().position()),
                                 v ? truckcontrols::geometryOf(*v) : SteeringGeometry{}, style);
        return true;
    }
    return false;
}

// The lowest speed of the brake zones the car is in; 0 when it is in none.
float TrafficCar::zoneLimit(glm::vec3 at) const {
    float limit = 0.0f;
    for (const BrakeZoneMarker* zone : BrakeZoneMarker::active()) {
        const BoxCollider* box = zone->get<BoxCollider>();
        if (!box) continue;
        const glm::vec3 local = zone->object().inverseTransformPoint(at);
        const glm::vec3 half = box->size * 0.5f;
        if (std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y + 2.0f &&
            std::fabs(local.z) <= half.z)
            limit = limit == 0.0f ? zone->zoneSpeedKmh() : std::min(limit, zone->zoneSpeedKmh());
    }
    return limit;
}

// The player's truck and whatever it pulls, and the other cars, wherever their bodies are.
TrafficCar::Ahead TrafficCar::somethingAhead(const VehiclePose& pose) const {
    const float ahead = followMetres + std::max(pose.speedKmh, 0.0f) / 3.6f; // a second's travel more
    if (const Ref<SceneObject> player = findWithTag("Player"))
        for (const RigidBody* body : player->getAllInChildren<RigidBody>())
            if (inTheWay(pose, body->object().position(), ahead, corridor)) return Ahead::Player;
    for (const TrafficCar* other : findComponents<TrafficCar>())
        if (other != this && inTheWay(pose, other->object().position(), ahead, corridor)) return Ahead::Car;
    return Ahead::Nothing;
}

void TrafficCar::returnToStart(VehicleController& v) {
    if (const Ref<SceneObject> player = findWithTag("Player"))
        if (glm::length(player->position() - startAt_) < kReturnClearance) return;
    object().setPose(startAt_, startFacing_);
    if (RigidBody* body = get<RigidBody>()) body->setVelocity(glm::vec3(0.0f));
    backwards_ = reverse;
    planLane(backwards_);
    stoodSince_ = -1.0;
    state_ = State::Returning;
    truckcontrols::letGo(v);
}

void TrafficCar::onPhysicsStep() {
    VehicleController* v = get<VehicleController>();
    if (!v || follower_.path().empty()) return;
    const VehiclePose pose = truckcontrols::poseOf(*v);

    if (follower_.atEnd()) {
        backwards_ = !backwards_;
        planLane(backwards_);
    }
    PedalInputs in = follower_.update(pose);
    zoneKmh_ = zoneLimit(pose.centre);
    state_ = State::Driving;
    if (zoneKmh_ > 0.0f && pose.speedKmh > zoneKmh_) {
        in.gas = 0.0f;
        in.brake = pose.speedKmh > zoneKmh_ + 5.0f ? 0.4f : 0.0f;
        state_ = State::Slowing;
    } else if (zoneKmh_ > 0.0f && pose.speedKmh > zoneKmh_ - 3.0f) {
        in.gas = 0.0f;
    }
    const Ahead ahead = somethingAhead(pose);
    if (ahead != Ahead::Nothing) {
        in = PathFollower::standStill(pose);
        state_ = State::Waiting;
    }
    truckcontrols::apply(*v, in);

    // Standing for long with nothing but the player to wait for (tipped, wedged, off the road, or
    // two cars waiting for each other at a crossing): back to the start. Waiting behind the player
    // is never cut short, so a car does not appear in front of the truck it queued behind.
    const bool standing = std::fabs(pose.speedKmh) < kStanding;
    if (!standing || ahead == Ahead::Player) {
        stoodSince_ = -1.0;
    } else if (stoodSince_ < 0.0) {
        stoodSince_ = GameClock::time();
    } else if (GameClock::time() - stoodSince_ > stuckSeconds) {
        returnToStart(*v);
    }
}
