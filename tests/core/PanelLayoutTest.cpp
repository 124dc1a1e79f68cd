// The panel layouts in the real scenes: what each one leaves switched on, the time scale and the
// flags it sets, and what it must leave alone (the goods quality display, the exit page).
#include "CoreFixture.h"

#include "platform/vehicle/VehicleController.h"

#include <optional>

using namespace coretest;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// What a layout does to the goods quality display. Untouched is checked against the state the test
// set before the call, not against a fixed value, so a row can tell a layout that leaves the
// display alone from one that switches it.
enum class Quality { Untouched, On, Off };

// One row of the layout table: the state set before the call and what must hold after it. The
// table fills rows by position, so a new field belongs at the end, with a default, or the existing
// rows shift their meaning.
struct LayoutCase {
    int num;
    std::vector<std::string> on;         // routed panels on afterwards, in routedPanels() order
    std::optional<float> timeScale = {}; // nothing: left as it was
    Quality quality = Quality::Untouched;
    bool mission = false;
    float goods = 100.0f;           // the goods gauge's value before the call
    bool qualityBefore = true;      // the quality display before the call
    std::optional<bool> pause = {}; // PauseGame afterwards; nothing: left as it was
    int adverts = 0;                // interstitials asked for
};

// Builds the test's name, which must be unique within the suite and made of letters, digits and
// underscores; hence "Minus1" for -1. Layout 19 on a job with goods at 0 and the display off
// becomes "Layout19_GoodsGone_QualityOff". Rows that share a number must differ in the job, in
// goods gone during a job or in qualityBefore, or their names collide.
std::string caseName(const LayoutCase& c) {
    std::string n = c.num < 0 ? "Minus" + std::to_string(-c.num) : std::to_string(c.num);
    if (c.mission) n += c.goods <= 0 ? "_GoodsGone" : "_OnAJob";
    if (!c.qualityBefore) n += "_QualityOff";
    return "Layout" + n;
}

class Layout : public CoreFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Every routed panel on, so the check sees which ones the layout switched off.
    void everythingOn() {
        // panel() throws when a field is missing or empty, so a scene lacking a routed panel fails
        // here, before the layout is called.
        for (const std::string& name : routedPanels())
            panel(name).setActive(true);
    }
};

const std::vector<std::string> kBack{"SettingBack"};
// Listed in routedPanels() order, because the comparison with panelsOn() is sensitive to order.
const std::vector<std::string> kDriving{"PlayPanel",  "TimerPanel", "MiniMap",
                                        "MiniButton", "MinMapObj",  "SettingBack"};

} // namespace

// Run in the driving scene, which carries every panel the layouts route.
TEST_P(Layout, LeavesItsPanelsAndFlags) {
    const LayoutCase& c = GetParam();
    // The scene runs its first frames before the state is set up. No frame runs between the layout
    // call and the checks, so they see what the call itself did and not what a later update made
    // of it.
    load(PlayOne);
    frames(1);
    pm().MissionActive = c.mission;
    pm().GoodsDamageSlider->setValue(c.goods);
    pm().QualityPanel->setActive(c.qualityBefore);
    pm().ExitPanel->setActive(true);
    // Layout 11 toggles on this flag and not on the panel's own state: with the flag off it must
    // leave InfoPanel on, although everythingOn() has already switched the panel on.
    pm().InfoPanelON = false;
    everythingOn();
    // Half speed is neither of the scales the layouts set, 0 and 1, so a scale left alone can be
    // told from one that was set.
    GameClock::setTimeScale(0.5f);
    // Counted as a difference, so adverts asked for while the scene loads don't enter the result.
    int advertsBefore = adverts();

    pm().PanelSettings(c.num);

    EXPECT_THAT(panelsOn(), ElementsAreArray(c.on));
    EXPECT_EQ(GameClock::timeScale(), c.timeScale.value_or(0.5f));
    bool quality = c.quality == Quality::Untouched ? c.qualityBefore : c.quality == Quality::On;
    EXPECT_EQ(pm().QualityPanel->activeSelf(), quality);
    EXPECT_TRUE(pm().ExitPanel->activeSelf()) << "the exit page is never routed";
    EXPECT_EQ(pm().PauseGame, c.pause.value_or(false));
    EXPECT_EQ(adverts() - advertsBefore, c.adverts);
    EXPECT_THAT(faultLines(), IsEmpty());
}

