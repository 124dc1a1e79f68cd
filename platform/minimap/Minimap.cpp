#include "platform/minimap/Minimap.h"

#include "platform/Runtime.h"
#include "platform/minimap/MapItem.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(Minimap);

void Minimap::describe(ComponentType<Minimap>& t) {
    t.field("target", &Minimap::target)
        .field("fullScreen", &Minimap::fullScreen)
        .field("element", &Minimap::element)
        .field("range", &Minimap::range)
        .field("rotateWithTarget", &Minimap::rotateWithTarget)
        .field("items", &Minimap::items)
        .op("SetFullScreen", &Minimap::SetFullScreen)
        .op("ToggleFullScreen", &Minimap::ToggleFullScreen);
}

void Minimap::onEnable() {
    // Items created before this map (earlier in the scene) could not find it; collect them now.
    for (MapItem* item : Runtime::current().findAll<MapItem>())
        if (item->isActiveAndEnabled()) add(*item);
}

void Minimap::add(MapItem& item) {
    Ref<MapItem> r = item.self<MapItem>();
    if (std::find(items.begin(), items.end(), r) == items.end()) items.push_back(r);
}

void Minimap::remove(const MapItem& item) {
    const Ref<MapItem> r = item.self<MapItem>();
    std::erase_if(items, [&](const Ref<MapItem>& e) { return e == r || !e; });
}

std::vector<MapItem*> Minimap::liveItems() const {
    std::vector<MapItem*> out;
    for (const Ref<MapItem>& r : items)
        if (MapItem* item = r.get()) out.push_back(item);
    return out;
}

UiRect* Minimap::rect() const {
    return element ? element.get() : get<UiRect>();
}

glm::vec2 Minimap::anchorMin() const {
    const UiRect* r = rect();
    return r ? r->anchorMin : glm::vec2(0.5f);
}

glm::vec2 Minimap::anchorMax() const {
    const UiRect* r = rect();
    return r ? r->anchorMax : glm::vec2(0.5f);
}

void Minimap::setAnchors(glm::vec2 min, glm::vec2 max) {
    UiRect* r = rect();
    if (!r) throw std::logic_error("Minimap on '" + object().path() + "' has no UiRect to place");
    r->anchorMin = min;
    r->anchorMax = max;
}

glm::vec2 Minimap::mapPosition(const MapItem& item) const {
    glm::vec3 centre(0.0f);
    float heading = 0.0f;
    if (const SceneObject* t = target.get()) {
        centre = t->position();
        const glm::vec3 f = t->forward();
        if (rotateWithTarget && f.x * f.x + f.z * f.z > 1e-8f) heading = std::atan2(f.x, f.z);
    }
    const glm::vec3 d = item.object().position() - centre;
    // Turn the world about y so that the heading points up the map (+z becomes +y when heading is 0).
    const float c = std::cos(heading), s = std::sin(heading);
    const glm::vec2 onMap(d.x * c - d.z * s, d.x * s + d.z * c);
    return range > 0.0f ? onMap / range : glm::vec2(0.0f);
}
