/*
 * Drives Input with injected events and checks what its queries answer frame by frame. Presses,
 * holds, releases and pointer events only queue up; beginFrame applies them, and the queries then
 * read a state that stands still until the next beginFrame. The timeline tests are tables: for
 * each frame they inject, begin the frame, then compare a three-letter summary of the state. The
 * rest covers key names and their aliases, the report for unknown names, and reset.
 */
#include "platform/Input.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Input is reached through static calls, so its state outlives a test. Resetting before and after
// keeps a key left down in one test from showing up in the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

// A frame's state of one button as three letters: went Down, Held, went Up ("DH-", "--U", "---").
std::string keyState(const char* name) {
    // The three queries are asked separately, so a mismatch between them shows: a key that went
    // down without being held would give "D--" and fail against "DH-".
    std::string s = "---";
    if (Input::keyDown(name)) s[0] = 'D';
    if (Input::key(name)) s[1] = 'H';
    if (Input::keyUp(name)) s[2] = 'U';
    return s;
}

// Uses the same letters as keyState, so the pointer tables read like the key tables.
std::string pointerState() {
    std::string s = "---";
    if (Input::pointerDown()) s[0] = 'D';
    if (Input::pointerHeld()) s[1] = 'H';
    if (Input::pointerUp()) s[2] = 'U';
    return s;
}

// Press goes down and comes up by itself on the next frame; Hold stays down until a Release.
enum class Act { Press, Hold, Release };

TEST_F(InputTest, KeyTimeline) {
    struct Frame {
        std::vector<Act> before; // injected before this frame begins
        const char* state;
    };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    };
    using enum Act;
    // An edge needs a frame of its own, so queued presses are spread out, not merged. Two presses
    // before frame 0 give down in frame 0, up in frame 1, down again in frame 2 and up in frame 3.
    // A press that arrives while the key is held is swallowed, and does not bring the key up
    // either.
    const Case cases[] = {
        {"a press lasts one frame", {{{Press}, "DH-"}, {{}, "--U"}, {{}, "---"}}},
        {"a hold lasts until released",
         {{{Hold}, "DH-"}, {{}, "-H-"}, {{}, "-H-"}, {{Release}, "--U"}, {{}, "---"}}},
        {"a press of a held key changes nothing",
         {{{Hold}, "DH-"}, {{Press}, "-H-"}, {{}, "-H-"}, {{Release}, "--U"}}},
        {"a hold after a press keeps the key down", {{{Press, Hold}, "DH-"}, {{}, "-H-"}, {{}, "-H-"}}},
        {"a hold during a press keeps the key down", {{{Press}, "DH-"}, {{Hold}, "-H-"}, {{}, "-H-"}}},
        {"two quick presses are two presses",
         {{{Press, Press}, "DH-"}, {{}, "--U"}, {{}, "DH-"}, {{}, "--U"}, {{}, "---"}}},
        {"presses on following frames are two presses",
         {{{Press}, "DH-"}, {{Press}, "--U"}, {{}, "DH-"}, {{}, "--U"}}},
        {"a hold released before the frame still shows",
         {{{Hold, Release}, "DH-"}, {{}, "--U"}, {{}, "---"}}},
        {"releasing an idle key does nothing", {{{Release}, "---"}, {{}, "---"}}},
        {"a release ends a press early", {{{Press}, "DH-"}, {{Release}, "--U"}, {{}, "---"}}},
        {"nothing queued, nothing happens", {{{}, "---"}, {{}, "---"}}},
    };
    for (const auto& c : cases) {
        // The fixture resets once per test, not per case. Some cases end with the key still held,
        // which would spoil the first frame of the next one.
        Input::reset();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // List order matters: the actions are injected one after another, so {Hold, Release}
            // is a full down and up queued before the frame starts.
            for (Act a : c.frames[f].before) {
                if (a == Press) Input::press("w");
                if (a == Hold) Input::hold("w");
                if (a == Release) Input::release("w");
            }
            Input::beginFrame();
            EXPECT_EQ(keyState("w"), c.frames[f].state) << c.what << ", frame " << f;
            // No case touches "s", so a change here means that an event reached the wrong key.
            EXPECT_EQ(keyState("s"), "---") << c.what << ", frame " << f << ": another key moved";
        }
    }
}

TEST_F(InputTest, QueriesReadTheSameStateAllFrame) {
    Input::press("space");
    EXPECT_EQ(keyState("space"), "---") << "nothing changes before the frame begins";
    Input::beginFrame();
    // Asking must not use up the edge: keyDown stays true however often it is read within the
    // frame.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(keyState("space"), "DH-");
}

TEST_F(InputTest, KeyNames) {
    struct Case {
        const char* given;
        const char* canonical; // null: no such key
    };
    // Case is ignored, left and right modifiers fold into one name, and function keys run from f1
    // to f12. Blanks are not trimmed, so " w" and "escape " are no keys.
    const Case cases[] = {
        {"w", "w"},
        {"W", "w"},
        {"7", "7"},
        {"escape", "escape"},
        {"Esc", "escape"},
        {"enter", "return"},
        {"Return", "return"},
        {"space", "space"},
        {"up", "up"},
        {"Left", "left"},
        {"left shift", "shift"},
        {"Right Ctrl", "ctrl"},
        {"control", "ctrl"},
        {"tab", "tab"},
        {"backspace", "backspace"},
        {"f1", "f1"},
        {"F12", "f12"},
        {"f0", nullptr},
        {"f13", nullptr},
        {"", nullptr},
        {"ab", nullptr},
        {" w", nullptr},
        {"escape ", nullptr},
        {"a very long name that is no key", nullptr},
    };
    for (const auto& c : cases) {
        // The expected name is wrapped in an optional, so a missing result fails the comparison
        // instead of being dereferenced.
        const auto got = Input::canonicalKeyName(c.given);
        if (c.canonical)
            EXPECT_EQ(got, std::optional<std::string>(c.canonical)) << '"' << c.given << '"';
        else
            EXPECT_EQ(got, std::nullopt) << '"' << c.given << '"';
    }
}

