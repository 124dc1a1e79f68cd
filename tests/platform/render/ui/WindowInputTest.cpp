// The window's mouse, touch and keyboard reach the game through the same Input path as a script:
// a click in the window and a scripted click give the same frames of pointer state and tap the
// same button; keys keep their Input names; what the GUI takes stays away from the game, and
// nothing is left held.
#include "platform/render/ui/WindowInput.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds SDL events by hand, feeds them to WindowInput::handle and reads the outcome from Input,
// which a scripted click also drives. Events sent between frames show up only after
// Input::beginFrame, so each check comes after a frame has begun. Input is static state shared by
// both ways in, so a test that compares them resets it between the two halves. The capture
// argument says what the GUI claims for itself, and the size arguments turn touch fractions into
// pixels.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    return e;
}

SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not as pixels, unlike the
// mouse events above.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is filled in, so the tests depend on the key's place on the keyboard and not
// on the layout's symbol.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct PointerFrame {
    glm::vec2 at;
    bool down, held, up;
    bool operator==(const PointerFrame&) const = default;
};

// Moves the shared Input on by n frames. The first entry is the frame right after the events sent
// so far, so the events must be sent before the call.
std::vector<PointerFrame> pointerFrames(int n) {
    std::vector<PointerFrame> out;
    for (int i = 0; i < n; ++i) {
        Input::beginFrame();
        out.push_back({Input::pointerPosition(), Input::pointerDown(), Input::pointerHeld(), Input::pointerUp()});
    }
    return out;
}

class WindowInputTest : public UiFixture {
protected:
    WindowInput input;
    // No capture flags are set, so the game gets the events.
    const WindowInput::Capture free{};
    // Drops the result of handle. Tests that check whether an event was taken, or that need
    // another size or scale, call handle themselves.
    void send(const SDL_Event& e, WindowInput::Capture capture = {}) { input.handle(e, capture, 1280, 720); }
};

TEST_F(WindowInputTest, AWindowClickGivesTheSameFramesAsAScriptedClick) {
    Input::clickAt(300, 200);
    std::vector<PointerFrame> scripted = pointerFrames(4);
    // Without the reset the scripted run's pointer state would carry over into the window's run.
    Input::reset();
    // A player's click: the button goes down and up between two frames.
    send(mouseMove(300, 200));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 200));
    send(mouseButton(SDL_MOUSEBUTTONUP, 300, 200));
    EXPECT_EQ(pointerFrames(4), scripted);
}

TEST_F(WindowInputTest, AClickInTheWindowTapsTheButtonAScriptedClickTaps) {
    loadJson(R"({"objects": [
      {"name": "Notes", "components": [{"type": "UiNotes"}]},
      {"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [
          {"type": "UiRect", "fields": {"anchoredPosition": [-200, 0], "sizeDelta": [200, 80]}},
          {"type": "ImageView"},
          {"type": "ButtonView", "fields": {"onClick": [{"target": "Notes:UiNotes", "op": "Note", "arg": "go"}]}}]},
        {"name": "Cover", "components": [
          {"type": "UiRect", "fields": {"anchoredPosition": [200, 0], "sizeDelta": [200, 80]}},
          {"type": "ImageView"}]}]}]})");
    frames(1);
    struct Case {
        glm::vec2 at;
        std::vector<std::string> notes;
    };
    // The expected hits assume a 1280 by 720 layout with its centre at (640, 360). Go lies 200
    // left of it and is 200 by 80, so it covers x 340 to 540 and y 320 to 400, and (440, 360) is
    // its middle. (840, 360) is the middle of Cover, which has no button, and (640, 100) is
    // outside both.
    for (const Case& c : {Case{{440, 360}, {"go"}}, Case{{840, 360}, {}}, Case{{640, 100}, {}}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        UiNotes::notes.clear();
        Input::clickAt(c.at.x, c.at.y);
        frames(3);
        std::vector<std::string> scripted = UiNotes::notes;
        UiNotes::notes.clear();
        send(mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.at.x), static_cast<int>(c.at.y)));
        send(mouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(c.at.x), static_cast<int>(c.at.y)));
        frames(3);
        EXPECT_EQ(UiNotes::notes, scripted);
        // Comparing with the scripted notes alone would also pass if neither click reached the
        // button, so the notes are checked against the expected list too.
        EXPECT_EQ(UiNotes::notes, c.notes);
    }
}

TEST_F(WindowInputTest, ATouchIsAClickAtItsPlaceInTheWindow) {
    // On the 1280 by 720 window this is 0.25 * 1280 = 320 and 0.5 * 720 = 360, the place of the
    // scripted click below.
    send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)); // a second finger does not move the pointer
    // The second finger's release must not lift the pointer either, as the first finger is still
    // down.
    send(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    send(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    std::vector<PointerFrame> touched = pointerFrames(3);
    Input::reset();
    Input::clickAt(320, 360);
    EXPECT_EQ(touched, pointerFrames(3));
}

TEST_F(WindowInputTest, TouchesArriveOnceThoughSdlAlsoReportsThemAsMouse) {
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL marks the mouse events it makes from touches with this device id. Taking both would
    // count one touch twice, so handle refuses the mouse copy and takes the finger event.
    down.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.handle(down, free, 1280, 720));
    EXPECT_TRUE(input.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), free, 1280, 720));
    Input::beginFrame();
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(640, 360));
}