// Numbers with no panels of their own, such as 99 and -1, still switch everything off but
// SettingBack; only layout 4 leaves that one off too. Layout 19 has three rows because its outcome
// depends on the job: without one time runs at 1 and the quality display goes off, with goods at
// 40 both stay as they were, and with goods at 0 time stops and the display comes on. The fixture
// clears the advert latch before each row, so an earlier row can't hold back an advert.
INSTANTIATE_TEST_SUITE_P(
    Table, Layout,
    ::testing::Values(
        LayoutCase{
            0, {"HomeGarage", "GarageMiddlePanel", "ProfileTopPanel", "ProfileBottomPanel", "SettingBack"}},
        LayoutCase{1, kDriving, {}, Quality::Off}, LayoutCase{1, kDriving, {}, Quality::On, true, 100, false},
        LayoutCase{2, kBack}, LayoutCase{3, kBack},
        LayoutCase{4, {"PausePanel", "SettingPanel"}, 0.0f, Quality::Untouched, false, 100, true, true},
        LayoutCase{5, {"SettingPanel", "SettingBack"}},
        LayoutCase{6, {"TimeOutPanel", "SettingBack"}, 0.0f, Quality::Untouched, false, 100, true, {}, 1},
        LayoutCase{7, {"GoodsPanel", "SettingBack"}, 0.0f, Quality::Untouched, false, 100, true, {}, 1},
        LayoutCase{8, {"CompletePanel", "SettingBack"}}, LayoutCase{9, {"JobPanel", "SettingBack"}},
        LayoutCase{10, kBack},
        LayoutCase{11,
                   {"InfoPanel", "HomeGarage", "GarageMiddlePanel", "ProfileTopPanel", "ProfileBottomPanel",
                    "SettingBack"}},
        LayoutCase{12, kBack}, LayoutCase{13, {"SettingPanel", "SettingBack"}},
        LayoutCase{14, {"SettingPanel", "SettingBack"}}, LayoutCase{15, {"SettingPanel", "SettingBack"}},
        LayoutCase{16, {"ProfileTopPanel", "SettingBack"}}, LayoutCase{17, kBack},
        LayoutCase{18, {"SettingPanel", "SettingBack"}},
        LayoutCase{19,
                   {"PlayPanel", "MiniMap", "MiniButton", "GoodsPanel", "MinMapObj", "SettingBack"},
                   1.0f,
                   Quality::Off,
                   false,
                   100,
                   true,
                   {},
                   1},
        LayoutCase{19,
                   {"PlayPanel", "MiniMap", "MiniButton", "GoodsPanel", "MinMapObj", "SettingBack"},
                   {},
                   Quality::Untouched,
                   true,
                   40,
                   false,
                   {},
                   1},
        LayoutCase{19,
                   {"PlayPanel", "MiniMap", "MiniButton", "GoodsPanel", "MinMapObj", "SettingBack"},
                   0.0f,
                   Quality::On,
                   true,
                   0,
                   false,
                   {},
                   1},
        LayoutCase{
            20,
            {"PlayPanel", "TimerPanel", "MiniMap", "MiniButton", "TimeOutPanel", "MinMapObj", "SettingBack"},
            1.0f,
            Quality::Off},
        LayoutCase{
            20,
            {"PlayPanel", "TimerPanel", "MiniMap", "MiniButton", "TimeOutPanel", "MinMapObj", "SettingBack"},
            0.0f,
            Quality::On,
            true,
            100,
            false},
        LayoutCase{21, kDriving, {}, Quality::Off},
        LayoutCase{21, kDriving, {}, Quality::On, true, 100, false},
        LayoutCase{22, kDriving, 1.0f, Quality::Off}, LayoutCase{23, kDriving, 1.0f, Quality::Off},
        LayoutCase{23, kDriving, 1.0f, Quality::On, true, 100, false},
        LayoutCase{24, {"CityMapPanel", "SettingBack"}}, LayoutCase{25, kBack},
        LayoutCase{26, {"LoadingScreen", "SettingBack"}}, LayoutCase{27, kBack}, LayoutCase{99, kBack},
        LayoutCase{-1, kBack}),
    [](const auto& info) { return caseName(info.param); });

// ---------------------------------------------------------------------------------------------

TEST_F(CoreFixture, JobCompleteLayoutPlaysTheResultPage) {
    load(PlayOne);
    // Set beforehand so that the check below proves the layout clears it.
    pm().SteeringGet = true;
    pm().PanelSettings(8);
    EXPECT_EQ(pages().screenNum, 5);
    EXPECT_FALSE(pm().SteeringGet);
    EXPECT_TRUE(pm().CompletePanel->activeSelf());
}

