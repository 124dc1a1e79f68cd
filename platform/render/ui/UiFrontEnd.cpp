/*
 * Ties SDL events, Dear ImGui and the runtime's UiSystem together around one frame. Each event
 * reaches Dear ImGui before WindowInput, which decides whether the game gets it. beginFrame opens
 * the ImGui frame and the runtime's GUI code draws into it; render then adds the pages and the
 * advert overlay and submits the lot to OpenGL. frameOpen_ links those two calls, and gui_ is a
 * bare pointer to an object handed to the UiSystem, so it is usable just as long as that system
 * keeps it.
 */
#include "platform/render/ui/UiFrontEnd.h"

#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/host/HostStandIn.h"
#include "platform/render/ui/AdvertOverlay.h"
#include "platform/render/ui/CanvasPainter.h"
#include "platform/render/ui/ImGuiImmediateGui.h"
#include "platform/render/ui/TextureCache.h"
#include "platform/render/ui/UiFonts.h"
#include "platform/render/ui/UiTexts.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace {

// Fingers count as mouse events because one finger drives the same pointer.
bool isMouseEvent(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEWHEEL || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP ||
           e.type == SDL_FINGERMOTION;
}

bool isKeyEvent(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
}

// One look for the GUI's own widgets, close to the pages' colours.
void applyStyle() {
    ImGuiStyle& s = ImGui::GetStyle();
    // Writes the whole colour table, so the colours set below have to come after it.
    ImGui::StyleColorsDark(&s);
    s.FrameRounding = 8.0f;
    s.WindowRounding = 10.0f;
    s.FramePadding = ImVec2(10, 6);
    s.Colors[ImGuiCol_Button] = ImVec4(0.2f, 0.5f, 0.75f, 0.95f);
    s.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.26f, 0.58f, 0.85f, 1.0f);
    s.Colors[ImGuiCol_ButtonActive] = ImVec4(0.15f, 0.38f, 0.6f, 1.0f);
    s.Colors[ImGuiCol_WindowBg] = ImVec4(0.16f, 0.2f, 0.28f, 0.98f);
}

} // namespace

// The context must exist before GetIO and the style, and the atlas is built before the first
// frame, when the OpenGL backend uploads its texture.
UiFrontEnd::UiFrontEnd(SDL_Window* window, void* glContext, Runtime& runtime) : window_(window), runtime_(runtime) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the GUI is kept between runs
    io.LogFilename = nullptr;
    applyStyle();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    const auto& dataRoot = runtime.library().dataRoot();
    fonts_ = std::make_unique<UiFonts>();
    fonts_->build(*io.Fonts, UiFonts::readConfig(dataRoot), UiTexts::gather(dataRoot));
    float scale = 1.0f;
    io.FontDefault = fonts_->pick(18.0f, scale);
    textures_ = std::make_unique<TextureCache>(dataRoot, std::make_unique<GlTextureUploader>());
    painter_ = std::make_unique<CanvasPainter>(*fonts_, *textures_);

    auto gui = std::make_unique<ImGuiImmediateGui>(*fonts_);
    // Taken before the move below, which leaves the local pointer empty.
    gui_ = gui.get();
    if (UiSystem* ui = runtime.system<UiSystem>())
        ui->setGui(std::move(gui));
    else
        runtime.addSystem(std::make_unique<UiSystem>(std::move(gui)));
}

// The GUI is swapped for a headless one while fonts_, which it refers to, is still alive. The
// address test leaves alone a GUI that someone else has installed since.
UiFrontEnd::~UiFrontEnd() {
    if (UiSystem* ui = runtime_.system<UiSystem>(); ui && &ui->gui() == gui_)
        ui->setGui(std::make_unique<HeadlessGui>());
    // Released here rather than with the other members, so the textures go before the OpenGL
    // backend shuts down.
    textures_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

float UiFrontEnd::pointsPerPixel() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // A window 1280 points wide with a drawable of 2560 pixels gives 0.5. A zero width gives 1, so
    // callers can divide by the result. The width's ratio serves for both axes.
    return dw > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(dw) : 1.0f;
}

bool UiFrontEnd::handleEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    // The capture flags were worked out by the last NewFrame, so they describe the GUI as it stood
    // then.
    const ImGuiIO& io = ImGui::GetIO();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // The input side needs pixels per point, the inverse: 0.5 becomes 2.
    bool forGame = input_.handle(event, {io.WantCaptureMouse, io.WantCaptureKeyboard}, dw, dh, 1.0f / pointsPerPixel());
    // An event the GUI took is used up; one the game took still reaches later sinks (a gamepad
    // layer never wants keyboard events, but a later layer may want to see the same key).
    return !forGame && ((io.WantCaptureMouse && isMouseEvent(event)) || (io.WantCaptureKeyboard && isKeyEvent(event)));
}

// A wanted rebuild comes before NewFrame, since the atlas must not change while a frame is open.
void UiFrontEnd::beginFrame() {
    if (fonts_->rebuildWanted()) {
        ImGuiIO& io = ImGui::GetIO();
        fonts_->rebuild(*io.Fonts);
        float scale = 1.0f;
        // The rebuild may replace the ImFont objects, so the default font is picked again.
        io.FontDefault = fonts_->pick(18.0f, scale);
        // The texture still holds the old atlas picture, which the new glyph coordinates don't
        // match.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    // The backends go first: they supply the display size, elapsed time and input that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
    gui_->setFrameOpen(true);
}

void UiFrontEnd::render() {
    // Without a beginFrame call there would be no frame to draw into, so one is opened here.
    if (!frameOpen_) beginFrame();
    const Component* pressed = nullptr;
    if (UiSystem* ui = runtime_.system<UiSystem>()) pressed = ui->pressed();
    // The pages go under every ImGui window: the GUI's buttons and the advert sit on top of them.
    ImDrawList& pages = *ImGui::GetBackgroundDrawList();
    // Marks where the pages' vertices start, so anything already in the list is not scaled.
    int first = pages.VtxBuffer.Size;
    painter_->paint(pages, UiLayout::drawOrder(), pressed);
    // The layout is in drawable pixels (Screen), Dear ImGui draws in window points; they differ on
    // a high-density display only.
    float toPoints = pointsPerPixel();
    if (toPoints != 1.0f)
        for (int i = first; i < pages.VtxBuffer.Size; ++i) {
            // With a factor of 0.5, a vertex at pixel 800 lands on point 400.
            pages.VtxBuffer[i].pos.x *= toPoints;
            pages.VtxBuffer[i].pos.y *= toPoints;
        }
    drawAdvertOverlay();
    // ImGui::Render ends the frame, so the GUI is told first that it can no longer draw.
    gui_->setFrameOpen(false);
    frameOpen_ = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiFrontEnd::drawAdvertOverlay() {
    if (HostStandIn* host = runtime_.system<HostStandIn>()) AdvertOverlay::draw(*host, *fonts_);
}
