// The window's keyboard, mouse and touch, turned into the runtime's Input: the same queued presses,
// holds and pointer moves that scripts and the autopilot use, so a click in the window goes through
// the same hit test as a script's `click`. Keys keep their physical place (scan codes), so WASD
// drives from the same keys on any layout; a key Input has no name for is left alone.
//
// Only raw events are translated here; what a key means (throttle, camera) is the game's. Presses
// the GUI takes (Dear ImGui wants the mouse over its buttons, or the keyboard) are not passed on;
// releases always are, so nothing stays held. Losing the window's focus lets go of everything.
//
// One finger drives the pointer, as one mouse does; the first finger down owns it until it lifts.
#pragma once
#include <SDL.h>

#include <optional>
#include <set>
#include <string>

class WindowInput {
public:
    struct Capture {
        bool mouse = false;    // io.WantCaptureMouse
        bool keyboard = false; // io.WantCaptureKeyboard
    };

    // Feeds one event to Input. Touch comes as fractions of the window and becomes pixels of the
    // drawable (width by height); mouse positions come in window points and are multiplied by
    // pixelsPerPoint, so the pointer is in the same pixels the UI is laid out in. True when the
    // event was one of the window's input events and went to the game.
    bool handle(const SDL_Event& event, Capture capture, int width, int height, float pixelsPerPoint = 1.0f);

    // The Input name of a key, if Input has one ("up", "w", "escape").
    static std::optional<std::string> keyName(SDL_Scancode scancode);

private:
    void releaseAll();

    std::set<std::string> heldKeys_;
    bool pointerHeld_ = false;
    std::optional<SDL_FingerID> finger_;
};
