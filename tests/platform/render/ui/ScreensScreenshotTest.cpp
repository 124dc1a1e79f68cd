// The screens between the pages, in the window: the loading screen while a scene comes, the
// showroom, and the host stand-in's advert, which a player answers with the mouse.
#include "platform/render/ui/AdvertOverlay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/platform/render/ui/PageWindow.h"

#include <gtest/gtest.h>

using namespace pagetest;

namespace {

class ScreensScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = PageWindow::open(1280, 720, why);
        if (!window_) GTEST_SKIP() << why;
        window_->load(0);
        window_->frames(60);
    }
    void TearDown() override { window_.reset(); }
    // A tap that lands in the next frame but one, so the frame of its effect can be caught.
    void tapNoSettle(const char* path) {
        UiBox r = window_->rectOf(path);
        Input::clickAt(r.centre().x, r.centre().y);
        window_->frames(1);
    }
    int gold() { return std::stoi(window_->obj("UI/ProfileTopPanel/Gold").get<Label>()->text); }
    std::unique_ptr<PageWindow> window_;
};

TEST_F(ScreensScreenshotTest, TheLoadingScreenShowsWhileTheDriveLoads) {
    PageWindow& w = *window_;
    w.tap("UI/GarageMiddlePanel/Drive", 60);
    tapNoSettle("UI/CityMapPanel/Go");
    const Frame& shot = w.shot("loading-1280x720.png");
    ASSERT_TRUE(w.obj("UI/LoadingScreen").activeInHierarchy());
    const ImageView& cover = *w.obj("UI/LoadingScreen").get<ImageView>();
    EXPECT_PRED3(near, shot.at(glm::vec2(20, 20)), rgbOf(cover.color.r, cover.color.g, cover.color.b), 6);
    UiBox text = w.rectOf("UI/LoadingScreen/Text");
    EXPECT_GT(shot.differing(text, shot.at(glm::vec2(text.min.x + 1, text.min.y + 1))), 40) << "\"Loading\" drawn";
}

TEST_F(ScreensScreenshotTest, TheShowroom) {
    PageWindow& w = *window_;
    w.tap("UI/GarageMiddlePanel/Showroom", 2);
    ASSERT_TRUE(w.framesUntil(600, [&] { return w.runtime().activeSceneIndex() == 2; }));
    w.frames(90);
    const Frame& shot = w.shot("showroom-1280x720.png");
    for (const char* label : {"UI/ProfileTopPanel/Gold"}) {
        UiBox box = w.rectOf(label);
        EXPECT_GT(shot.differing(box, shot.at(glm::vec2(box.min.x + 1, box.min.y + 1))), 20) << label;
    }
}

TEST_F(ScreensScreenshotTest, ThePlayerAnswersTheAdvertWithTheMouse) {
    PageWindow& w = *window_;
    w.tap("UI/HomeGarage/Store", 60);
    int before = gold();
    w.tap("UI/StorePage/Advert", 20);
    // The game's own question first, in its own words.
    const char* dialog = "AdEmpty/CustomCanvas/Panel/RewardDialog";
    ASSERT_TRUE(w.obj(dialog).activeInHierarchy());
    const Frame& ask = w.shot("reward-dialog-1280x720.png");
    for (const char* label : {"Text_Dialog", "Button_Yes/Text", "Button_No/Text"}) {
        UiBox box = w.rectOf(std::string(dialog) + "/" + label);
        EXPECT_GT(ask.differing(box, ask.at(glm::vec2(box.min.x + 1, box.min.y + 1))), 40) << label;
    }
    w.tap(std::string(dialog) + "/Button_Yes", 10);
    ASSERT_EQ(w.host().openAdverts(), 1u);
    const Frame& shot = w.shot("advert-1280x720.png");
    AdvertOverlay::Layout l = AdvertOverlay::layout(ImVec2(1280, 720));
    // The cover dims the page under it; the buttons are in their colours.
    EXPECT_LT(shot.at(glm::vec2(10, 360)).r + shot.at(glm::vec2(10, 360)).g, 80);
    glm::vec2 watched((l.watchedMin.x + l.watchedMax.x) * 0.5f, l.watchedMin.y + 4.0f);
    Rgb green = shot.at(watched);
    EXPECT_GT(green.g, green.r + 40) << green;
    UiBox panel{{l.panelMin.x, l.panelMin.y}, {l.panelMax.x, l.panelMin.y + 90.0f}};
    EXPECT_GT(shot.differing(panel, shot.at(glm::vec2(panel.min.x + 20, panel.min.y + 5))), 40) << "the title";

    // The page under the cover takes no click while it is up.
    UiBox back = w.rectOf("UI/StorePage/Back");
    w.mouseClick(back.centre());
    w.frames(30);
    EXPECT_TRUE(w.obj("UI/StorePage").activeInHierarchy());
    ASSERT_EQ(w.host().openAdverts(), 1u);

    w.mouseClick(glm::vec2((l.watchedMin.x + l.watchedMax.x) * 0.5f, (l.watchedMin.y + l.watchedMax.y) * 0.5f));
    w.frames(30);
    EXPECT_EQ(w.host().openAdverts(), 0u);
    EXPECT_EQ(gold(), before + 25000) << "watched pays as the configured Reward answer does";
}

} // namespace
