// Keyboard and pointer state for the frame loop. Tests and scripts (and the window, when there is
// one) all feed it the same way, through queued presses, holds and releases that take effect when a frame begins.
#pragma once
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>

// Key names are lower-case words: "a".."z", "0".."9", "up", "down", "left", "right", "escape",
// "space", "return", "tab", "shift", "ctrl", "backspace", "f1".."f12". Every function taking a name
// also accepts its aliases and any letter case.
//
// Queued changes apply one per key per frame, in the order given, so a press always shows as a
// frame with the key down and a later frame with it up, however quickly the calls came.
// Used from the game thread only.
class Input {
public:
    // The canonical name for a key name or alias ("Esc" -> "escape", "enter" -> "return"), or
    // nothing if no key has that name.
    static std::optional<std::string> canonicalKeyName(std::string_view name);

    // Called by the frame loop first thing every frame: queued changes become this frame's state.
    static void beginFrame();
    // Forgets every key, the pointer and everything queued, the gamepads and the actions' state.
    static void reset();

    // Went down this frame / is down this frame / went up this frame. An unknown name reads as
    // never down (and is reported once).
    static bool keyDown(std::string_view name);
    static bool key(std::string_view name);
    static bool keyUp(std::string_view name);

    // A tap: down from the next frame, up the frame after, unless a hold keeps it down.
    static void press(std::string_view name);
    // Down from the next frame until released.
    static void hold(std::string_view name);
    static void release(std::string_view name);

    // In window pixels, origin top left, y down.
    static glm::vec2 pointerPosition();
    static bool pointerDown();
    static bool pointerHeld();
    static bool pointerUp();

    // A click: the pointer moves to (x, y) and goes down from the next frame, up the frame after.
    static void clickAt(float x, float y);
    // Moves the pointer and sets whether its button is held, from the next frame.
    static void setPointer(float x, float y, bool held);
};