TEST_F(WindowInputTest, KeysKeepTheirInputNames) {
    struct Case {
        SDL_Scancode code;
        // Empty for a key that has no Input name. The keypad's 8 and Enter are such keys, while
        // the 7 of the main row and Return have names.
        std::optional<std::string> name;
    };
    for (const Case& c : {Case{SDL_SCANCODE_W, "w"}, Case{SDL_SCANCODE_A, "a"}, Case{SDL_SCANCODE_S, "s"},
                          Case{SDL_SCANCODE_D, "d"}, Case{SDL_SCANCODE_UP, "up"}, Case{SDL_SCANCODE_DOWN, "down"},
                          Case{SDL_SCANCODE_LEFT, "left"}, Case{SDL_SCANCODE_RIGHT, "right"},
                          Case{SDL_SCANCODE_C, "c"}, Case{SDL_SCANCODE_ESCAPE, "escape"},
                          Case{SDL_SCANCODE_SPACE, "space"}, Case{SDL_SCANCODE_RETURN, "return"},
                          Case{SDL_SCANCODE_LSHIFT, "shift"}, Case{SDL_SCANCODE_RCTRL, "ctrl"},
                          Case{SDL_SCANCODE_F5, "f5"}, Case{SDL_SCANCODE_7, "7"},
                          Case{SDL_SCANCODE_KP_8, std::nullopt}, Case{SDL_SCANCODE_KP_ENTER, std::nullopt},
                          Case{SDL_SCANCODE_CAPSLOCK, std::nullopt}})
        EXPECT_EQ(WindowInput::keyName(c.code), c.name) << SDL_GetScancodeName(c.code);
}

// keyDown is true only in the frame that follows the press, while key stays true until the
// release. If the repeat counted as a new press, keyDown would be true again in the first turn of
// the loop.
TEST_F(WindowInputTest, AKeyIsHeldFromItsPressToItsRelease) {
    send(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Input::beginFrame();
    EXPECT_TRUE(Input::keyDown("w"));
    send(key(SDL_KEYDOWN, SDL_SCANCODE_W, true)); // the system's key repeat changes nothing
    for (int i = 0; i < 3; ++i) {
        Input::beginFrame();
        EXPECT_TRUE(Input::key("w"));
        EXPECT_FALSE(Input::keyDown("w"));
    }
    send(key(SDL_KEYUP, SDL_SCANCODE_W));
    Input::beginFrame();
    EXPECT_TRUE(Input::keyUp("w"));
    EXPECT_FALSE(Input::key("w"));
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
}

TEST_F(WindowInputTest, WhatTheGuiTakesStaysAwayFromTheGameAndNothingStaysHeld) {
    // Both flags are set, so the GUI claims the mouse and the keyboard alike.
    const WindowInput::Capture gui{true, true};
    send(key(SDL_KEYDOWN, SDL_SCANCODE_UP), gui);
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50), gui);
    Input::beginFrame();
    EXPECT_FALSE(Input::key("up"));
    EXPECT_FALSE(Input::pointerHeld());

    // Pressed while the game had them, released while the GUI wants them: still released.
    send(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
    Input::beginFrame();
    ASSERT_TRUE(Input::key("up"));
    ASSERT_TRUE(Input::pointerHeld());
    // Capture holds back presses but not the release of something the game already holds;
    // otherwise the key and the pointer would stay held for as long as the GUI kept the input.
    send(key(SDL_KEYUP, SDL_SCANCODE_UP), gui);
    send(mouseButton(SDL_MOUSEBUTTONUP, 50, 50), gui);
    Input::beginFrame();
    EXPECT_FALSE(Input::key("up"));
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(WindowInputTest, LosingTheWindowsFocusLetsGoOfEverything) {
    send(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    send(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
    Input::beginFrame();
    ASSERT_TRUE(Input::key("up") && Input::key("left") && Input::pointerHeld());
    // One event has to release both keys and the pointer, because the releases may go to another
    // window once the focus is gone.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(lost);
    Input::beginFrame();
    EXPECT_FALSE(Input::key("up"));
    EXPECT_FALSE(Input::key("left"));
    EXPECT_FALSE(Input::pointerHeld());
    // The key's own release, arriving later, is no second release.
    EXPECT_FALSE(input.handle(key(SDL_KEYUP, SDL_SCANCODE_UP), free, 1280, 720));
}

TEST_F(WindowInputTest, OnAHighDensityDisplayThePointerIsInTheLayoutsPixels) {
    // The last argument scales mouse positions from window units to pixels: (100, 50) times 2
    // gives (200, 100).
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), free, 2560, 1440, 2.0f);
    Input::beginFrame();
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(200, 100));
}

} // namespace
