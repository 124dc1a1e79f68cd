// What the minimap shows this frame, in screen pixels: its box, the map items as icons, the target
// as an arrow and the guide lines clipped to the box. The window only draws this, so what is shown
// and where is decided, and tested, without a window.
//
// An item is left out while it is hidden, while its object is the target or part of it (the arrow
// stands for that), and while its icon would fall outside the box.
#pragma once
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/ui/UiBox.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

class MapItem;
class Minimap;

struct MinimapIcon {
    Ref<MapItem> item;
    glm::vec2 centre{0.0f}; // screen pixels
    float size = 0.0f;      // pixels across
    glm::vec4 colour{1.0f};
    Picture icon; // empty: a plain disc in the colour
};

struct MinimapPolyline {
    std::vector<glm::vec2> points; // screen pixels, one visible run of a line
    glm::vec4 colour{1.0f};
};

// A world polyline to lay over the map (a guide line), and its colour.
struct MapLine {
    std::vector<glm::vec3> points;
    glm::vec4 colour{1.0f};
};

struct MinimapLayout {
    UiBox box; // where the map is drawn; zero size: nothing to draw
    float pixelsPerMetre = 0.0f;
    std::vector<MinimapIcon> icons; // in the map's item order
    bool hasArrow = false;
    std::array<glm::vec2, 3> arrow{}; // tip first, then the two back corners
    std::vector<MinimapPolyline> lines;

    bool empty() const { return box.size().x <= 0.0f || box.size().y <= 0.0f; }
    // Where a world point lands on the screen (inside the box or not).
    glm::vec2 toScreen(const Minimap& map, glm::vec3 world) const;
};

MinimapLayout layoutMinimap(const Minimap& map, const std::vector<MapLine>& lines = {});

// The parts of the segment a..b inside the box, clipped at its edges; false if none is.
bool clipSegment(const UiBox& box, glm::vec2& a, glm::vec2& b);
