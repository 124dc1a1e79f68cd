// A primitive shape drawn on its object: the world is boxes, cylinders, spheres, capsules and planes
// a designer places, each with a flat colour and, if wanted, a picture on it. It is the object's box
// for the visibility test too, so the window draws only what some camera sees. No GL here: the
// window's renderer reads these fields; headless runs load and check them the same way.
//
// Scene fields: shape ("box"; "cylinder" and "capsule" stand along local y, "plane" lies in local
// x-z and faces +y), size (full extents in metres in the object's space, 1,1,1; never negative),
// colour (RGBA 0..1, white; alpha below 1 draws it as a see-through zone), texture (a picture, none),
// emissive (false: drawn unlit, glowing, for lamps and zones), castShadow (true), offset (the shape's
// centre in the object's space, 0,0,0).
#pragma once
#include "platform/Assets.h"
#include "platform/camera/VisibleBounds.h"
#include "platform/render/MeshShape.h"

#include <glm/vec4.hpp>
#include <string>

class MeshRenderer : public VisibleBounds {
public:
    // VisibleBounds::size and VisibleBounds::center are the shape's size and offset: what is drawn
    // is what is tested.
    std::string shape = "box";
    glm::vec4 colour{1.0f};
    Picture texture;
    bool emissive = false;
    bool castShadow = true;

    // The shape to draw; a name no check let through (set from code) draws as a box.
    MeshShape shapeKind() const;
    // Drawn after the opaque world, blended.
    bool transparent() const { return colour.a < 1.0f; }
    // Whether the visibility test saw the object at its last pass (false before the first one).
    bool seen() const;

    static void describe(ComponentType<MeshRenderer>& t);
};
