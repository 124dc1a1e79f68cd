// The minimap: a UI element that shows the map items around a target (the player's truck), in a
// corner or full screen. It keeps the list of its items itself; items join while their objects are
// active, whichever of the two comes first in the scene.
//
// Scene fields: target (object), fullScreen (false), element (the UiRect it is drawn in; the one on
// its own object when empty), range (world metres from the centre to the edge of the map, 150),
// rotateWithTarget (true: the target's heading points up), items (map items placed by the scene;
// others add themselves).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/vec2.hpp>
#include <vector>

class MapItem;
class SceneObject;
class UiRect;

class Minimap : public Component {
public:
    Ref<SceneObject> target;
    bool fullScreen = false;
    Ref<UiRect> element;
    float range = 150.0f;
    bool rotateWithTarget = true;
    std::vector<Ref<MapItem>> items;

    void SetFullScreen(bool on) { fullScreen = on; }
    void ToggleFullScreen() { fullScreen = !fullScreen; }

    // The element's anchors, as fractions of its parent in UiRect's convention (0,0 is the top
    // left, so a "lower-left" corner has the larger y). Without an element both read as the centre,
    // and setting them is an error.
    UiRect* rect() const;
    glm::vec2 anchorMin() const;
    glm::vec2 anchorMax() const;
    void setAnchors(glm::vec2 min, glm::vec2 max);

    // The live items, in the order they joined; removed ones are gone from it.
    std::vector<MapItem*> liveItems() const;
    // Where an item's object sits on the map: (0, 0) the target, (±1, ±1) the edges at range, +y up
    // (ahead of the target when rotateWithTarget). Without a target, the world origin is the centre.
    glm::vec2 mapPosition(const MapItem& item) const;

    void add(MapItem& item);
    void remove(const MapItem& item);

    static void describe(ComponentType<Minimap>& t);

protected:
    void onEnable() override;
};
