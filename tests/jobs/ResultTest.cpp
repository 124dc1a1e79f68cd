// The result figures and their counters: time bonus, the goods figure with its careful-delivery
// count, the counters' count-up and display, and a second job counting from 0 again.
#include "ResultFixture.h"

#include <optional>

namespace {

// The figures and the counters are tested apart, then together. For a figure, the tests set its
// inputs by hand (countdown, catalogue entry, goods slider) and ask NewUIManager or PlayManager
// for the amount. For a counter, countTo() sets the target, and the frames after it move _rewards
// there, write the label and drop _startCounter. The last test runs two whole deliveries, where
// ContinueLevelCOmplete has to clear the counters in between while the money in the store keeps
// adding up.
class ResultFiguresTest : public ResultTest {
public:
    NewUIManager& screens() { return component<NewUIManager>("Screens"); }
    template <class T> T& counter(std::string_view name) {
        return component<T>(std::string("UI/Result/") + std::string(name));
    }
};

} // namespace

TEST_F(ResultFiguresTest, TimeBonusIsTheWholeSecondsUsed) {
    struct Case {
        float minutes, seconds, bonus;
    };
    // Allowance 300 s; halves go to the even neighbour.
    const Case cases[] = {{2, 30.5f, 150}, {4, 29.5f, 30}, {0, 40, 260}, {5, 0, 0}, {4, 58.5f, 2}};
    // 2:30.5 left is 150.5 s, so 149.5 s were used and the bonus is 150. 4:29.5 left means 30.5 s
    // used, which gives 30; rounding halves up would give 31, and cutting them off would give 149
    // in the first case.
    for (Case c : cases) {
        timer().minutes = c.minutes;
        timer().seconds = c.seconds;
        EXPECT_EQ(screens().CalculateTimeBonus(), c.bonus) << c.minutes << ":" << c.seconds;
    }
}

TEST_F(ResultFiguresTest, FiguresReadTheActiveJob) {
    jobs()._trafficTickets = 2;
    // City 2, job 3 and city 3, job 2 both exist in the catalogue, so swapped indices would not
    // fail but would read another job's pay. The odd 12.5 gives that away.
    jobs()._gmMissionsLevels[2]._missions[3]._cashPoints = 12.5f;
    jobs()._currentCityNo = 2;
    jobs()._currMissionIndex = 3;
    EXPECT_EQ(screens().trafficViolationPenalty(), 500.0f);
    EXPECT_EQ(screens().JobMoneyBonus(), 12.5f);
    EXPECT_EQ(screens().TDistanceBonus(), 200.0f);
    // A cursor past the catalogue pays no job money rather than reading past the list.
    jobs()._currMissionIndex = 9;
    EXPECT_EQ(screens().JobMoneyBonus(), 0.0f);
}

TEST_F(ResultFiguresTest, GoodsFigureAndCarefulDeliveries) {
    struct Case {
        float health, figure;
        std::optional<int> cautious; // "Cautious5" afterwards
    };
    // The rows build on each other through the stored count, so their order matters. The figures
    // fit ten for each point away from 100: 80 gives -200 and 150 gives 500. Only exactly 100
    // raises the count.
    const Case cases[] = {
        {100, 0, 0},   // first careful delivery creates the count
        {100, 0, 1},   // the next one adds to it
        {80, -200, 1}, // damage lowers the pay
        {150, 500, 1}, // above the loaded condition
        {100, 0, 2},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.health);
        setGoodsHealth(c.health);
        controller().GetDamageFine();
        EXPECT_EQ(controller().GoodsDamage, c.figure);
        // Asks hasKey first, so that a count never created cannot pass for a stored 0.
        EXPECT_EQ(store().hasKey("Cautious5") ? std::optional<int>(store().getInt("Cautious5"))
                                              : std::nullopt,
                  c.cautious);
    }
}

TEST_F(ResultFiguresTest, GoodsChargeUsesTheFigureAsItStands) {
    // Set directly, without GetDamageFine, to show that the charge is the figure times 1000: -200
    // becomes -200000. A negative figure leaves "SecuredDrop" absent, while 0 creates it.
    controller().GoodsDamage = -200.0f;
    EXPECT_EQ(screens().GoodsDamageCharges(), -200000.0f);
    EXPECT_FALSE(store().hasKey("SecuredDrop"));
    controller().GoodsDamage = 0.0f;
    EXPECT_EQ(screens().GoodsDamageCharges(), 0.0f);
    EXPECT_EQ(store().getInt("SecuredDrop"), 0);
    store().setInt("SecuredDrop", 3);
    screens().GoodsDamageCharges();
    EXPECT_EQ(store().getInt("SecuredDrop"), 3);
}

