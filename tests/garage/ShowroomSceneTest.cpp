// The shipped showroom scene: its catalogue, panel and rating bars work together as a player
// meets them on a fresh install, in process and through the real program with a script.
#include "garage/TruckConfig.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/ProgramRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace garagetest;

namespace {

class ShowroomScene : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        boot(gameData()); // the game's own showroom, not the fixture's
    }
    // The controller's truck panel references, read from the scene rather than assumed.
    bool buyShown() { return pm().BuyInGarage->activeSelf(); }
    std::array<int, 3> bars() {
        const TruckConfig* cfg = findComponent<TruckConfig>();
        return {cfg->SpeedL, cfg->PickupL, cfg->HandlingL};
    }
    ButtonView& buttonBoundTo(const std::string& op) {
        for (ButtonView* b : findComponents<ButtonView>())
            for (const OperationBinding& binding : b->onClick)
                if (binding.operation == op) return *b;
        throw std::runtime_error("no button calls " + op);
    }
};

} // namespace

TEST_F(ShowroomScene, FreshInstallBrowsesAndBuys) {
    load(Home);
    ASSERT_TRUE(pm().TruckPanel->activeSelf());
    ASSERT_GE(pm().playerTruck.size(), 2u);
    EXPECT_EQ(store().getInt("MyMoney"), 200);
    EXPECT_EQ(pm().NameText->text, pm().TruckName[0]);
    EXPECT_EQ(bars(), (std::array<int, 3>{2, 5, 3}));
    for (size_t i = 0; i < pm().TruckPrice.size(); ++i)
        EXPECT_TRUE(store().hasKey("Truck" + std::to_string(i))) << i;

    ASSERT_TRUE(buttonBoundTo("TruckNext").click());
    frames(1);
    const int price = pm().TruckPrice[1];
    ASSERT_GT(price, 200) << "the second truck should cost more than a fresh wallet holds";
    EXPECT_EQ(pm().NameText->text, pm().TruckName[1]);
    EXPECT_EQ(pm().PriceText->text, "$ " + NumberText::of(price));
    EXPECT_EQ(bars(), (std::array<int, 3>{3, 4, 3}));
    EXPECT_TRUE(buyShown());
    EXPECT_FALSE(pm().DriveButton->interactable);

    ASSERT_TRUE(buttonBoundTo("BuyTruck").click());
    EXPECT_TRUE(pm().NoCoinPromptPanel->activeSelf());
    EXPECT_EQ(store().getInt("MyMoney"), 200);

    store().setInt("MyMoney", price);
    frames(1);
    pm().NoCoinPromptPanel->setActive(false);
    ASSERT_TRUE(buttonBoundTo("BuyTruck").click());
    frames(1);
    EXPECT_EQ(store().getInt("MyMoney"), 0);
    EXPECT_EQ(store().getInt("Truck1"), 0);
    EXPECT_FALSE(buyShown());
    EXPECT_TRUE(pm().DriveButton->interactable);
    EXPECT_EQ(store().getInt("ThisTruck"), 1);
}

// Taps land where a player's would, through the program's script driver: the buttons must be
// reachable on the screen, not only bound.
TEST(ShowroomProgram, BrowseTopUpAndBuyOnAFreshSave) {
    storetest::TempDir data;
    ProgramRun r = runHaulage(
        {"--headless", "--script",
         (std::filesystem::path(HAULAGE_FIXTURES) / "garage" / "showroom-purchase.script").string(),
         "--data-dir", data.path().string()});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("passed"), std::string::npos) << r.output;
}
