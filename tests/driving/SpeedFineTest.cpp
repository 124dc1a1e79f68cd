// The speeding fine of a running job: one charge per spell above 100 km/h, never below an empty
// wallet, with the fine panel up for the whole spell.
#include "DrivingFixture.h"

#include <vector>

namespace {

// Checks the speeding charge by writing a speed into the controller and calling its fine check
// directly, with no engine frame run in between. Setup starts a job with 1000 in the wallet, and
// the tests then read the wallet, the stored money, the panel and its text. The controller
// remembers an open spell between calls, so a test with several cases must close one spell before
// the next case.
class SpeedFineTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        pm().MissionActive = true;
        pm().Gold = 1000;
    }
    // One frame's check at each speed.
    void driveAt(const std::vector<float>& speeds) {
        for (float kmh : speeds) {
            pm().speed = kmh;
            pm().GetSpeedFine();
        }
    }
    SceneObject& finePanel() { return obj("UI/FinePanel"); }
    std::string fineText() { return text("UI/FinePanel/Text"); }
};

} // namespace

TEST_F(SpeedFineTest, AFineEmptiesASmallWalletAndIsStored) {
    struct Case {
        float kmh;
        int gold, after;
    };
    const Case cases[] = {
        {100.0f, 500, 500}, // the limit itself is allowed
        {100.1f, 500, 400}, {120.0f, 60, 0}, {120.0f, 100, 0}, {120.0f, 101, 1}, {120.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kmh) + " km/h with " + std::to_string(c.gold));
        // Ends the spell the previous case left open; otherwise the next speed above 100 would
        // count as its continuation and cost nothing.
        driveAt({0.0f});
        // The wallets of 60 and 100 both end at 0, so a leftover stored 0 would hide a missing
        // save.
        store().deleteAll();
        pm().Gold = c.gold;
        driveAt({c.kmh});
        EXPECT_EQ(pm().Gold, c.after);
        // Speed alone decides this: an empty wallet stays at 0, yet the money is still stored and
        // the panel shown.
        const bool fined = c.kmh > 100.0f;
        EXPECT_EQ(store().hasKey("MyMoney"), fined);
        if (fined) {
            EXPECT_EQ(store().getInt("MyMoney"), c.after);
        }
        EXPECT_EQ(finePanel().activeSelf(), fined);
        EXPECT_EQ(pm().SpeedLimitFifty, fined);
    }
}

TEST_F(SpeedFineTest, OneFinePerSpellOfSpeeding) {
    struct Case {
        const char* name;
        std::vector<float> speeds;
        int fines;
    };
    // Exactly 100 ends a spell, so 120, 100, 120 costs two fines and leaves 800.
    const Case cases[] = {
        {"a minute at 120", std::vector<float>(3600, 120.0f), 1},
        {"120, 90, 120", {120.0f, 90.0f, 120.0f}, 2},
        {"120, exactly 100, 120", {120.0f, 100.0f, 120.0f}, 2},
        {"never above the limit", {50.0f, 100.0f, 99.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driveAt({0.0f});
        pm().Gold = 1000;
        driveAt(c.speeds);
        EXPECT_EQ(pm().Gold, 1000 - 100 * c.fines);
    }
}

TEST_F(SpeedFineTest, PanelTextsFollowTheSpell) {
    driveAt({130.0f});
    EXPECT_EQ(fineText(), "Regular speed limit = 50 KMPH\nTotal Fine = 100 $");
    EXPECT_EQ(pm().CurruntFine, 100.0f);
    driveAt({80.0f});
    EXPECT_FALSE(finePanel().activeSelf());
    EXPECT_FALSE(pm().SpeedLimitFifty);
    // The job is still running here; this text comes from the spell ending.
    EXPECT_EQ(fineText(), "No Mission Active Now");
}

TEST_F(SpeedFineTest, PausingWhileSpeedingShowsThePanelAgainWithoutASecondCharge) {
    driveAt({120.0f});
    ASSERT_EQ(pm().Gold, 900);
    pm().PanelSettings(4); // the pause page hides the fine panel
    EXPECT_FALSE(finePanel().activeSelf());
    pm().PanelSettings(21); // back to driving
    // No check at or below 100 ran during the pause, so the spell is still open.
    driveAt({120.0f});
    EXPECT_TRUE(finePanel().activeSelf());
    EXPECT_EQ(pm().Gold, 900);
    EXPECT_EQ(store().getInt("MyMoney"), 900);
}

TEST_F(SpeedFineTest, WithoutAJobNothingChanges) {
    driveAt({120.0f});
    pm().MissionActive = false;
    // With a job running, the 50 would close the spell and the second 130 would take the wallet to
    // 800.
    driveAt({130.0f, 50.0f, 130.0f});
    EXPECT_EQ(pm().Gold, 900);
    EXPECT_TRUE(finePanel().activeSelf()); // the panel keeps the state it had
    EXPECT_TRUE(pm().SpeedLimitFifty);
}