TEST_F(CoreFixture, InfoLayoutTogglesThePanel) {
    load(Garage);
    // The calls follow one another in a single scene, so each starts from the flag the one before
    // it left.
    for (bool shown : {true, false, true}) {
        pm().PanelSettings(11);
        EXPECT_EQ(pm().InfoPanel->activeSelf(), shown);
        EXPECT_EQ(pm().InfoPanelON, shown);
        EXPECT_TRUE(pm().HomeGarage->activeSelf());
    }
}

TEST_F(CoreFixture, FuelLayoutAddsHalfTheTankUpToFull) {
    load(PlayOne);
    struct Fill {
        float before, after;
    };
    // Half the tank is 50 on this gauge: 20 becomes 70, while 80 would reach 130 and stops at 100.
    for (Fill f : {Fill{20, 70}, Fill{0, 50}, Fill{80, 100}, Fill{100, 100}}) {
        pm().FuelSlider->setValue(f.before);
        pm().PanelSettings(22);
        EXPECT_FLOAT_EQ(pm().FuelSlider->value(), f.after) << f.before;
    }
}

TEST_F(CoreFixture, TutorialSettingHidesEveryTutorialObject) {
    load(PlayOne);
    const char* fields[] = {"TutorialPanel", "StartTut", "AcceleratorTut", "TrailerTut", "MapTut", "NewTut"};
    // Switched on first, or objects that were already off would pass without the call doing
    // anything.
    for (const char* f : fields)
        panel(f).setActive(true);
    pm().TutorialSetting(3);
    for (const char* f : fields)
        EXPECT_FALSE(panel(f).activeSelf()) << f;
}

// ---------------------------------------------------------------------------------------------
// Steering modes.

namespace {

// One steering choice made from the settings page. The wheel and tilt values are compared only in
// the driving scene; in the garage rows they are not read.
struct SteeringCase {
    Scene scene;
    int num;
    bool paused;
    int stored;
    const char* mark; // the one mark shown
    bool steeringGet, wheel, tilt;
};

class Steering : public CoreFixture, public ::testing::WithParamInterface<SteeringCase> {};

} // namespace

TEST_P(Steering, StoresTheModeShowsItsMarkAndSetsTheTruck) {
    const SteeringCase& c = GetParam();
    load(c.scene);
    // The flag is set directly, so the rows can pair it with either scene. It decides which of
    // SettingBack and PausePanel accompanies the settings page.
    pm().PauseGame = c.paused;
    pm().PanelSettings(c.num);

    EXPECT_EQ(store().getInt("ControlsSet"), c.stored);
    EXPECT_TRUE(pm().SettingPanel->activeSelf());
    EXPECT_EQ(pm().SettingBack->activeSelf(), !c.paused);
    EXPECT_EQ(pm().PausePanel->activeSelf(), c.paused);
    for (const char* mark : {"SteerOn", "TouchOn", "AccelerometerOn"})
        EXPECT_EQ(panel(mark).activeSelf(), std::string(mark) == c.mark) << mark;
    EXPECT_EQ(pm().SteeringGet, c.steeringGet);
    // Only here is the truck looked up. playerIns is dereferenced unchecked, so it must already be
    // linked once load() returns.
    if (c.scene == PlayOne) {
        auto& controller = *pm().playerIns->get<VehicleController>();
        EXPECT_EQ(controller.steeringWheel, c.wheel);
        EXPECT_EQ(controller.tilt, c.tilt);
    }
}

// Layout 13 sets SteeringGet in the driving scene but leaves it off in the garage, though both
// store mode 1. The paused garage row shows that the page follows the flag and not the scene.
INSTANTIATE_TEST_SUITE_P(
    Modes, Steering,
    ::testing::Values(SteeringCase{PlayOne, 13, false, 1, "SteerOn", true, true, false},
                      SteeringCase{PlayOne, 14, false, 2, "TouchOn", false, false, false},
                      SteeringCase{PlayOne, 15, false, 3, "AccelerometerOn", false, false, true},
                      SteeringCase{PlayOne, 13, true, 1, "SteerOn", true, true, false},
                      SteeringCase{Garage, 14, false, 2, "TouchOn", false, false, false},
                      SteeringCase{Garage, 13, true, 1, "SteerOn", false, false, false}),
    [](const ::testing::TestParamInfo<SteeringCase>& info) {
        const SteeringCase& c = info.param;
        return caseName(std::string("layout ") + std::to_string(c.num) + " in " + sceneName(c.scene) +
                        (c.paused ? " paused" : ""));
    });

