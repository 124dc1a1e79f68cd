// The drop point: when an arrival counts, what the completion does and in which order, the next
// job, experience and level, and the pay, which must reach the wallet exactly once however the
// result page is left.
#include "ResultFixture.h"
#include "jobs/DropPoinTrigger.h"
#include "passengers/ManagerOnTruck.h"
#include "platform/minimap/MapItem.h"

#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The tests here work on one driving scene, and the ones that loop over cases either reload it or
// reset the stored values they compare, so that no case inherits the result of the one before.
class DropPointTest : public ResultTest {
public:
    // Dropping the marker after the load keeps a case from looking at the drop point of the
    // previous scene; accepting a job comes after this call.
    void reload() {
        rt_->loadNow(kDrive);
        frames(1);
        marker.reset();
    }
    // Time bonus 150, distance 200, job money 1000, no tickets, goods as loaded.
    static constexpr int kPay = 1350;
};

} // namespace

// Each failing row breaks one condition of the first row, so a failure points at the condition
// that was ignored. Speed is rounded before it is compared with zero: 0.5 and -0.5 both become 0,
// while 0.6 becomes 1 and counts as rolling.
TEST_F(DropPointTest, ArrivalNeedsAStoppedTruckOnFourWheelsWithItsLoad) {
    struct Case {
        const char* what;
        int wheels;
        const char* body;
        float speed;
        bool coach;
        bool trailer;
        bool completes;
    };
    const char* truck = "Truck/Chassis/Body";
    const Case cases[] = {
        {"cargo, all in order", 4, truck, 0.0f, false, true, true},
        {"three wheels in", 3, truck, 0.0f, false, true, false},
        {"a body without the truck tag", 4, "Truck/Chassis", 0.0f, false, true, false},
        {"creeping at 0.5 rounds to a stop", 4, truck, 0.5f, false, true, true},
        {"backing at -0.5 rounds to a stop", 4, truck, -0.5f, false, true, true},
        {"rolling at 0.6", 4, truck, 0.6f, false, true, false},
        {"cargo without its trailer", 4, truck, 0.0f, false, false, false},
        {"coach needs no trailer", 4, truck, 0.0f, true, false, true},
    };
    // A completed arrival removes the trigger and switches the route off, so the next case needs a
    // fresh scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        accept();
        controller().CoachBusActive = c.coach;
        controller().speed = c.speed;
        hitch(c.trailer);
        driveIn(c.wheels);
        rt_->sendTriggerStay(*trigger(), obj(c.body));
        // The trigger is removed at the end of the frame, not during the stay call, so the checks
        // below need this frame to have passed.
        frames(1);
        EXPECT_EQ(static_cast<bool>(trigger()), !c.completes);
        EXPECT_EQ(controller().MissionActive, !c.completes);
        EXPECT_EQ(obj("Routes/R2").activeSelf(), !c.completes);
        if (!c.completes) {
            EXPECT_TRUE(marker->findChild("Trigger")->get<DropPoinTrigger>()->instance);
        }
    }
}

// Four wheels arm the volume and one leaving drops the count to 3, which disarms it. The stay at
// the end must then leave the mission running, although the truck is hitched.
TEST_F(DropPointTest, WheelsLeavingDisarmTheVolume) {
    accept();
    hitch();
    driveIn(4);
    DropPoinTrigger& volume = *trigger()->get<DropPoinTrigger>();
    EXPECT_TRUE(volume.StopBus);
    rt_->sendTriggerExit(*trigger(), obj("Wheel"));
    EXPECT_EQ(volume.WheelCount, 3);
    EXPECT_FALSE(volume.StopBus);
    // A body that is no wheel leaves the count alone.
    rt_->sendTriggerEnter(*trigger(), obj("Truck/Chassis/Body"));
    EXPECT_EQ(volume.WheelCount, 3);
    stay();
    EXPECT_TRUE(controller().MissionActive);
}

// Routes and labels of the scene serve as the passengers' objects here, since the test looks at
// what is switched or cleared and not at what the objects are.
TEST_F(DropPointTest, CoachArrivalLetsThePassengersOff) {
    ManagerOnTruck& onBoard = obj("Truck").add<ManagerOnTruck>();
    onBoard.Follow = obj("Routes/R0").self();
    onBoard.FollowDrop = obj("Routes/R1").self();
    // Switched off first, so that finding it on after the arrival proves that the arrival did it.
    obj("Routes/R1").setActive(false);
    controller().PassangerNum = {obj("UI/Road").self(), obj("UI/Passenger").self()};
    controller().CoachBusActive = true;
    accept();
    driveIn();
    stay();
    EXPECT_FALSE(obj("Routes/R0").activeSelf());
    EXPECT_TRUE(obj("Routes/R1").activeSelf());
    EXPECT_TRUE(onBoard.PassangerViewShow);
    EXPECT_TRUE(onBoard.DoorOn);
    // The list keeps its two slots and just their references become empty, so code that indexes it
    // must check the entry and not rely on the size.
    ASSERT_EQ(controller().PassangerNum.size(), 2u);
    EXPECT_FALSE(controller().PassangerNum[0]);
    EXPECT_FALSE(controller().PassangerNum[1]);
    EXPECT_FALSE(controller().MissionActive);
}

