// Draws the roads of its object: a ribbon along every road of the RoadPaths component beside it (the
// game's road network), with lane markings. The window builds the triangles once per scene from
// ribbon(); tests read the same triangles headless.
//
// Scene fields: width (8 m; positive), colour (asphalt grey, RGBA 0..1), markingColour (white,
// RGBA 0..1), laneMarkings (true).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/render/RoadRibbon.h"

class RoadRenderer : public Component {
public:
    float width = 8.0f;
    glm::vec4 colour{0.25f, 0.26f, 0.28f, 1.0f};
    glm::vec4 markingColour{0.95f, 0.95f, 0.90f, 1.0f};
    bool laneMarkings = true;

    // The roads' triangles in world space; empty when the object holds no roads.
    RibbonMesh ribbon() const;

    static void describe(ComponentType<RoadRenderer>& t);
};
