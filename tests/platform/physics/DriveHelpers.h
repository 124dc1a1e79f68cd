// Test drivers for trucks: a centre line made of straights and turns, road surfaces laid along it,
// and a driver that follows the line at a set speed through the controller's public inputs.
#pragma once
#include "PhysicsFixture.h"

#include <glm/vec3.hpp>
#include <vector>

struct RoadPoint {
    glm::vec3 at;
    float heading; // radians; 0 is +z, positive turns towards +x (to the right)
};

class CentreLine {
public:
    explicit CentreLine(glm::vec3 start = {0, 0, 0}, float headingDegrees = 0.0f);
    CentreLine& straight(float metres);
    // Positive degrees turn right.
    CentreLine& turn(float radius, float degrees);
    const std::vector<RoadPoint>& points() const { return points_; }
    // Where each straight or turn began, to lay them as separate road segments.
    const std::vector<size_t>& sectionStarts() const { return starts_; }
    float length() const;

private:
    std::vector<RoadPoint> points_;
    std::vector<size_t> starts_;
};

// One MeshCollider object per section of the line, width metres wide, top at the line's height.
void layRoad(Runtime& rt, const CentreLine& line, float width);

// Steers towards a point a little way ahead on the line and holds a speed with gas and brake.
class LineDriver {
public:
    LineDriver(const CentreLine& line, float kmh) : targetKmh(kmh), line_(line) {}
    void drive(VehicleController& vehicle);
    // Metres travelled along the line by the nearest point reached so far.
    float progress() const;
    float lateralError() const { return lateral_; }
    bool finished() const { return index_ + 2 >= line_.points().size(); }
    float targetKmh;

private:
    const CentreLine& line_;
    size_t index_ = 0;
    float lateral_ = 0.0f;
};

// Signed angle in degrees from a to b about +y, positive when b is to the right of a.
float yawBetween(glm::vec3 a, glm::vec3 b);