// One stay per physics step keeps coming until the volume is gone at the end of the frame; a
// coach has no trailer whose unhitching would stop the repeats.
TEST_F(DropPointTest, RepeatedStaysInOneFramePayOnce) {
    // From an empty wallet the balance equals what was paid: one credit gives 1350, a second would
    // show as 2700.
    store().setInt("MyMoney", 0);
    controller().CoachBusActive = true;
    accept();
    complete();
    stay();
    stay();
    advance(kRoutine + 0.1);
    EXPECT_EQ(store().getInt("MyMoney"), kPay);
}

// Two tickets and goods at 80 make both deductions non-zero, so all the result page's figures can
// be followed. The routine is sampled in small frames first; the final sums are checked once it
// has ended.
TEST_F(DropPointTest, CompletionTextsAndTheRoutinesOrder) {
    store().setInt("MyMoney", 500);
    store().setInt("xpPoints", 250);
    jobs()._trafficTickets = 2;
    accept();
    setGoodsHealth(80);
    // 150 seconds is two and a half minutes; the text drops the half and shows whole minutes.
    timer()._thetimetaken = 150.0f;
    const double start = GameClock::time();
    complete();
    EXPECT_EQ(text("UI/Result/TimeTaken"), "2 mins");
    EXPECT_EQ(text("UI/Result/DistanceTaken"), "90 km");
    EXPECT_EQ(text("UI/Road"), "City1 - Port0");
    EXPECT_EQ(text("UI/Passenger"), "Cargo0");
    EXPECT_FALSE(ImmediateGui::enabled());
    EXPECT_TRUE(store().hasKey("111")); // city 1's job 1 opens at once

    // When each figure reaches its counter, in game seconds after the arrival.
    struct Step {
        const char* what;
        double at;
        std::function<bool()> done;
    };
    // A counter counts as fed once its reward differs from 0. A figure of exactly 0 would look as
    // if it had never arrived, so a change to this test's amounts must keep each of them non-zero.
    auto fed = [this](const char* path) {
        return [this, path] { return obj(path).get<ResultCounter>()->_earnedRewards != 0.0f; };
    };
    // The times also fix the order, because neighbouring steps lie further apart than the
    // tolerance. The total and the credit are the exception: they share 2.88 s, so their order is
    // left open.
    std::vector<Step> steps = {
        {"experience", 0.25, [this] { return store().getInt("xpPoints") != 250; }},
        {"time bonus", 0.30, fed("UI/Result/TimeBonus")},
        {"distance bonus", 0.62, fed("UI/Result/Distance")},
        {"job money", 2.09, fed("UI/Result/JobMoney")},
        {"goods figure", 2.41, fed("UI/Result/Goods")},
        {"traffic charge", 2.73, fed("UI/Result/Traffic")},
        {"total", 2.88, fed("UI/Result/Total")},
        {"credit", 2.88, [this] { return store().getInt("MyMoney") != 500; }},
    };
    // Holds the first moment a step was seen done; an entry still empty after the loop means the
    // step never happened.
    std::vector<std::optional<double>> seen(steps.size());
    while (GameClock::time() - start < kRoutine + 0.1) {
        rt_->frame(0.01);
        for (size_t i = 0; i < steps.size(); ++i)
            if (!seen[i] && steps[i].done()) seen[i] = GameClock::time() - start;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        ASSERT_TRUE(seen[i]);
        // A step is noticed at the end of the 0.01 s frame it falls in, so it may be seen up to
        // one frame late; the tolerance is one frame plus a little for rounding.
        EXPECT_NEAR(*seen[i], steps[i].at, 0.011);
    }

    // The signs differ: the traffic penalty is kept as a positive 500 and subtracted, while the
    // goods damage is already negative. The label shows the damage without its sign.
    NewDropPoint& done = dropPoint();
    EXPECT_EQ(done.timeBonus, 150.0f);
    EXPECT_EQ(done.dstBonus, 200.0f);
    EXPECT_EQ(done.jbMnbonus, 1000.0f);
    EXPECT_EQ(done.trafficPenalty, 500.0f);
    EXPECT_EQ(controller().GoodsDamage, -200.0f);
    EXPECT_EQ(done._xpthisMission, 60);
    // 250 + 60 = 310 crosses the 300 mark, which is why the level below is 2 and not 1.
    EXPECT_EQ(store().getInt("xpPoints"), 310);
    EXPECT_EQ(store().getInt("curLvl"), 2);
    EXPECT_EQ(text("UI/Result/XpText"), "310");
    EXPECT_EQ(text("UI/Result/Level"), "Level 2");
    // 150 + 200 + 1000 - 500 - 200
    EXPECT_EQ(store().getInt("MyMoney"), 500 + 650);
    EXPECT_EQ(controller().Gold, 1150);
    EXPECT_EQ(obj("UI/Result/Total").get<TotalRevenueBonus>()->_earnedRewards, 650.0f);
    EXPECT_EQ(text("UI/Result/Goods"), "$200");
}

