// What a road renderer lays its ribbons along: the centre lines of the roads, in the object's own
// space. The road data itself belongs to the game (its routes and crossings); this is the one thing
// the runtime needs from it to draw.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

class RoadPaths {
public:
    virtual ~RoadPaths() = default;
    // One polyline per road, in order along it.
    virtual std::vector<std::vector<glm::vec3>> roadPaths() const = 0;
};