// Events and queries must go through the same name lookup: a key held as "ENTER" is released as
// "return" and seen going up as "Enter".
TEST_F(InputTest, AliasesReachTheSameKey) {
    Input::press("Esc");
    Input::hold("ENTER");
    Input::beginFrame();
    EXPECT_TRUE(Input::keyDown("escape"));
    EXPECT_TRUE(Input::key("esc"));
    EXPECT_TRUE(Input::key("return"));
    Input::release("return");
    Input::beginFrame();
    EXPECT_TRUE(Input::keyUp("Enter"));
}

TEST_F(InputTest, UnknownKeysAreReportedAndNeverDown) {
    Log::clear();
    Input::press("jump");
    EXPECT_TRUE(Log::contains("Input: there is no key called \"jump\""));
    Input::beginFrame();
    EXPECT_FALSE(Input::keyDown("jump"));
    EXPECT_FALSE(Input::key("jump"));
    // A query asked every frame is reported once, not every frame.
    Log::clear();
    // "jump" was already reported by the press above. A fresh misspelling makes the count cover
    // queries alone.
    for (int i = 0; i < 5; ++i)
        Input::key("jmup");
    EXPECT_EQ(Log::count("Input: there is no key called \"jmup\""), 1u);
}

TEST_F(InputTest, PointerTimeline) {
    struct Frame {
        // Press and Release are setPointer calls with the button down or up, and Click is clickAt.
        // None injects nothing, so its x and y are unused.
        enum { None, Click, Press, Release } act;
        float x, y;
        const char* state;
        // Where the pointer must be after the frame; it stays at the last place given when nothing
        // new arrives.
        float atX, atY;
    };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    };
    // In the drag, the second Press finds the button already down, so it only moves the pointer:
    // "-H-" at 50. The Release then moves to 60 and lifts the button in the same frame.
    const Case cases[] = {
        {"a click is down one frame and up where it was aimed",
         {{Frame::Click, 10, 20, "DH-", 10, 20},
          {Frame::None, 0, 0, "--U", 10, 20},
          {Frame::None, 0, 0, "---", 10, 20}}},
        {"a drag holds while moving",
         {{Frame::Press, 5, 5, "DH-", 5, 5},
          {Frame::Press, 50, 5, "-H-", 50, 5},
          {Frame::Release, 60, 5, "--U", 60, 5},
          {Frame::None, 0, 0, "---", 60, 5}}},
        {"a move without the button is only a move",
         {{Frame::Release, 30, 40, "---", 30, 40}, {Frame::None, 0, 0, "---", 30, 40}}},
        {"a click while held changes nothing but the place",
         {{Frame::Press, 1, 1, "DH-", 1, 1},
          {Frame::Click, 2, 2, "-H-", 2, 2},
          {Frame::None, 0, 0, "-H-", 2, 2}}},
    };
    for (const auto& c : cases) {
        Input::reset();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const Frame& fr = c.frames[f];
            if (fr.act == Frame::Click) Input::clickAt(fr.x, fr.y);
            if (fr.act == Frame::Press) Input::setPointer(fr.x, fr.y, true);
            if (fr.act == Frame::Release) Input::setPointer(fr.x, fr.y, false);
            Input::beginFrame();
            EXPECT_EQ(pointerState(), fr.state) << c.what << ", frame " << f;
            EXPECT_EQ(Input::pointerPosition(), glm::vec2(fr.atX, fr.atY)) << c.what << ", frame " << f;
        }
    }
}

TEST_F(InputTest, QuickClicksEachLandWhereAimed) {
    // Both clicks are queued before any frame. The second one's position must wait with it: x is
    // still 1 while the first click goes up, and becomes 2 only when the second goes down.
    Input::clickAt(1, 1);
    Input::clickAt(2, 2);
    const struct {
        const char* state;
        float x;
    } frames[] = {{"DH-", 1}, {"--U", 1}, {"DH-", 2}, {"--U", 2}, {"---", 2}};
    for (const auto& f : frames) {
        Input::beginFrame();
        EXPECT_EQ(pointerState(), f.state);
        EXPECT_EQ(Input::pointerPosition().x, f.x);
    }
}

TEST_F(InputTest, ResetForgetsStateAndQueue) {
    Input::hold("a");
    Input::setPointer(3, 4, true);
    // Splits the events in two: "a" and the held pointer are now live state, while "b" and the
    // click that follow are still in the queue when reset runs.
    Input::beginFrame();
    Input::press("b");
    Input::clickAt(9, 9);
    Input::reset();
    // Without this frame a surviving queue would go unnoticed, since queued events show only once
    // a frame begins. "a" must read "---" and not "--U": forgetting a key is not releasing it.
    Input::beginFrame();
    EXPECT_EQ(keyState("a"), "---");
    EXPECT_EQ(keyState("b"), "---");
    EXPECT_EQ(pointerState(), "---");
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(0, 0));
}

} // namespace
