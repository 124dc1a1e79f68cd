// A line laid over the world to show the player a way: the route to the next target. The world
// renderer draws it along the ground and the minimap over its picture; whatever computes the way
// writes the points.
//
// Scene fields: colour (RGBA, a strong cyan), width (metres on the ground, 2.5), lift (metres above
// the points, so the line sits on the road surface rather than in it, 0.15), visible (true).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

class GuideLine : public Component {
public:
    glm::vec4 colour{0.1f, 0.85f, 1.0f, 0.85f};
    float width = 2.5f;
    float lift = 0.15f;
    bool visible = true;

    // World space, in driving order. Fewer than two points draw nothing.
    const std::vector<glm::vec3>& points() const { return points_; }
    void setPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }
    // What should be drawn now: visible, enabled, on an active object and at least a segment long.
    bool drawn() const;

    static void describe(ComponentType<GuideLine>& t);

private:
    std::vector<glm::vec3> points_;
};
