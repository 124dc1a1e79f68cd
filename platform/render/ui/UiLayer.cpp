// The pages' place in the window's frame: events first to Dear ImGui and the game's Input, an ImGui
// frame opened before the runtime's frame so onGui can draw, and the pages, the GUI and the advert
// overlay drawn over the world.
#include "platform/render/ui/UiFrontEnd.h"
#include "platform/window/WindowLayer.h"

namespace {

class UiLayer : public WindowLayer {
public:
    explicit UiLayer(const WindowContext& c) : WindowLayer(c), ui_(c.window, c.glContext, *c.runtime) {}
    bool handleEvent(const SDL_Event& event) override { return ui_.handleEvent(event); }
    void beginFrame() override { ui_.beginFrame(); }
    void draw() override { ui_.render(); }

private:
    UiFrontEnd ui_;
};

} // namespace

// Late among the layers: the pages and the GUI draw over whatever the others put on screen.
REGISTER_WINDOW_LAYER(UiLayer, 100)
