// The game's window: an SDL2 window with an OpenGL 3.3 core context, resizable, vsync on unless
// asked otherwise, F11 between windowed and full screen. Opening it is the first thing a windowed
// run does, so a machine without a display hears so before anything else is touched.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    std::string title = "Haulage";
};

class GameWindow {
public:
    // Why a window could not be had; the message is one line a person can act on.
    enum class Failure { None, NoDisplay, NoContext };

    // The open window, or null with failure and message set.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, Failure& failure, std::string& message);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    // The drawable size in pixels (not the window's size in screen points).
    int width() const;
    int height() const;
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen();
    // Whether swaps wait for the display: asked for and granted.
    bool vsync() const { return vsync_; }
    void present();

private:
    GameWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
};
