// The Back key (Escape) in each real scene, and closing the exit page it opens.
#include "CoreFixture.h"

using namespace coretest;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

void pressBack() {
    Input::press("escape");
}

} // namespace

// In the menu the key opens the exit page once; held, it stops at the open page.
TEST_F(CoreFixture, BackInTheMenuOpensTheExitPageAndStayCloses) {
    load(Garage);
    frames(30);
    Input::hold("escape");
    frames(1);
    EXPECT_TRUE(pm().ExitPanel->activeSelf());
    EXPECT_TRUE(obj("UI/ExitPanel/Dialog").activeSelf());
    EXPECT_THAT(panelsOn(), ElementsAreArray(std::vector<std::string>{"SettingBack"}));
    frames(10); // still held
    Input::release("escape");
    frames(1);
    EXPECT_TRUE(pm().ExitPanel->activeSelf());

    // "Stay" goes back to the home page.
    ASSERT_TRUE(obj("UI/ExitPanel/Dialog/No").get<ButtonView>()->click());
    EXPECT_FALSE(pm().ExitPanel->activeSelf());
    EXPECT_TRUE(pm().HomeGarage->activeSelf());
    EXPECT_EQ(pages().screenNum, 0);
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_THAT(faultLines(), IsEmpty());
}

// In the drive the key opens the settings page and pauses; resume runs time again.
TEST_F(CoreFixture, BackInTheDrivePausesOnTheSettingsPage) {
    load(PlayOne);
    frames(30);
    pressBack();
    frames(2);
    EXPECT_TRUE(pm().SettingPanel->activeSelf());
    EXPECT_TRUE(pm().PausePanel->activeSelf());
    EXPECT_FALSE(pm().SettingBack->activeSelf());
    EXPECT_TRUE(pm().PauseGame);
    EXPECT_EQ(GameClock::timeScale(), 0.0f);
    EXPECT_FALSE(pm().ExitPanel->activeSelf());

    ASSERT_TRUE(obj("UI/PausePanel/Resume").get<ButtonView>()->click());
    EXPECT_FALSE(pm().PauseGame);
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_TRUE(pm().PlayPanel->activeSelf());
    EXPECT_THAT(faultLines(), IsEmpty());
}

// The showroom has no page for the key: what shows stays as it was.
TEST_F(CoreFixture, BackInTheShowroomChangesNoPage) {
    load(Home);
    frames(30);
    std::vector<std::string> before = panelsOn();
    pressBack();
    frames(2);
    EXPECT_EQ(panelsOn(), before);
    EXPECT_FALSE(pm().ExitPanel->activeSelf());
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_THAT(faultLines(), IsEmpty());
}

// Opened from the store, the exit page hands the store back when it closes.
TEST_F(CoreFixture, ExitPageOpenedFromTheStoreReturnsToTheStore) {
    load(Garage);
    pages().GarageToStore();
    frames(30);
    pressBack();
    frames(2);
    ASSERT_TRUE(pm().ExitPanel->activeSelf());
    pm().ExitToGame();
    frames(30);
    EXPECT_TRUE(obj("UI/StorePage").activeInHierarchy());
    EXPECT_EQ(pages().screenNum, 1);
}
