/*
 * Translates SDL events into Input calls and remembers what it has passed on: the keys held,
 * whether the pointer is down and which finger owns it. Presses are checked against the GUI's
 * capture flags, while releases are checked against that memory, so a release matches a press the
 * game really saw.
 */
#include "platform/render/ui/WindowInput.h"

#include "platform/Input.h"

std::optional<std::string> WindowInput::keyName(SDL_Scancode scancode) {
    // Names the runtime would misread as another key; the keypad keeps out of the driving keys.
    if (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) return std::nullopt;
    // SDL returns an empty string for a scan code without a name.
    const char* name = SDL_GetScancodeName(scancode);
    if (!name || !*name) return std::nullopt;
    return Input::canonicalKeyName(name);
}

// Lifts the pointer where it last was, since losing focus brings no position. Forgetting the
// finger means its later moves and lift are ignored until a new touch begins.
void WindowInput::releaseAll() {
    for (const std::string& k : heldKeys_)
        Input::release(k);
    heldKeys_.clear();
    if (pointerHeld_) {
        Input::setPointer(Input::pointerPosition().x, Input::pointerPosition().y, false);
        pointerHeld_ = false;
    }
    finger_.reset();
}

bool WindowInput::handle(const SDL_Event& e, Capture capture, int width, int height, float pixelsPerPoint) {
    const float w = static_cast<float>(width), h = static_cast<float>(height), k = pixelsPerPoint;
    switch (e.type) {
    case SDL_KEYDOWN: {
        if (e.key.repeat) return false; // held keys stay held in Input; repeats would re-press them
        auto name = keyName(e.key.keysym.scancode);
        // Capture is tested on the press alone, so a key held before the GUI took the keyboard can
        // still be released.
        if (!name || capture.keyboard) return false;
        heldKeys_.insert(*name);
        Input::hold(*name);
        return true;
    }
    case SDL_KEYUP: {
        auto name = keyName(e.key.keysym.scancode);
        // erase returns 0 for a key whose press was not passed on, and its release is dropped too.
        if (!name || !heldKeys_.erase(*name)) return false;
        Input::release(*name);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false; // the finger events carry touches
        // Carries the current held state, so moving during a drag doesn't lift the pointer. At 2
        // pixels per point, 400 becomes 800.
        Input::setPointer(e.motion.x * k, e.motion.y * k, pointerHeld_);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        if (capture.mouse || finger_) return false;
        pointerHeld_ = true;
        Input::setPointer(e.button.x * k, e.button.y * k, true);
        return true;
    case SDL_MOUSEBUTTONUP:
        // pointerHeld_ is also set by a finger, so finger_ is checked to keep a mouse release from
        // ending a touch.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerHeld_ || finger_)
            return false;
        pointerHeld_ = false;
        Input::setPointer(e.button.x * k, e.button.y * k, false);
        return true;
    case SDL_FINGERDOWN:
        // A second finger, or a touch while the mouse button is down, is turned away.
        if (finger_ || pointerHeld_ || capture.mouse) return false;
        finger_ = e.tfinger.fingerId;
        pointerHeld_ = true;
        // Touch positions are fractions: 0.5 across a drawable of 1920 is pixel 960.
        Input::setPointer(e.tfinger.x * w, e.tfinger.y * h, true);
        return true;
    case SDL_FINGERMOTION:
        if (!finger_ || *finger_ != e.tfinger.fingerId) return false;
        Input::setPointer(e.tfinger.x * w, e.tfinger.y * h, true);
        return true;
    case SDL_FINGERUP:
        if (!finger_ || *finger_ != e.tfinger.fingerId) return false;
        // Frees the pointer for the next finger or mouse press.
        finger_.reset();
        pointerHeld_ = false;
        Input::setPointer(e.tfinger.x * w, e.tfinger.y * h, false);
        return true;
    case SDL_WINDOWEVENT:
        // Releases made while another window has the focus may not arrive here. The event still
        // returns false, as it is not game input.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
        return false;
    default:
        return false;
    }
}
