// Draws the minimap into its place among the pages: the minimap camera's picture of the ground,
// the guide lines, the map items as discs and the target as an arrow, with a north mark on the rim.
// The picture comes from the world renderer's offscreen view of the map's camera, made the size of
// the map's box and made again when that changes (the map going full screen).
#pragma once
#include "platform/Ref.h"
#include "platform/render/ui/ElementPainter.h"
#include "platform/window/WindowLayer.h"

#include <map>

class Camera;
class Minimap;
class WorldRenderer;

class MinimapPainter : public ElementPainter {
public:
    explicit MinimapPainter(WorldRenderer* renderer) : renderer_(renderer) {}
    ~MinimapPainter() override;
    MinimapPainter(const MinimapPainter&) = delete;
    MinimapPainter& operator=(const MinimapPainter&) = delete;

    void paint(ImDrawList& list, const UiPlacement& at) override;

private:
    struct View {
        Ref<Camera> camera;
        int id = 0;
        int width = 0, height = 0;
        unsigned long long madeInFrame = 0;
    };
    // The texture of the map's picture, or 0 while there is none to show yet.
    unsigned pictureFor(const Minimap& map, int width, int height);

    WorldRenderer* renderer_;
    std::map<unsigned long long, View> views_; // by the map's handle
};

// Puts the painter in for as long as the window is open.
class MinimapLayer : public WindowLayer {
public:
    explicit MinimapLayer(const WindowContext& context);
    ~MinimapLayer() override;

private:
    MinimapPainter painter_;
};
