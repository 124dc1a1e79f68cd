/*
 * Checks how a ButtonView reacts to direct clicks, pointer taps and its Click operation. Each test
 * loads the same JSON scene, whose buttons are bound to the UiNotes recorder, so the static list
 * UiNotes::notes shows which listeners ran and in what order. Pointer tests set the state of Input
 * and then run frames, because a tap is made of a press and a release seen in different frames.
 * The list outlives a click, so tests clear it before an action whose notes they want to see
 * alone.
 */
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using Notes = std::vector<std::string>;

// Two buttons side by side, the left one with a label child, and a shade that can cover the right one.
const char* kButtons = R"({"objects": [
  {"name": "Notes", "components": [{"type": "UiNotes"}]},
  {"name": "C", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [
      {"type": "UiRect", "fields": {"anchoredPosition": [-200, 0], "sizeDelta": [200, 80]}},
      {"type": "ImageView"},
      {"type": "ButtonView", "fields": {"onClick": [
        {"target": "Notes:UiNotes", "op": "Note", "arg": "left 1"},
        {"target": "Notes:UiNotes", "op": "Note", "arg": "left 2"}]}}],
     "children": [{"name": "Text", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Label", "fields": {"text": "Go"}}]},
       {"name": "Inner", "components": [
        {"type": "UiRect", "fields": {"anchoredPosition": [60, 0], "sizeDelta": [40, 40]}},
        {"type": "ButtonView", "fields": {"interactable": false,
          "onClick": [{"target": "Notes:UiNotes", "op": "Note", "arg": "inner"}]}}]}]},
    {"name": "Right", "components": [
      {"type": "UiRect", "fields": {"anchoredPosition": [200, 0], "sizeDelta": [200, 80]}},
      {"type": "ImageView"},
      {"type": "ButtonView", "fields": {"onClick": [{"target": "Notes:UiNotes", "op": "Note", "arg": "right"}]}}]},
    {"name": "Shade", "active": false, "components": [
      {"type": "UiRect", "fields": {"anchoredPosition": [200, 0], "sizeDelta": [300, 300]}},
      {"type": "ImageView"}]}
  ]}]})";

class ButtonViewTest : public UiFixture {
protected:
    // The scene is loaded and run for one frame, so tests start with buttons that have already
    // been through an update.
    void SetUp() override {
        UiFixture::SetUp();
        loadJson(kButtons);
        frames(1);
    }
    // Points on the 1280x720 default screen, whose centre is (640, 360). The left button is
    // centred at 640 - 200 = 440 and spans x 340 to 540; the inner one sits 60 to the right of
    // that, at 500, so a tap there lies inside both.
    const glm::vec2 left{440, 360}, right{840, 360}, inner{500, 360}, nowhere{640, 100};
};

TEST_F(ButtonViewTest, ListenersRunSceneBindingsFirstThenCodeInOrder) {
    ButtonView& b = component<ButtonView>("C/Left");
    b.addListener([] { UiNotes::notes.push_back("code 1"); });
    ButtonView::ListenerId second = b.addListener([] { UiNotes::notes.push_back("code 2"); });
    b.addListener([] { UiNotes::notes.push_back("code 3"); });
    EXPECT_TRUE(b.click());
    EXPECT_EQ(UiNotes::notes, (Notes{"left 1", "left 2", "code 1", "code 2", "code 3"}));

    UiNotes::notes.clear();
    b.removeListener(second);
    b.click();
    EXPECT_EQ(UiNotes::notes, (Notes{"left 1", "left 2", "code 1", "code 3"}));

    UiNotes::notes.clear();
    // Only listeners added in code are dropped; the bindings that came with the scene stay.
    b.removeAllListeners();
    b.click();
    EXPECT_EQ(UiNotes::notes, (Notes{"left 1", "left 2"}));
}

TEST_F(ButtonViewTest, OnlyAButtonThatAcceptsClicksReacts) {
    ButtonView& b = component<ButtonView>("C/Right");
    struct Case {
        const char* what;
        std::function<void()> make;
        bool reacts;
    };
    const Case cases[] = {
        {"as loaded", [] {}, true},
        {"not interactable", [&] { b.interactable = false; }, false},
        {"disabled", [&] { b.setEnabled(false); }, false},
        {"its object inactive", [&] { b.object().setActive(false); }, false},
        {"its parent inactive", [&] { obj("C").setActive(false); }, false},
    };
    for (const Case& c : cases) {
        // Each case switches one thing off and leaves it off, so all four are put back before the
        // next one. The parent counts too: an active button below an inactive parent does not
        // react.
        b.interactable = true;
        b.setEnabled(true);
        b.object().setActive(true);
        obj("C").setActive(true);
        c.make();
        UiNotes::notes.clear();
        // The return value says whether the button reacted, and it has to agree with what was
        // noted.
        EXPECT_EQ(b.click(), c.reacts) << c.what;
        EXPECT_EQ(UiNotes::notes, c.reacts ? Notes{"right"} : Notes{}) << c.what;
    }
    // Code that fires the event itself is not stopped by the flag.
    b.interactable = false;
    UiNotes::notes.clear();
    b.invokeListeners();
    EXPECT_EQ(UiNotes::notes, Notes{"right"});
}

