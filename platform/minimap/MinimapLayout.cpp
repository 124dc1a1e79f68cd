#include "platform/minimap/MinimapLayout.h"

#include "platform/SceneObject.h"
#include "platform/minimap/MapItem.h"
#include "platform/minimap/Minimap.h"

#include <cmath>
#include <glm/geometric.hpp>

glm::vec2 MinimapLayout::toScreen(const Minimap& map, glm::vec3 world) const {
    const glm::vec2 metres = map.mapMetres(world);
    // The map's up is the screen's up, where y grows downwards.
    return box.centre() + glm::vec2(metres.x, -metres.y) * pixelsPerMetre;
}

// Liang-Barsky: walk the segment's parameter range in from both ends against each edge.
bool clipSegment(const UiBox& box, glm::vec2& a, glm::vec2& b) {
    const glm::vec2 d = b - a;
    float t0 = 0.0f, t1 = 1.0f;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - box.min.x, box.max.x - a.x, a.y - box.min.y, box.max.y - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) return false; // parallel to this edge and outside it
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0.0f) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    const glm::vec2 start = a + t0 * d, end = a + t1 * d;
    a = start;
    b = end;
    return true;
}

namespace {

bool partOfTarget(const MapItem& item, const Minimap& map) {
    const SceneObject* t = map.target.get();
    if (!t) return false;
    const SceneObject& o = item.object();
    return &o == t || o.isDescendantOf(*t);
}

bool inside(const UiBox& box, glm::vec2 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

void addLine(MinimapLayout& out, const Minimap& map, const MapLine& line) {
    MinimapPolyline run{{}, line.colour};
    auto flush = [&] {
        if (run.points.size() >= 2) out.lines.push_back(run);
        run.points.clear();
    };
    for (size_t i = 1; i < line.points.size(); ++i) {
        glm::vec2 a = out.toScreen(map, line.points[i - 1]), b = out.toScreen(map, line.points[i]);
        if (!clipSegment(out.box, a, b)) continue;
        // A segment that starts where the run ends carries it on; one that comes back into the box
        // elsewhere starts a run of its own.
        if (run.points.empty() || glm::length(run.points.back() - a) > 1e-3f) {
            flush();
            run.points.push_back(a);
        }
        run.points.push_back(b);
    }
    flush();
}

} // namespace

MinimapLayout layoutMinimap(const Minimap& map, const std::vector<MapLine>& lines) {
    MinimapLayout out;
    out.box = map.screenBox();
    out.pixelsPerMetre = map.pixelsPerMetre();
    if (out.empty() || out.pixelsPerMetre <= 0.0f) return out;

    for (const MapLine& line : lines)
        addLine(out, map, line);

    for (MapItem* item : map.liveItems()) {
        if (!item->shown || !item->isActiveAndEnabled() || partOfTarget(*item, map)) continue;
        const glm::vec2 at = out.toScreen(map, item->object().position());
        if (!inside(out.box, at)) continue;
        out.icons.push_back({item->self<MapItem>(), at, item->size, item->color, item->icon});
    }

    if (const SceneObject* t = map.target.get()) {
        const glm::vec2 at = out.toScreen(map, t->position());
        if (inside(out.box, at)) {
            // Up the map when the map turns with the target, else along the target's own heading.
            const glm::vec3 f = t->forward();
            float h = 0.0f;
            if (!map.rotateWithTarget && f.x * f.x + f.z * f.z > 1e-8f) h = std::atan2(f.x, f.z);
            const glm::vec2 ahead(std::sin(h), -std::cos(h)), side(-ahead.y, ahead.x);
            const float s = map.arrowSize;
            out.hasArrow = true;
            out.arrow = {at + ahead * (0.6f * s), at - ahead * (0.4f * s) + side * (0.4f * s),
                         at - ahead * (0.4f * s) - side * (0.4f * s)};
        }
    }
    return out;
}
