/*
 * Runs one window frame at a time: events, the game step, the world, the layers on top, an
 * optional picture and the swap. The size in width_ and height_ is shared by the viewport, the
 * renderer, the layers and the picture, and resized keeps it in step with the window. A screenshot
 * is asked for before a frame, taken inside it and collected afterwards.
 */
#include "app/window/WindowSession.h"

#include "app/window/GameWindow.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/ui/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <utility>

WindowSession::WindowSession(GameWindow& window, Runtime& runtime) : window_(window), runtime_(runtime) {
    // Comes first so that Screen has the real size before the renderer and the layers are built.
    resized();
    renderer_ = std::make_unique<WorldRenderer>(runtime_);
    WindowContext context{window_.sdl(), window_.glContext(), &runtime_};
    for (const WindowLayers::Entry& e : WindowLayers::entries())
        layers_.push_back(e.make(context));
}

// Layers are destroyed in the reverse of the order they were made.
WindowSession::~WindowSession() {
    // Layers hold GL objects and so does the renderer: both go while the context is still there.
    while (!layers_.empty())
        layers_.pop_back();
    renderer_.reset();
}

void WindowSession::resized() {
    const int w = window_.width(), h = window_.height();
    // Lets frame and the event loop call this freely: without a change of size nothing is passed
    // on.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    Screen::setSize(w, h);
    for (auto& layer : layers_)
        layer->resized(w, h);
}

void WindowSession::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // The loop goes on to empty the queue; frame looks at the flag afterwards.
            closed_ = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            resized();
            continue;
        }
        // Key repeats are left out, so holding F11 switches once instead of flickering between the
        // modes.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
            window_.toggleFullscreen();
            continue;
        }
        // Layers are asked in the order they were made, and the first to return true keeps the
        // event from the rest.
        for (auto& layer : layers_)
            if (layer->handleEvent(e)) break;
    }
}

bool WindowSession::frame(double dt) {
    if (closed_) return false;
    pollEvents();
    if (closed_) {
        // The player closed the window: the game's own way out, so a run ends the same whichever
        // way the player leaves.
        Application::quit();
        return false;
    }
    // Picks up a change of size that no event has reported yet, before the game and the layers use
    // it.
    resized();
    for (auto& layer : layers_)
        layer->beginFrame();
    runtime_.frame(dt);
    // The game step may have left another framebuffer or viewport set, so drawing to the window
    // starts by resetting both.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    renderer_->drawFrame(width_, height_);
    for (auto& layer : layers_)
        layer->draw();
    // Must come before present, because the back buffer's content is undefined after a swap.
    if (!screenshotFile_.empty()) {
        screenshot_ = ScreenshotResult{true, false, {}};
        screenshot_.ok = saveFramebufferPng(screenshotFile_, width_, height_, screenshot_.error);
        // One request gives one picture; the result stays until it is collected.
        screenshotFile_.clear();
    }
    window_.present();
    return true;
}

void WindowSession::requestScreenshot(std::filesystem::path file) {
    screenshotFile_ = std::move(file);
    // Drops an older result, so that taken can only become true through this request.
    screenshot_ = {};
}

WindowSession::ScreenshotResult WindowSession::takeScreenshotResult() {
    return std::exchange(screenshot_, {});
}
