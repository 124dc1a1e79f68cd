/*
 * Keeps a map centred on a target: it holds the list of items, turns world points into map
 * coordinates and aims a camera to match. The centre, heading and range in force feed both the
 * point mapping and the camera's pose and projection, so a change to the maths on one side must be
 * matched on the other. The box and scale are worked out afresh on each call from the fullScreen
 * flag and the element's rect. Taps are handled in the frame step, the camera in the late one.
 */
#include "platform/minimap/Minimap.h"

#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/minimap/MapItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

REGISTER_COMPONENT(Minimap);

void Minimap::describe(ComponentType<Minimap>& t) {
    t.field("target", &Minimap::target)
        .field("fullScreen", &Minimap::fullScreen)
        .field("element", &Minimap::element)
        .field("range", &Minimap::range)
        .field("fullScreenRange", &Minimap::fullScreenRange)
        .field("rotateWithTarget", &Minimap::rotateWithTarget)
        .field("items", &Minimap::items)
        .field("mapCamera", &Minimap::mapCamera)
        .field("cameraHeight", &Minimap::cameraHeight)
        .field("arrowSize", &Minimap::arrowSize)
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
    // An item can arrive from the scene's list, from onEnable and from its own enabling, so
    // duplicates are dropped here.
    if (std::find(items.begin(), items.end(), r) == items.end()) items.push_back(r);
}

void Minimap::remove(const MapItem& item) {
    const Ref<MapItem> r = item.self<MapItem>();
    // Handles that have gone empty are swept out in the same pass.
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

namespace {
// The full-screen map leaves this share of the screen's shorter side free round its edge, so it
// still reads as a map laid over the drive.
constexpr float kFullScreenMargin = 0.015f;
// The camera never sits closer above the target than this, whatever the scene says.
constexpr float kLowestCamera = 1.0f;
} // namespace

glm::vec3 Minimap::centre() const {
    const SceneObject* t = target.get();
    return t ? t->position() : glm::vec3(0.0f);
}

float Minimap::heading() const {
    const SceneObject* t = target.get();
    if (!t || !rotateWithTarget) return 0.0f;
    const glm::vec3 f = t->forward();
    // Facing +x gives atan2(1, 0), a quarter turn. A target pointing straight up or down has no
    // usable direction on the ground and reads as 0.
    return f.x * f.x + f.z * f.z > 1e-8f ? std::atan2(f.x, f.z) : 0.0f;
}

glm::vec2 Minimap::mapMetres(glm::vec3 world) const {
    const glm::vec3 d = world - centre();
    // Turn the world about y so that the heading points up the map (+z becomes +y when heading is 0).
    const float h = heading(), c = std::cos(h), s = std::sin(h);
    // Height is dropped. With the target facing +x, c is 0 and s is 1, so a point 10 m along +x
    // lands at (0, 10), straight up the map.
    return {d.x * c - d.z * s, d.x * s + d.z * c};
}

glm::vec2 Minimap::mapPosition(const MapItem& item) const {
    // Divides by range even while full screen, so a point 300 m ahead at range 150 gives y = 2.
    return range > 0.0f ? mapMetres(item.object().position()) / range : glm::vec2(0.0f);
}

UiBox Minimap::screenBox() const {
    if (fullScreen) {
        const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        const float margin = kFullScreenMargin * std::min(screen.x, screen.y);
        return {glm::vec2(margin), screen - glm::vec2(margin)};
    }
    const UiRect* r = rect();
    if (!r) return {};
    const std::optional<UiBox> box = UiLayout::screenRect(r->object());
    // A rect with no area becomes the empty box, which makes pixelsPerMetre 0 and leaves the
    // layout nothing to draw.
    if (!box || box->size().x <= 0.0f || box->size().y <= 0.0f) return {};
    return *box;
}

float Minimap::pixelsPerMetre() const {
    const glm::vec2 size = screenBox().size();
    const float r = currentRange();
    // The shorter side governs: a 300 by 200 box at range 100 gives 1 pixel per metre and shows
    // 150 m to either side.
    return r > 0.0f ? 0.5f * std::min(size.x, size.y) / r : 0.0f;
}

SceneObject* Minimap::camera() const {
    if (SceneObject* own = mapCamera.get()) return own;
    return Runtime::current().findWithTag("miniMapCamera").get();
}

glm::vec3 Minimap::cameraPosition() const {
    return centre() + glm::vec3(0.0f, std::max(cameraHeight, kLowestCamera), 0.0f);
}

glm::quat Minimap::cameraRotation() const {
    // Pitched down a quarter turn the camera's +z looks down and its +y (the picture's top) lies
    // along world +z; the yaw then turns that to the heading.
    const glm::quat down = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::angleAxis(heading(), glm::vec3(0.0f, 1.0f, 0.0f)) * down;
}

glm::mat4 Minimap::cameraProjection() const {
    const float ppm = pixelsPerMetre();
    // Half extents in metres: 300 by 200 pixels at 1 pixel per metre gives 150 by 100. With no
    // scale to go by, a square of the range is used.
    const glm::vec2 half = ppm > 0.0f ? 0.5f * screenBox().size() / ppm : glm::vec2(currentRange());
    float nearPlane = 0.3f, farPlane = 1000.0f;
    if (const SceneObject* cam = camera())
        if (const Camera* c = cam->get<Camera>()) {
            nearPlane = c->nearClipPlane;
            farPlane = c->farClipPlane;
        }
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

void Minimap::SetFullScreen(bool on) {
    // Only the step from off to on saves anchors, so a repeated call cannot overwrite them.
    // Turning it off here leaves the anchors as they are.
    if (on && !fullScreen) {
        const UiRect* r = rect();
        anchorsSaved_ = r != nullptr;
        if (r) {
            savedMin_ = r->anchorMin;
            savedMax_ = r->anchorMax;
        }
    }
    fullScreen = on;
}

void Minimap::onFrame() {
    if (!fullScreen || !Input::pointerDown()) return;
    const glm::vec2 at = Input::pointerPosition();
    if (!screenBox().contains(at) || UiLayout::hitTest(at)) return;
    fullScreen = false;
    // Without saved anchors, as when the scene starts in full screen, the element stays where it
    // is.
    if (UiRect* r = rect(); r && anchorsSaved_) {
        r->anchorMin = savedMin_;
        r->anchorMax = savedMax_;
    }
}

void Minimap::onLateFrame() {
    SceneObject* cam = camera();
    if (!cam) return;
    cam->setPose(cameraPosition(), cameraRotation());
    if (Camera* c = cam->get<Camera>()) c->setProjectionMatrix(cameraProjection());
}
