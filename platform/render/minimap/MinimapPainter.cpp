/*
 * Paints the minimap in layers, from the ground picture up to the north mark and the frame. The
 * layer registers its painter with ElementPainter while it lives; each paint asks for a layout,
 * then for the texture of an offscreen view kept per map, and draws the rest over it with ImGui.
 * Views persist between paints and are replaced when the camera or pixel size changes, so the
 * picture lags a new view by at least a frame.
 */
#include "platform/render/minimap/MinimapPainter.h"

#include "platform/GameClock.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/camera/Camera.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapLayout.h"
#include "platform/render/GuideLine.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/render/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

REGISTER_WINDOW_LAYER(MinimapLayer, 50);

namespace {

// The picture is never made larger than this on either side, whatever the screen.
constexpr int kLargestPicture = 2048;

// Only alpha is scaled here, so a fading page fades its colours without darkening them.
ImU32 colour(glm::vec4 c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}
ImU32 grey(float v, float a) {
    return colour({v, v, v, a}, 1.0f);
}
ImVec2 im(glm::vec2 p) {
    return {p.x, p.y};
}

// The index fills the high half and the generation the low one, so a reused slot gets a key of its
// own: index 3, generation 2 gives 0x300000002.
unsigned long long keyOf(HandleId id) {
    return (static_cast<unsigned long long>(id.index) << 32) | id.generation;
}

std::vector<MapLine> guideLines() {
    std::vector<MapLine> lines;
    for (const GuideLine* g : Runtime::current().findAll<GuideLine>())
        if (g->drawn()) lines.push_back({g->points(), g->colour});
    return lines;
}

} // namespace

// The renderer is fetched once, here. If it is null the painter still works, but shows plain
// ground instead of a picture.
MinimapLayer::MinimapLayer(const WindowContext& context)
    : WindowLayer(context), painter_(WorldRenderer::current()) {
    ElementPainter::add(&painter_);
}

// Unregistered before the member is destroyed, as ElementPainter was given its address.
MinimapLayer::~MinimapLayer() {
    ElementPainter::remove(&painter_);
}

// The renderer is held by plain pointer, so it must still be alive when the views are handed back.
MinimapPainter::~MinimapPainter() {
    if (renderer_)
        for (auto& [key, view] : views_)
            renderer_->removeOffscreenView(view.id);
}

unsigned MinimapPainter::pictureFor(const Minimap& map, int width, int height) {
    if (!renderer_) return 0;
    const SceneObject* cameraObject = map.camera();
    Camera* camera = cameraObject ? cameraObject->get<Camera>() : nullptr;
    // A map seen for the first time gets an empty entry here; id 0 means it has no view yet.
    View& view = views_[keyOf(map.self<Minimap>().id())];
    const Ref<Camera> wanted = camera ? camera->self<Camera>() : Ref<Camera>();
    // A texture keeps the size it was made with, so a box going from 200 to 900 pixels needs a new
    // view. This comes before the camera check below, so that a map that lost its camera also
    // gives its view back.
    if (view.id && (view.camera != wanted || view.width != width || view.height != height)) {
        renderer_->removeOffscreenView(view.id);
        view = {};
    }
    if (!camera) return 0;
    if (!view.id) {
        view.id = renderer_->addOffscreenView(wanted, width, height);
        view.camera = wanted;
        view.width = width;
        view.height = height;
        view.madeInFrame = GameClock::frameCount();
    }
    // A picture made this frame is drawn into only at the next world pass.
    if (!view.id || view.madeInFrame == GameClock::frameCount()) return 0;
    return renderer_->offscreenTexture(view.id);
}