// The expected keys follow 100 + 10 * city + index of the next job: city 2, index 3 opens 100 + 20
// + 4 = 124. Index 4 is the last that counts, and an index beyond it opens nothing.
TEST_F(DropPointTest, UnlockOpensTheNextJobOfTheCityUpToTheLast) {
    struct Case {
        int city, index;
        std::optional<std::string> opened;
    };
    for (Case c :
         {Case{1, 0, "111"}, Case{2, 3, "124"}, Case{3, 4, std::nullopt}, Case{0, 7, std::nullopt}}) {
        SCOPED_TRACE(std::to_string(c.city) + "/" + std::to_string(c.index));
        store().deleteAll();
        jobs()._currentCityNo = c.city;
        jobs()._currMissionIndex = c.index;
        accept();
        dropPoint().UnlockNextMission();
        // Scanning the whole range also catches a wrong key opened beside the right one. With no
        // expected key the comparison is false throughout, so a single key found fails the case.
        for (int key = 100; key < 140; ++key)
            EXPECT_EQ(store().hasKey(std::to_string(key)), c.opened == std::to_string(key)) << key;
    }
}

// The rows give the first and last value of each level, so a limit moved by one point fails. Below
// 100, from 15000 up and for negative values there is no level.
TEST_F(DropPointTest, LevelTableBoundaries) {
    struct Row {
        int xp;
        std::optional<int> level;
    };
    const Row rows[] = {{0, {}},     {99, {}},    {100, 1},    {299, 1},      {300, 2},    {699, 2},
                        {700, 3},    {1199, 3},   {1200, 4},   {1799, 4},     {1800, 5},   {2499, 5},
                        {2500, 6},   {3299, 6},   {3300, 7},   {4199, 7},     {4200, 8},   {5199, 8},
                        {5200, 9},   {6299, 9},   {6300, 10},  {7499, 10},    {7500, 11},  {8799, 11},
                        {8800, 12},  {10199, 12}, {10200, 13}, {11699, 13},   {11700, 14}, {13299, 14},
                        {13300, 15}, {14999, 15}, {15000, {}}, {INT_MAX, {}}, {-5, {}}};
    accept();
    for (Row r : rows) {
        EXPECT_EQ(NewDropPoint::levelFor(r.xp), r.level) << r.xp;
        // The 7 is a marker: where the table has no level, the stored one must be left as it was.
        store().setInt("curLvl", 7);
        store().setInt("xpPoints", r.xp);
        dropPoint().XpPointsAndLevelUp();
        EXPECT_EQ(store().getInt("curLvl"), r.level.value_or(7)) << r.xp;
    }
}

// The factor is the share of experience lost: 80 * (1 - 0.25) = 60. A factor of 1.5 would give
// -40, which is held at 0, and fractions are cut off, so 99.9 earns 99.
TEST_F(DropPointTest, ExperienceOfAJob) {
    struct Case {
        int stored;
        float exp, factor;
        int earned, after, level;
    };
    const Case cases[] = {
        {250, 80, 0.25f, 60, 310, 2},
        {14990, 20, 0.0f, 20, 15010, 15}, // past the table: the level stays
        {0, 99.9f, 0.0f, 99, 99, 15},     // truncated, below level 1
        {1500, 80, 1.5f, 0, 1500, 4},     // a factor above 1 takes nothing away
    };
    accept();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        // Starting from 15 tells an untouched level from a rewritten one, and shows that the
        // stored level can also go down, as in the first case, which ends at 2.
        store().setInt("curLvl", 15);
        store().setInt("xpPoints", c.stored);
        jobs()._gmMissionsLevels[1]._missions[0]._expPoints = c.exp;
        controller().xp = c.factor;
        // Earning has to come before the level is worked out: in the first case the old 250 points
        // would give level 1, the new 310 give level 2.
        dropPoint().EarnedXpPoints();
        dropPoint().XpPointsAndLevelUp();
        EXPECT_EQ(dropPoint()._xpthisMission, c.earned);
        EXPECT_EQ(store().getInt("xpPoints"), c.after);
        EXPECT_EQ(store().getInt("curLvl"), c.level);
    }
}

