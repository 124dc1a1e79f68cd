// The minimap: a UI element that shows the map items around a target (the player's truck), in a
// corner or full screen. It keeps the list of its items itself; items join while their objects are
// active, whichever of the two comes first in the scene.
//
// Scene fields: target (object), fullScreen (false), element (the UiRect it is drawn in; the one on
// its own object when empty), range (world metres from the centre to the nearer edge of the map,
// 150), fullScreenRange (the same while full screen, where the player looks further ahead, 600),
// rotateWithTarget (true: the target's heading points up), items (map items placed by the scene;
// others add themselves), mapCamera (the camera whose picture is the map's ground; the object
// tagged "miniMapCamera" when empty), cameraHeight (metres above the target, 120), arrowSize (the
// target's arrow, pixels, 18).
//
// After everything has moved each frame the map keeps its camera straight above the target, looking
// down with the map's up at the top of its picture, and sizes the camera's orthographic projection
// to the map's rect, so the picture and the icons always agree whatever the camera hangs under.
// While full screen, a tap on the map that no element above it takes leaves full screen.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include "platform/ui/UiBox.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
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
    float fullScreenRange = 600.0f;
    bool rotateWithTarget = true;
    std::vector<Ref<MapItem>> items;
    Ref<SceneObject> mapCamera;
    float cameraHeight = 120.0f;
    float arrowSize = 18.0f;

    // Going full screen remembers where the element's anchors were; a tap on the full-screen map
    // that no element above it takes goes back to them.
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen); }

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
    // The same for any world point, in metres on the map rather than fractions of the range.
    glm::vec2 mapMetres(glm::vec3 world) const;
    // The world point at the map's centre and the heading that points up it (radians about y, 0
    // along +z).
    glm::vec3 centre() const;
    float heading() const;
    // The range in force: fullScreenRange while full screen.
    float currentRange() const { return fullScreen ? fullScreenRange : range; }

    // Where the map is drawn, in screen pixels: the element's rect, or the screen inset by a small
    // margin while full screen. Empty (zero size) when the map has no rect to lay out in.
    UiBox screenBox() const;
    // Screen pixels per world metre: the range spans half the shorter side of the box.
    float pixelsPerMetre() const;
    // The camera the map's picture comes from (mapCamera, else the object tagged "miniMapCamera").
    SceneObject* camera() const;
    // The pose and projection that camera is given: straight above the centre, looking down, the
    // map's up at the top of the picture, seeing exactly the screen box.
    glm::vec3 cameraPosition() const;
    glm::quat cameraRotation() const;
    glm::mat4 cameraProjection() const;

    void add(MapItem& item);
    void remove(const MapItem& item);

    static void describe(ComponentType<Minimap>& t);

protected:
    void onEnable() override;
    void onFrame() override;
    void onLateFrame() override;

private:
    bool anchorsSaved_ = false;
    glm::vec2 savedMin_{0.5f}, savedMax_{0.5f};
};
