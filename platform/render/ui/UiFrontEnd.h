// The window's UI: Dear ImGui on SDL2 and OpenGL 3, the fonts and pictures of the pages, the pages
// themselves (CanvasPainter), the immediate-mode GUI, the host stand-in's advert overlay, and the
// keyboard, mouse and touch fed to Input.
//
// Per frame, around the runtime's frame:
//   handleEvent() for each SDL event -> beginFrame() -> runtime.frame() -> (world drawn) -> render()
// The pages are laid out on Screen, which the window keeps at its drawable size in pixels.
#pragma once
#include "platform/render/ui/WindowInput.h"

#include <SDL.h>

#include <memory>

class CanvasPainter;
class ImGuiImmediateGui;
class Runtime;
class TextureCache;
class UiFonts;

class UiFrontEnd {
public:
    // Needs the window's GL context current. Gives the runtime's UiSystem the Dear ImGui GUI (adding
    // the system if there is none). The advert overlay shows while the host stand-in, configured to
    // ask the player, has an advert open.
    UiFrontEnd(SDL_Window* window, void* glContext, Runtime& runtime);
    ~UiFrontEnd();
    UiFrontEnd(const UiFrontEnd&) = delete;
    UiFrontEnd& operator=(const UiFrontEnd&) = delete;

    // One SDL event: to Dear ImGui, then to Input unless the GUI takes it. True when the GUI took
    // it, so no later sink should see it.
    bool handleEvent(const SDL_Event& event);
    void beginFrame();
    // Draws the canvases, the immediate-mode GUI and the advert overlay over what is in the frame
    // buffer now.
    void render();

    UiFonts& fonts() { return *fonts_; }
    TextureCache& textures() { return *textures_; }

private:
    void drawAdvertOverlay();
    // Window points per drawable pixel: 1 except on a high-density display.
    float pointsPerPixel() const;

    SDL_Window* window_;
    Runtime& runtime_;
    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<CanvasPainter> painter_;
    ImGuiImmediateGui* gui_ = nullptr; // owned by the runtime's UiSystem
    WindowInput input_;
    bool frameOpen_ = false;
};
