#include "tests/platform/ui/UiTestSupport.h"

#include "platform/ui/HeadlessGui.h"

namespace {

// Draws what it is told to in every GUI pass and counts the presses that reached it.
class GuiDrawer : public Component {
public:
    static inline std::vector<std::string> buttons;
    static inline std::vector<std::string> pressed;
    static inline int width = 0, height = 0;

protected:
    void onGui() override {
        ImmediateGui& gui = ImmediateGui::current();
        width = gui.screenWidth();
        height = gui.screenHeight();
        gui.label({0, 0, 100, 20}, "title");
        // The buttons share one rectangle, since presses are matched by text and position plays no
        // part.
        for (const std::string& b : buttons)
            if (gui.button({0, 30, 100, 20}, b)) pressed.push_back(b);
    }
};
REGISTER_COMPONENT(GuiDrawer);

class HeadlessGuiTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The text Next appears twice on purpose, so tests can tell the first match from the
        // second.
        GuiDrawer::buttons = {"Next", "Select", "Next"};
        GuiDrawer::pressed.clear();
        rt_->createObject("Drawer")->add<GuiDrawer>();
        gui_ = dynamic_cast<HeadlessGui*>(&ui_->gui());
        ASSERT_NE(gui_, nullptr);
        gui_->onPressFailed([this](const std::string& text, const std::string& message) {
            failures_.push_back(text + " | " + message);
        });
        frames(1);
    }
    HeadlessGui* gui_ = nullptr;
    std::vector<std::string> failures_;
};

TEST_F(HeadlessGuiTest, APressReachesTheFirstSuchButtonOfTheNextPassOnce) {
    gui_->press("Next");
    EXPECT_TRUE(gui_->pressPending());
    EXPECT_TRUE(GuiDrawer::pressed.empty());
    frames(1);
    EXPECT_EQ(GuiDrawer::pressed, std::vector<std::string>{"Next"});
    EXPECT_FALSE(gui_->pressPending());
    frames(2);
    EXPECT_EQ(GuiDrawer::pressed, std::vector<std::string>{"Next"});

    gui_->press("Next");
    gui_->press("Next"); // two presses, two buttons of that text in the pass
    gui_->press("Select");
    frames(1);
    // The leading entry is left from the first press. The others follow the order of drawing, not
    // of pressing: Next, Select, Next.
    EXPECT_EQ(GuiDrawer::pressed, (std::vector<std::string>{"Next", "Next", "Select", "Next"}));
    EXPECT_TRUE(failures_.empty());
}

TEST_F(HeadlessGuiTest, APressWithNoSuchButtonFailsLoudly) {
    gui_->press("Back");
    frames(1);
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_EQ(failures_[0],
              "Back | gui press \"Back\": no button \"Back\" was drawn in the GUI pass (buttons "
              "drawn: \"Next\", \"Select\", \"Next\")");
    // It is not carried over to later passes.
    GuiDrawer::buttons.push_back("Back");
    frames(1);
    EXPECT_TRUE(GuiDrawer::pressed.empty());

    // Without a handler of its own the failure goes to the log as an error.
    HeadlessGui plain;
    // This one is not attached to a UI system, so the test opens and closes the pass by hand and
    // nothing is drawn in between.
    plain.press("Gone");
    plain.beginPass();
    plain.endPass();
    EXPECT_TRUE(Log::contains(
        "gui press \"Gone\": no button \"Gone\" was drawn in the GUI pass (no buttons were drawn)"));
}

TEST_F(HeadlessGuiTest, WhileDisabledButtonsDrawButDoNotReact) {
    ImmediateGui::setEnabled(false);
    gui_->press("Select");
    frames(1);
    EXPECT_TRUE(GuiDrawer::pressed.empty());
    EXPECT_TRUE(failures_.empty()); // the button was there
    EXPECT_TRUE(Log::contains("gui press \"Select\": the GUI is disabled, the button did not react"));
    // One label and three buttons make four entries. The label is drawn first, so index 1 is the
    // first Next button.
    ASSERT_EQ(gui_->lastPass().size(), 4u);
    EXPECT_FALSE(gui_->lastPass()[1].enabled);

    ImmediateGui::setEnabled(true);
    // Exactly one entry follows, which shows that the press made while disabled was used up and
    // not kept.
    gui_->press("Select");
    frames(1);
    EXPECT_EQ(GuiDrawer::pressed, std::vector<std::string>{"Select"});
}

TEST_F(HeadlessGuiTest, TheGuiIsThereOnlyDuringThePass) {
    EXPECT_EQ(ImmediateGui::tryCurrent(), nullptr);
    EXPECT_THROW(ImmediateGui::current(), std::logic_error);
    Screen::setSize(800, 480);
    // The drawer reads the size inside onGui, so a pass has to run before the new size shows.
    frames(1);
    EXPECT_EQ(GuiDrawer::width, 800);
    EXPECT_EQ(GuiDrawer::height, 480);
    EXPECT_EQ(gui_->lastPass().front().text, "title");
}

} // namespace