void MinimapPainter::paint(ImDrawList& list, const UiPlacement& at) {
    const SceneObject* o = at.object.get();
    const Minimap* map = o ? o->get<Minimap>() : nullptr;
    if (!map || !map->isActiveAndEnabled()) return;
    const MinimapLayout layout = layoutMinimap(*map, guideLines());
    if (layout.empty()) return;
    // Full screen, the map ignores the page's fade.
    const float alpha = map->fullScreen ? 1.0f : at.alpha;
    const UiBox& box = layout.box;
    // Icons, lines and the arrow keep the size the page gives them, full screen or not.
    const float unit = uiScaleOf(at);
    const float rounding = map->fullScreen ? 12.0f : 8.0f * unit;

    // The box's min and max add up to the screen size when it is centred: edges at 100 and 1180
    // give 1280.
    if (map->fullScreen) // the drive dims behind the map, so the map reads as a page of its own
        list.AddRectFilled(ImVec2(0, 0), ImVec2(box.max.x + box.min.x, box.max.y + box.min.y),
                           grey(0.0f, 0.45f));
    // Plain ground goes down first and is what shows while pictureFor returns 0.
    list.AddRectFilled(im(box.min), im(box.max), colour({0.36f, 0.5f, 0.3f, 1.0f}, alpha), rounding);
    // An empty box still asks for one pixel, and a box beyond the limit gets a smaller picture
    // stretched over it.
    const int w = std::clamp(static_cast<int>(std::lround(box.size().x)), 1, kLargestPicture);
    const int h = std::clamp(static_cast<int>(std::lround(box.size().y)), 1, kLargestPicture);
    if (unsigned texture = pictureFor(*map, w, h))
        // GL keeps the picture bottom row first: the v coordinates run upwards.
        list.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)), im(box.min),
                             im(box.max), ImVec2(0, 1), ImVec2(1, 0), colour({1, 1, 1, 1}, alpha), rounding);

    // Intersected with the clip already in force, so lines and icons leave neither the box nor the
    // page's own clip.
    list.PushClipRect(im(box.min), im(box.max), true);
    for (const MinimapPolyline& line : layout.lines) {
        std::vector<ImVec2> points;
        points.reserve(line.points.size());
        for (glm::vec2 p : line.points)
            points.push_back(im(p));
        const int n = static_cast<int>(points.size());
        // The dark line is 7 units wide under a coloured one of 4, leaving a 1.5 unit outline on
        // each side.
        list.AddPolyline(points.data(), n, grey(0.05f, 0.6f * alpha), 0, 7.0f * unit);
        list.AddPolyline(points.data(), n, colour({line.colour.r, line.colour.g, line.colour.b, 1.0f}, alpha),
                         0, 4.0f * unit);
    }
    for (const MinimapIcon& icon : layout.icons) {
        const float r = 0.5f * icon.size * unit;
        list.AddCircleFilled(im(icon.centre), r + 1.5f * unit, grey(0.05f, 0.85f * alpha));
        list.AddCircleFilled(im(icon.centre), r, colour(icon.colour, alpha));
    }
    if (layout.hasArrow) {
        // Both triangles are scaled about the centroid, so the arrow grows in place and the larger
        // dark one shows as its outline.
        const glm::vec2 c = (layout.arrow[0] + layout.arrow[1] + layout.arrow[2]) / 3.0f;
        auto grow = [&](glm::vec2 p) { return im(c + (p - c) * unit * 1.25f); };
        list.AddTriangleFilled(grow(layout.arrow[0]), grow(layout.arrow[1]), grow(layout.arrow[2]),
                               grey(0.05f, 0.9f * alpha));
        auto scaled = [&](glm::vec2 p) { return im(c + (p - c) * unit); };
        list.AddTriangleFilled(scaled(layout.arrow[0]), scaled(layout.arrow[1]), scaled(layout.arrow[2]),
                               colour({1.0f, 0.95f, 0.3f, 1.0f}, alpha));
    }
    // North on the rim, so a map that turns with the truck still tells the way.
    const glm::vec2 centre = box.centre();
    // Only the direction matters: a point one step along +z is mapped to the screen and compared
    // with the box's centre.
    const glm::vec2 northward = layout.toScreen(*map, map->centre() + glm::vec3(0.0f, 0.0f, 1.0f)) - centre;
    // A zero-length direction cannot be normalised, so the mark is left out then.
    if (glm::length(northward) > 1e-6f) {
        const glm::vec2 d = glm::normalize(northward);
        const glm::vec2 half = 0.5f * box.size() - glm::vec2(14.0f * unit);
        // Distance from the centre to the first inset edge along d. With half 86 by 86 and d (0.6,
        // 0.8), the limits are 143.3 and 107.5, so the mark sits at (64.5, 86). An axis d hardly
        // moves along gets a huge limit and drops out.
        const float reach = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                                     std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
        const glm::vec2 at = centre + d * reach;
        const float fontSize = 16.0f * unit;
        const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(fontSize, 1e9f, 0.0f, "N");
        list.AddCircleFilled(im(at), 10.0f * unit, grey(0.05f, 0.75f * alpha));
        list.AddText(ImGui::GetFont(), fontSize, ImVec2(at.x - size.x * 0.5f, at.y - size.y * 0.5f),
                     grey(1.0f, alpha), "N");
    }
    list.PopClipRect();
    // Drawn after the clip is popped, or the outer half of the stroke would be cut off.
    list.AddRect(im(box.min), im(box.max), grey(0.95f, 0.7f * alpha), rounding, 0, 2.0f * unit);
}