TEST_F(ButtonViewTest, AListenerThatHidesOrRemovesTheButtonDoesNotBreakTheTap) {
    ButtonView& b = component<ButtonView>("C/Right");
    // Hiding the button does not cut the round short: the listener added after this one still
    // runs.
    b.addListener([&] {
        UiNotes::notes.push_back("hide");
        b.object().setActive(false);
    });
    b.addListener([] { UiNotes::notes.push_back("after hide"); });
    b.click();
    EXPECT_EQ(UiNotes::notes, (Notes{"right", "hide", "after hide"}));

    ButtonView& l = component<ButtonView>("C/Left");
    // Destroying the object in mid-round does end it, so the next listener must not run. The
    // reference l is dead once click() returns, which is why the last check looks the path up
    // instead of asking the button.
    l.addListener([&] { rt_->destroyNow(l.objectRef()); });
    l.addListener([] { UiNotes::notes.push_back("never"); });
    UiNotes::notes.clear();
    l.click();
    EXPECT_EQ(UiNotes::notes, (Notes{"left 1", "left 2"}));
    EXPECT_FALSE(rt_->findPath("C/Left"));
}

TEST_F(ButtonViewTest, PointerTapsReachTheButtonUnderThePointer) {
    struct Case {
        const char* what;
        std::function<void()> before;
        glm::vec2 at;
        Notes notes;
    };
    // The inner button lies on top of the left one and is not interactable, yet it still takes the
    // tap: neither its own note nor the left button's notes appear.
    const Case cases[] = {
        {"a tap on a button", [] {}, right, {"right"}},
        {"a tap on a button's label goes to the button", [] {}, left, {"left 1", "left 2"}},
        {"a tap on nothing", [] {}, nowhere, {}},
        {"a covered button does not react", [&] { obj("C/Shade").setActive(true); }, right, {}},
        {"a button that is not interactable swallows the tap", [] {}, inner, {}},
        {"a button of a disabled canvas does not react",
         [&] { obj("C").get<Canvas>()->setEnabled(false); },
         right,
         {}},
    };
    for (const Case& c : cases) {
        // Undoes what the shade and canvas cases change, so each row starts from the loaded state.
        obj("C/Shade").setActive(false);
        obj("C").get<Canvas>()->setEnabled(true);
        c.before();
        UiNotes::notes.clear();
        // The click takes two frames: the first sees the press, which must not fire anything, and
        // the second sees the release, which does.
        Input::clickAt(c.at.x, c.at.y);
        frames(1);
        EXPECT_EQ(UiNotes::notes, Notes{}) << c.what << ": reacted on the press already";
        frames(1);
        EXPECT_EQ(UiNotes::notes, c.notes) << c.what;
    }
}

TEST_F(ButtonViewTest, ReleasingElsewhereCancelsTheTap) {
    Input::setPointer(right.x, right.y, true);
    frames(2);
    Input::setPointer(nowhere.x, nowhere.y, false);
    frames(2);
    EXPECT_EQ(UiNotes::notes, Notes{});

    // Pressed on one button and released on another: neither reacts.
    Input::setPointer(left.x, left.y, true);
    frames(1);
    Input::setPointer(right.x, right.y, false);
    frames(2);
    EXPECT_EQ(UiNotes::notes, Notes{});

    // A button that becomes covered while held does not react either.
    Input::setPointer(right.x, right.y, true);
    frames(1);
    // The press landed on the visible button, but by the time of the release the shade is the
    // topmost element at that point.
    obj("C/Shade").setActive(true);
    Input::setPointer(right.x, right.y, false);
    frames(2);
    EXPECT_EQ(UiNotes::notes, Notes{});
}

TEST_F(ButtonViewTest, ClickOperationIsBoundLikeAnyOther) {
    // Buttons can press other buttons from the scene, and scripts call Click by name.
    const OperationInfo* click = componentTypeOf<ButtonView>()->operation("Click");
    ASSERT_NE(click, nullptr);
    ButtonView& b = component<ButtonView>("C/Right");
    EXPECT_TRUE(click->call(b, {}).toBool());
    // The flag holds for the operation as well, so the second call returns false and the single
    // note below comes from the first.
    b.interactable = false;
    EXPECT_FALSE(click->call(b, {}).toBool());
    EXPECT_EQ(UiNotes::notes, Notes{"right"});
}

} // namespace
