// Draws the world the scenes describe: every MeshRenderer the visibility test saw, the roads, the
// transparent zones and the guide lines, lit by the scene's Environment, from the main camera into
// the window and from any offscreen view's camera into its texture (the minimap's).
//
// Pass order per frame (docs/frame_order.md): shadow map, opaque world sorted by material,
// transparent zones and guide lines, offscreen views. GL objects are made once per scene load and
// reused; the per-frame lists are kept and refilled, so a frame allocates nothing.
#pragma once
#include "platform/Ref.h"

#include <memory>

class Camera;
class Runtime;

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
};

class WorldRenderer {
public:
    // Needs a current OpenGL 3.3 core context; the renderer must go before it does.
    explicit WorldRenderer(Runtime& runtime);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // The renderer of the open window, or null (headless, or before the window is up).
    static WorldRenderer* current() { return current_; }

    // The whole world pass into the bound framebuffer of width x height pixels: the main camera's
    // view (or just the sky when there is no camera), then every offscreen view.
    void drawFrame(int width, int height);
    // One camera's view into the bound framebuffer.
    void drawView(const Camera& camera, int width, int height);

    // A camera drawn into a texture of its own every frame, after the main view (the minimap).
    // Returns an id for offscreenTexture and removeOffscreenView; the texture is made once.
    int addOffscreenView(Ref<Camera> camera, int width, int height);
    void removeOffscreenView(int id);
    // The GL texture name of an offscreen view's colour, or 0 for an unknown id.
    unsigned offscreenTexture(int id) const;

    // The draw calls and triangles of the last drawFrame, offscreen views included.
    const RenderStats& stats() const { return stats_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
    static inline WorldRenderer* current_ = nullptr;
};