// Below 60 the text counts whole seconds, from 60 on whole minutes with the rest dropped, so 3599
// is still 59 minutes. The unit stays plural for 1.
TEST_F(DropPointTest, TimeTakenTexts) {
    struct Case {
        float t;
        const char* shown;
    };
    for (Case c : {Case{0, "0 secs"}, Case{59.4f, "59 secs"}, Case{60, "1 mins"}, Case{61, "1 mins"},
                   Case{150, "2 mins"}, Case{3599, "59 mins"}})
        EXPECT_EQ(NewDropPoint::timeTakenText(c.t), c.shown) << c.t;
}

// Halves go to the even neighbour: 200 + 1350.5 gives 1550, 200 + 1351.5 gives 1552. The result is
// held between 0 and INT_MAX, so a loss larger than the balance empties the wallet and 1e12 cannot
// overflow it.
TEST_F(DropPointTest, CreditRoundsAndKeepsTheWalletInRange) {
    struct Case {
        int balance;
        double total;
        int after;
    };
    const Case cases[] = {
        {200, 1350, 1550}, {200, 1350.5, 1550},           {200, 1351.5, 1552}, {200, -150, 50},
        {200, -5000, 0},   {INT_MAX - 10, 1000, INT_MAX}, {0, 1e12, INT_MAX},  {100, -1e12, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewDropPoint::creditedBalance(c.balance, c.total), c.after)
            << c.balance << " + " << c.total;
}

// Continue destroys the completion manager at once; the pay and the experience still arrive,
// once, however early the player presses it.
TEST_F(DropPointTest, EveryCompletedJobIsCreditedOnce) {
    struct Case {
        const char* what;
        std::optional<double> continueAt; // none: let the routine finish
        bool leaveScene = false;
    };
    // The moments straddle the routine's steps: 0.1 s is before the experience at 0.25 s, and 1.0
    // s is after it but before the credit at 2.88 s. The first shows that nothing is lost, the
    // second that nothing already given is given again.
    const Case cases[] = {
        {"continue at 0.1 s", 0.1},
        {"continue at 1.0 s", 1.0},
        {"normal completion, continue afterwards", std::nullopt},
        {"scene left at 1.0 s", 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        store().setInt("MyMoney", 100);
        store().setInt("xpPoints", 250);
        store().deleteKey("Cautious5");
        accept();
        complete();
        if (c.continueAt)
            advance(*c.continueAt);
        else
            advance(kRoutine + 0.05);
        if (c.leaveScene)
            rt_->loadNow(kOther);
        else
            component<NewUIManager>("Screens").ContinueLevelCOmplete();
        EXPECT_FALSE(marker);
        // Waiting longer than a whole routine gives a leftover one time to pay again, which would
        // show in the balance below.
        if (!c.leaveScene) advance(kRoutine + 1.0);
        EXPECT_EQ(store().getInt("MyMoney"), 100 + kPay);
        EXPECT_EQ(store().getInt("xpPoints"), 310);
        EXPECT_EQ(store().getInt("curLvl"), 2);
        EXPECT_EQ(store().getInt("Cautious5"), 0); // the careful delivery counted once too
        if (!c.leaveScene) {
            EXPECT_EQ(controller().Gold, 100 + kPay);
        }
    }
}

// At 0.5 s the credit is still to come, so the balance checked here has to be written while the
// drop point is being destroyed, with the controller and the job list already gone.
TEST_F(DropPointTest, BooksCloseWithoutTheControllerOrTheStore) {
    store().setInt("MyMoney", 100);
    accept();
    complete();
    advance(0.5);
    // The controller goes first, as it may when the scene unloads.
    rt_->destroyNow(obj("Controller").self());
    rt_->destroyNow(obj("Jobs").self());
    rt_->destroyNow(marker);
    EXPECT_EQ(store().getInt("MyMoney"), 100 + kPay);

    // With the store gone nothing can be written, and nothing breaks.
    rt_->loadNow(kDrive);
    frames(1);
    accept();
    complete();
    advance(0.5);
    // The store is taken away just for the destruction and put back before the balance is read.
    Settings::install(nullptr);
    rt_->destroyNow(marker);
    Settings::install(&store());
    // Still 1450: the second job's pay could not be written, and the first one's is intact. A
    // credit that got through would make it 2800.
    EXPECT_EQ(store().getInt("MyMoney"), 100 + kPay);
}
