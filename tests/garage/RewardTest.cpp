// The rewarded-advert top-up, end to end: the store button's AddGold, the wrapper's dialog, the
// player's Yes, the host's report, and what reaches the wallet.
#include "services/AdEmpty.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/CaseName.h"

using namespace garagetest;

namespace {

constexpr const char* kYes = "AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes";
constexpr const char* kDialog = "AdEmpty/CustomCanvas/Panel/RewardDialog";
constexpr const char* kDialogText = "AdEmpty/CustomCanvas/Panel/RewardDialog/Text_Dialog";

class GarageRewardFixture : public GarageFixture {
protected:
    void startWith(HostAnswer answer, double delaySeconds = 0.05) {
        host_ = &installHostStandIn(*rt_, HostConfig{answer, delaySeconds, "AdEmpty"});
    }
    // The store button, then Yes on the dialog it opens.
    void watchAdvert() {
        pm().AddGold();
        ASSERT_TRUE(active(kDialog));
        ASSERT_TRUE(click(kYes));
    }
    HostStandIn* host_ = nullptr;
};

struct AnswerCase {
    HostAnswer answer;
    int wantMoney;
};

} // namespace

class WhatTheHostsAnswerPays : public GarageRewardFixture, public ::testing::WithParamInterface<AnswerCase> {};

const AnswerCase answerCases[] = {
    {HostAnswer::Reward, 26000},
    {HostAnswer::Fail, 1000},
    {HostAnswer::None, 1000},
};

TEST_P(WhatTheHostsAnswerPays, AfterTheAdvert) {
    const AnswerCase& c = GetParam();
    startWith(c.answer);
    store().setInt("MyMoney", 1000);
    load(Garage);
    pm().GetGold();

    pm().AddGold();
    EXPECT_TRUE(Log::contains("加金钱"));
    EXPECT_EQ(label(kDialogText), "观看广告增加25000金币");
    // Nothing is paid for the offer alone.
    EXPECT_EQ(store().getInt("MyMoney"), 1000);
    ASSERT_TRUE(click(kYes));
    EXPECT_EQ(GameClock::timeScale(), 0.0f);
    frames(20);

    EXPECT_EQ(store().getInt("MyMoney"), c.wantMoney);
    EXPECT_EQ(pm().Gold, c.wantMoney);
    EXPECT_EQ(label("UI/Gold"), NumberText::of(c.wantMoney));
    EXPECT_EQ(host_->callCount("ADShowReward"), 1);
}
INSTANTIATE_TEST_SUITE_P(Reward, WhatTheHostsAnswerPays, ::testing::ValuesIn(answerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             return caseName(hostAnswerText(info.param.answer));
                         });

// Each reward is added to what the store holds when it arrives, not to the scene's copy.
TEST_F(GarageRewardFixture, TwoRewardsEachAddToTheThenStoredBalance) {
    startWith(HostAnswer::Reward);
    store().setInt("MyMoney", 1000);
    load(Garage);
    pm().GetGold();

    watchAdvert();
    frames(20);
    EXPECT_EQ(store().getInt("MyMoney"), 26000);

    // A fine taken while driving lowers the stored balance; this scene's copy still says 26000.
    store().setInt("MyMoney", 25300);
    watchAdvert();
    frames(20);

    EXPECT_EQ(store().getInt("MyMoney"), 50300);
    EXPECT_EQ(pm().Gold, 50300);
    EXPECT_EQ(label("UI/Gold"), "50300");
    EXPECT_EQ(host_->callCount("ADShowReward"), 2);
}

// The wrapper outlives scenes, so the report can arrive after the scene that asked has gone: the
// reward is paid once, and the scene on show then displays it.
TEST_F(GarageRewardFixture, RewardArrivingAfterASceneChangeIsPaidAndShown) {
    startWith(HostAnswer::Reward, 0.5);
    store().setInt("MyMoney", 1000);
    load(Garage);
    watchAdvert();

    load(Lobby);
    ASSERT_EQ(store().getInt("MyMoney"), 1000) << "the report came before the scene changed";
    frames(60);

    EXPECT_EQ(store().getInt("MyMoney"), 26000);
    EXPECT_EQ(pm().Gold, 26000);
    EXPECT_EQ(label("UI/Gold"), "26000");
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
}
