// The gold wallet: what each operation leaves in the store, in the scene's copy and on the label.
#include "tests/garage/GarageFixture.h"
#include "tests/support/CaseName.h"

#include <functional>
#include <limits>
#include <optional>

using namespace garagetest;

namespace {

constexpr int kTop = std::numeric_limits<int>::max();

struct WalletCase {
    const char* name;
    std::optional<int> stored; // "MyMoney" before the operation; nothing: never written
    int goldBefore;            // the scene's copy before the operation
    std::function<void(PlayManager&)> op;
    int wantGold; // the scene's copy and the label afterwards
    int wantStored;
};

const WalletCase walletCases[] = {
    {"fresh install reads 200", std::nullopt, 7, [](PlayManager& p) { p.GetGold(); }, 200, 200},
    {"stored balance is read", 1234, 200, [](PlayManager& p) { p.GetGold(); }, 1234, 1234},
    {"stored 0 is a balance, not a fresh install", 0, 200, [](PlayManager& p) { p.GetGold(); }, 0, 0},
    {"SetGold stores the scene's copy", 10, 750, [](PlayManager& p) { p.SetGold(); }, 750, 750},
    {"GetMoreGold(0) rewrites the same balance", 500, 500, [](PlayManager& p) { p.GetMoreGold(0); }, 500,
     500},
    {"GetMoreGold adds", 500, 500, [](PlayManager& p) { p.GetMoreGold(300); }, 800, 800},
    // A fine lowered the stored balance behind the scene's back: the scene's copy wins.
    {"GetMoreGold adds to the scene's copy", 300, 500, [](PlayManager& p) { p.GetMoreGold(100); }, 600, 600},
    {"a sum past the 32-bit range stops at the top", kTop - 10, kTop - 10,
     [](PlayManager& p) { p.GetMoreGold(25000); }, kTop, kTop},
};

} // namespace

class WalletOperations : public GarageFixture, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletOperations, LeaveTheBalanceInStoreSceneAndLabel) {
    const WalletCase& c = GetParam();
    load(Garage);
    if (c.stored)
        store().setInt("MyMoney", *c.stored);
    else
        store().deleteKey("MyMoney");
    pm().Gold = c.goldBefore;
    component<Label>("UI/Gold").setText("stale");

    c.op(pm());

    EXPECT_EQ(pm().Gold, c.wantGold);
    EXPECT_EQ(store().getInt("MyMoney"), c.wantStored);
    EXPECT_EQ(label("UI/Gold"), NumberText::of(c.wantGold));
}
INSTANTIATE_TEST_SUITE_P(Wallet, WalletOperations, ::testing::ValuesIn(walletCases), ByCaseName());

// The wallet is refreshed from the start-up and from other subsystems' work in scenes that may
// carry no gold label; the balance must still be kept, and the caller's work must go on.
TEST_F(GarageFixture, WalletWithoutALabelStillKeepsTheBalance) {
    load(Garage);
    store().setInt("MyMoney", 40);
    pm().GoldText.reset();

    EXPECT_NO_THROW(pm().GetGold());
    EXPECT_NO_THROW(pm().GetMoreGold(60));

    EXPECT_EQ(pm().Gold, 100);
    EXPECT_EQ(store().getInt("MyMoney"), 100);
}

// A change made elsewhere (a fine, a delivery) shows on the truck panel at once, because the panel's
// refresh reads the wallet every frame while it is open.
TEST_F(GarageFixture, OpenTruckPanelShowsABalanceChangedElsewhere) {
    store().setInt("MyMoney", 5000);
    load(Home);
    ASSERT_TRUE(active("UI/TruckPanel"));
    EXPECT_EQ(label("UI/Gold"), "5000");

    store().setInt("MyMoney", 4900);
    frames(1);

    EXPECT_EQ(pm().Gold, 4900);
    EXPECT_EQ(label("UI/Gold"), "4900");
}