TEST_F(ResultFiguresTest, CountersShowTheirTargetTheFrameAfterTheyStart) {
    struct Case {
        const char* name;
        ResultCounter* counter;
        float from, target;
        const char* shown;
    };
    const Case cases[] = {
        {"TimeBonus", &counter<TotalTImeBonus>("TimeBonus"), 0, 150, "$150"},
        {"Distance", &counter<DistanceBonus>("Distance"), 0, 200, "$200"},
        {"JobMoney", &counter<JobMoneyBonus>("JobMoney"), 0, 12.5f, "$12.5"},
        {"Traffic", &counter<TrafficViolationCharges>("Traffic"), 0, 500, "$500"},
        {"Goods, a charge", &counter<GoodDamageCharges>("Goods"), 0, -200, "$200"},
        {"Goods, a bonus", &counter<GoodDamageCharges>("Goods"), 0, 500, "$500"},
        {"a lower target at once", &counter<JobMoneyBonus>("JobMoney"), 800, 300, "$300"},
        {"Total, lower target", &counter<TotalRevenueBonus>("Total"), 5000, 650, "$650"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows share a counter, so the starting value is set each time instead of being left
        // over from the row before.
        c.counter->_rewards = c.from;
        c.counter->countTo(c.target);
        frames(1);
        EXPECT_EQ(c.counter->_rewards, c.target);
        EXPECT_EQ(c.counter->_thistext->text, c.shown);
        frames(1);
        EXPECT_FALSE(c.counter->_startCounter);
    }
}

TEST_F(ResultFiguresTest, TotalCountsUpOnGameTime) {
    TotalRevenueBonus& total = counter<TotalRevenueBonus>("Total");
    total.countTo(3000);
    // The total climbs 9000 a second, which is 225 in a 0.025 s frame. Thirteen frames make 2925,
    // the fourteenth overshoots to 3150 and shows it, and the fifteenth settles on 3000 and stops.
    frames(13, 0.025);
    EXPECT_EQ(total._rewards, 2925.0f);
    frames(1, 0.025);
    EXPECT_EQ(total._rewards, 3150.0f);
    EXPECT_EQ(total._thistext->text, "$3150");
    frames(1, 0.025);
    EXPECT_EQ(total._rewards, 3000.0f);
    EXPECT_FALSE(total._startCounter);

    // Frozen time freezes the count.
    total.clear();
    total.countTo(3000);
    GameClock::setTimeScale(0.0f);
    frames(5, 0.025);
    EXPECT_EQ(total._rewards, 0.0f);
    GameClock::setTimeScale(1.0f);
    // 9000 / 60 is 150, one frame's worth: the five frozen frames are not made up for.
    frames(1, 1.0 / 60.0);
    EXPECT_EQ(total._rewards, 150.0f);
}

TEST_F(ResultFiguresTest, DesignerSwitchJumpsToTheTargetOnce) {
    TotalRevenueBonus& total = counter<TotalRevenueBonus>("Total");
    // The target is set without countTo(). Counting to 4000 would take over 0.4 s, so reaching it
    // in one frame proves the jump.
    total._earnedRewards = 4000;
    total._dbgTest = true;
    frames(1);
    EXPECT_EQ(total._rewards, 4000.0f);
    EXPECT_FALSE(total._dbgTest);
    EXPECT_EQ(total._thistext->text, "$4000");
}

TEST_F(ResultFiguresTest, CountersStartAndSeedTheLevel) {
    EXPECT_TRUE(Log::contains("任务胜利/失败"));
    EXPECT_TRUE(Log::contains("$"));
    EXPECT_EQ(store().getInt("curLvl"), 0);
    EXPECT_EQ(counter<ExperiencePts>("Experience")._thistext.get(), obj("UI/Result/Experience").get<Label>());
    // Loading the drive again starts the counters again; a start that wrote 0 without looking
    // would lose this level.
    store().setInt("curLvl", 5);
    rt_->loadNow(kDrive);
    frames(1);
    EXPECT_EQ(store().getInt("curLvl"), 5);
}

TEST_F(ResultFiguresTest, SecondJobCountsFromZero) {
    store().setInt("MyMoney", 0);
    accept();
    complete();
    advance(kRoutine + 0.5);
    ASSERT_EQ(store().getInt("MyMoney"), 1350);
    screens().ContinueLevelCOmplete();
    for (const char* name : {"TimeBonus", "Distance", "JobMoney", "Goods", "Traffic", "Total"}) {
        ResultCounter& c = *obj(std::string("UI/Result/") + name).get<ResultCounter>();
        EXPECT_EQ(c._rewards, 0.0f) << name;
        EXPECT_EQ(c._earnedRewards, 0.0f) << name;
    }
    // Continuing clears the countdown 3.2 s later. Accepting the next job before then would have
    // its time wiped.
    advance(3.5);

    accept();
    controller().speed = 0.0f;
    complete();
    TotalRevenueBonus& total = counter<TotalRevenueBonus>("Total");
    TotalTImeBonus& time = counter<TotalTImeBonus>("TimeBonus");
    // Stops on the frame in which the counter starts, before it has moved. Both jobs pay 1350, so
    // an amount left from the first would look right at the end and shows only here.
    while (!time._startCounter)
        rt_->frame(0.01);
    EXPECT_EQ(time._rewards, 0.0f);
    while (!total._startCounter)
        rt_->frame(0.01);
    EXPECT_EQ(total._rewards, 0.0f);
    rt_->frame(1.0 / 60.0);
    EXPECT_EQ(total._rewards, 150.0f);
    // The full pay is already stored while the total on screen has only reached 150, so the money
    // does not wait for the count-up.
    EXPECT_EQ(store().getInt("MyMoney"), 2700);
}
