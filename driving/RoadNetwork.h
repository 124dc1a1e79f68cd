// The roads of the drive as data: polylines on the ground, joined where their points meet. The
// window draws them; the autopilot plans its way along them.
//
// Scene fields: roads (each a name and its points, in metres), joinDistance (points of different
// roads closer than this are one crossing, default 1 m).
#pragma once
#include "platform/Platform.h"
#include "platform/render/RoadPaths.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

struct Road {
    std::string name;
    std::vector<glm::vec3> points;

    static void describe(RecordType<Road>& t) { t.field("name", &Road::name).field("points", &Road::points); }
};

class RoadNetwork : public Component, public RoadPaths {
public:
    std::vector<Road> roads;
    float joinDistance = 1.0f;

    // The way along the roads from the road point nearest `from` to the one nearest `to`, as the
    // points to drive through, `to` itself last. Empty when the roads do not join the two.
    std::vector<glm::vec3> route(glm::vec3 from, glm::vec3 to) const;
    // Length of a route in metres.
    static float length(const std::vector<glm::vec3>& points);
    // The roads' points, for the road renderer beside this component.
    std::vector<std::vector<glm::vec3>> roadPaths() const override;

    static void describe(ComponentType<RoadNetwork>& t);
};
