// What the window front end runs around the game's frame, for the pieces that need the window:
// the UI painter and its immediate-mode GUI, the keyboard and pointer translation, gamepads. Each
// piece registers a layer type once; the window makes one of each after its GL context is up and
// removes them before the context goes. Headless runs never make any.
//
// Per window frame: every SDL event goes to the layers in order until one takes it; then
// beginFrame on each layer; the runtime's frame; the world is drawn; draw on each layer (UI and
// Dear ImGui here); the picture is presented.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
class Runtime;

// Takes SDL events. Returns true when the event is used up, so later sinks do not see it (a key
// typed into an ImGui text box is not also a steering key).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual bool handleEvent(const SDL_Event& event) = 0;
};

// What a layer is handed when the window opens.
struct WindowContext {
    SDL_Window* window = nullptr;
    void* glContext = nullptr; // SDL_GLContext
    Runtime* runtime = nullptr;
    const char* glslVersion = "#version 330 core";
};

class WindowLayer : public EventSink {
public:
    // Called once, with the GL context current, before the first frame.
    explicit WindowLayer(const WindowContext&) {}
    bool handleEvent(const SDL_Event&) override { return false; }
    // Before the runtime's frame (an ImGui NewFrame goes here, so onGui can draw).
    virtual void beginFrame() {}
    // After the world has been drawn into the window's framebuffer, before it is presented.
    virtual void draw() {}
    // The window's drawable size changed (pixels).
    virtual void resized(int /*width*/, int /*height*/) {}
};

// The registered layer types. Lower order handles events and draws first.
class WindowLayers {
public:
    using Factory = std::function<std::unique_ptr<WindowLayer>(const WindowContext&)>;
    struct Entry {
        std::string name;
        int order = 0;
        Factory make;
    };

    static void add(std::string name, int order, Factory make);
    // In order; ties keep the order of registration.
    static std::vector<Entry> entries();
};

// In a layer's .cpp: REGISTER_WINDOW_LAYER(UiPainterLayer, 100); the type has a constructor
// taking const WindowContext&.
#define REGISTER_WINDOW_LAYER(T, ORDER)                                                                  \
    namespace {                                                                                          \
    const bool registeredWindowLayer_##T = [] {                                                          \
        WindowLayers::add(#T, ORDER, [](const WindowContext& c) { return std::make_unique<T>(c); });     \
        return true;                                                                                     \
    }();                                                                                                 \
    }