// Tilt chosen while driving in wheel mode: the per-frame rule keeps the wheel off from then on.
TEST_F(CoreFixture, TiltAfterWheelKeepsTheWheelOff) {
    load(PlayOne);
    auto& controller = *pm().playerIns->get<VehicleController>();
    pm().PanelSettings(13);
    frames(1);
    EXPECT_TRUE(controller.steeringWheel);
    pm().PanelSettings(15);
    // Several frames, so that a per-frame update switching the wheel back on would be caught.
    frames(3);
    EXPECT_FALSE(controller.steeringWheel);
    EXPECT_TRUE(controller.tilt);
}

// ---------------------------------------------------------------------------------------------
// The showroom layout per scene.

TEST_F(CoreFixture, ShowroomLayoutOpensTheTruckPanelOnlyInTheShowroom) {
    load(Home);
    pm().PanelSettings(16);
    EXPECT_TRUE(pm().TruckPanel->activeSelf());
    EXPECT_TRUE(pm().ProfileTopPanel->activeSelf());

    // The load brings in another controller. pm() looks up the instance at each call, so no
    // reference to the old one is kept across it.
    load(PlayOne);
    pm().PanelSettings(16);
    EXPECT_FALSE(pm().TruckPanel->activeSelf());
    EXPECT_TRUE(pm().ProfileTopPanel->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// One interstitial per two seconds of game time from the goods-destroyed layout.

TEST_F(CoreFixture, GoodsDestroyedShowsOneAdvertPerTwoSecondsOfGameTime) {
    load(PlayOne);
    struct Call {
        double after; // game seconds since the previous call
        int adverts;  // total so far
    };
    int before = adverts();
    // The calls fall at 0, 0, 1.0, 1.9, 2.2, 3.7 and 5.8 seconds. The advert at 0 blocks those up
    // to 1.9, the one at 2.2 blocks 3.7, and 5.8 is free again. Blocked calls don't restart the
    // wait, or the call at 2.2 would be refused as well.
    for (Call c :
         {Call{0, 1}, Call{0, 1}, Call{1.0, 1}, Call{0.9, 1}, Call{0.3, 2}, Call{1.5, 2}, Call{2.1, 3}}) {
        runFor(c.after);
        pm().PanelSettings(19);
        EXPECT_EQ(adverts() - before, c.adverts) << "after " << c.after;
    }
    // The line is logged once per advert shown, not once for each of the seven calls.
    EXPECT_EQ(Log::count("任务胜利/失败"), 3u);
}

// Goods gone during a job freeze game time, and the latch only runs down in game time.
TEST_F(CoreFixture, FrozenGameTimeHoldsTheAdvertLatch) {
    load(PlayOne);
    pm().MissionActive = true;
    pm().GoodsDamageSlider->setValue(0.0f);
    int before = adverts();
    pm().PanelSettings(19);
    EXPECT_EQ(GameClock::timeScale(), 0.0f);
    // These frames pass with the time scale at 0, so the latch must still be set after them and
    // the second call adds no advert.
    frames(300); // five seconds of real time
    pm().PanelSettings(19);
    EXPECT_EQ(adverts() - before, 1);
    EXPECT_TRUE(PlayManager::isCallBack);

    // With the job ended, the last layout call no longer stops time. The clock is started by hand,
    // since runFor needs game time to move for the latch to run down.
    pm().MissionActive = false;
    GameClock::setTimeScale(1.0f);
    runFor(2.1);
    EXPECT_FALSE(PlayManager::isCallBack);
    pm().PanelSettings(19);
    EXPECT_EQ(adverts() - before, 2);
}

// The latch is the process's, not the scene's: it is still set in the next scene, where the new
// controller counts its own two seconds.
TEST_F(CoreFixture, AdvertLatchOutlivesASceneChange) {
    load(PlayOne);
    pm().PanelSettings(19);
    runFor(1.5);
    load(Garage);
    EXPECT_TRUE(PlayManager::isCallBack);
    // By now 2.5 seconds have passed since the advert, but only 1.0 in this scene, so the latch
    // holds. The next 1.1 bring the new controller's own count to 2.1 and release it.
    runFor(1.0);
    EXPECT_TRUE(PlayManager::isCallBack);
    runFor(1.1);
    EXPECT_FALSE(PlayManager::isCallBack);
}
