/*
 * Opens the SDL window and its OpenGL context, and undoes both on destruction. The steps in open
 * depend on each other: a reachable display, then the context attributes, then the window, the
 * context, a check of the version received and last the swap interval. Each failing step sets the
 * failure kind and a message and returns null, and the half-built object cleans up after itself.
 */
#include "app/window/GameWindow.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>

namespace {
constexpr int kGlMajor = 3, kGlMinor = 3;

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool displayAvailable(std::string& why) {
    // With neither an X nor a Wayland display SDL falls back to its offscreen driver, which would
    // open a window nobody can see. A driver named explicitly (SDL_VIDEODRIVER=offscreen for a test
    // without X) is taken at its word.
    if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // The hint has to be in place before the video subsystem starts, which is when SDL chooses its
    // driver. With a Wayland display X11 stays as the second choice.
    if (!envSet("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, envSet("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Taken at once, since a later SDL call could replace the error text.
    why = SDL_GetError();
    if (const char* d = std::getenv("DISPLAY"); d && *d) why = "cannot reach the display " + std::string(d) + ": " + why;
    return false;
}
} // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, Failure& failure, std::string& message) {
    failure = Failure::None;
    std::string why;
    if (!displayAvailable(why)) {
        failure = Failure::NoDisplay;
        message = "no display to open the game's window on (" + why +
                  "); run with --headless to play without one";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // From here on each early return runs the destructor, which frees whatever exists by then. The
    // constructor is private, so make_unique cannot be used.
    std::unique_ptr<GameWindow> w(new GameWindow);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This mode covers the desktop at its current resolution instead of switching the display to
    // the requested width and height.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    const std::string asked = "an OpenGL " + std::to_string(kGlMajor) + "." + std::to_string(kGlMinor) +
                              " core context with a 24-bit depth buffer";
    if (!w->window_) {
        failure = Failure::NoContext;
        message = "could not open a " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                  " window with " + asked + " (" + SDL_GetError() + "); run with --headless to play without one";
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        failure = Failure::NoContext;
        message = "could not get " + asked + " (" + SDL_GetError() + "); run with --headless to play without one";
        return nullptr;
    }
    // Some drivers hand out an older context than asked for without failing: check what came.
    if (epoxy_gl_version() < kGlMajor * 10 + kGlMinor) {
        failure = Failure::NoContext;
        // The version comes as ten times the major number plus the minor: 3.3 is 33, and a driver
        // that gives 21 is reported as 2.1.
        const int got = epoxy_gl_version();
        message = "could not get " + asked + " (the driver gave OpenGL " + std::to_string(got / 10) + "." +
                  std::to_string(got % 10) + "); run with --headless to play without one";
        return nullptr;
    }
    // The swap interval set below applies to the current context, so this one has to be current
    // first.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync first (a late frame tears rather than halving the rate), then plain vsync.
    if (options.vsync)
        w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    return w;
}

// The context goes before the window it was made for, and the video subsystem last. Either pointer
// may be null when open gave up halfway.
GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GameWindow::width() const {
    int w = 0, h = 0;
    // Asked of SDL on each call, so a resize or a full-screen switch shows without any size being
    // stored here.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GameWindow::toggleFullscreen() {
    const Uint32 mode = fullscreen_ ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The flag flips only when SDL made the switch; after a refusal it still tells the real state,
    // and the next call tries the same switch again.
    if (SDL_SetWindowFullscreen(window_, mode) == 0) fullscreen_ = !fullscreen_;
}

// Drawing goes to the back buffer and becomes visible only here. With vsync on, this call may wait
// for the display.
void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
}
