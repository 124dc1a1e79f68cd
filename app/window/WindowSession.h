// One windowed run of the game: the window's layers, the world renderer and the runtime, driven
// frame by frame. Each frame: SDL events to the window's own keys and the layers' sinks, the
// layers' beginFrame, the runtime's frame, the world, the layers' drawing, present.
#pragma once
#include "platform/window/FrameTimer.h"
#include "platform/window/WindowLayer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class GameWindow;
class Runtime;
class WorldRenderer;

class WindowSession {
public:
    // The window's GL context must be current. Creates every registered layer.
    WindowSession(GameWindow& window, Runtime& runtime);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Runs one window frame with the given game frame time. False once the player has closed the
    // window: the game has been asked to quit the way its own quit does, and no frame ran.
    bool frame(double dt);
    // The measured, clamped time since the last call, for a game that runs in real time.
    double measuredFrameTime() { return timer_.next(); }
    bool closed() const { return closed_; }

    // The next frame's picture is saved as a PNG once it is drawn, before it is shown: a frame's
    // back buffer cannot be read back after it is presented. The outcome comes from
    // takeScreenshotResult after that frame.
    void requestScreenshot(std::filesystem::path file);
    struct ScreenshotResult {
        bool taken = false; // a request was carried out (well or not)
        bool ok = false;
        std::string error;
    };
    ScreenshotResult takeScreenshotResult();

    WorldRenderer& renderer() { return *renderer_; }
    GameWindow& window() { return window_; }

private:
    void pollEvents();
    void resized();

    GameWindow& window_;
    Runtime& runtime_;
    std::unique_ptr<WorldRenderer> renderer_;
    std::vector<std::unique_ptr<WindowLayer>> layers_;
    FrameTimer timer_;
    bool closed_ = false;
    std::filesystem::path screenshotFile_;
    ScreenshotResult screenshot_;
    int width_ = 0, height_ = 0;
};
