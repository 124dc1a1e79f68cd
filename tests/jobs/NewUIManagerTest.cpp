// The job screens: the job list prompt, steering modes, pause, the drive start and the continue
// step after a result with its timeline.
#include "ResultFixture.h"
#include "jobs/MissionButtonScript.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/ui/ImageView.h"
#include "platform/vehicle/VehicleController.h"

namespace {

// Each test presses one screen method on the small drive and reads the effect from the scene, the
// store or the GUI switch. The steering tests meet in the stored "con" value: the choice buttons
// write it, and SteeringOrButtons reads it to set the car's wheel. Continuing after a result needs
// a finished job first, so that test runs accept() and complete() before it. Effects that come
// later are checked against GameClock, just before and just after they are due.
class NewUIManagerTest : public ResultTest {
public:
    NewUIManager& screens() { return component<NewUIManager>("Screens"); }
    ChaseCamera& addCamera() { return rt_->createObject("Camera")->add<ChaseCamera>(); }
    VehicleController& addCar() { return rt_->createObject("Car")->add<VehicleController>(); }
};

} // namespace

TEST_F(NewUIManagerTest, StartFindsTheCountersAndTheTimer) {
    NewUIManager& s = screens();
    EXPECT_EQ(s._gmInstance.get(), &jobs());
    EXPECT_EQ(s._totRvInstance.get(), obj("UI/Result/Total").get<TotalRevenueBonus>());
    EXPECT_EQ(s._jbInstance.get(), obj("UI/Result/JobMoney").get<JobMoneyBonus>());
    EXPECT_EQ(s._goodsDamage.get(), obj("UI/Result/Goods").get<GoodDamageCharges>());
    EXPECT_EQ(s._tymResetInstance.get(), &timer());
    EXPECT_EQ(s._conCompltPannel.get(), &obj("UI/Contracts"));
}

// The result page is hidden while the drive starts; continuing must still reach its counters.
TEST_F(NewUIManagerTest, CountersOnAHiddenResultPageAreFoundAndCleared) {
    obj("UI/Result").setActive(false);
    // The fixture's own screens have already started, so a second manager is added after the page
    // is hidden. The frame that follows lets it start and do its lookup in that state.
    NewUIManager& late = rt_->createObject("LateScreens")->add<NewUIManager>();
    frames(1);
    TotalRevenueBonus& total = *obj("UI/Result/Total").get<TotalRevenueBonus>();
    EXPECT_EQ(late._totRvInstance.get(), &total);
    EXPECT_EQ(late._tymBonusInstance.get(), obj("UI/Result/TimeBonus").get<TotalTImeBonus>());
    total._rewards = 2826;
    total._earnedRewards = 2826;
    late.ContinueLevelCOmplete();
    EXPECT_EQ(total._rewards, 0.0f);
    EXPECT_EQ(total._earnedRewards, 0.0f);
}

TEST_F(NewUIManagerTest, JobListPromptShowsTheCurrentCitysJobs) {
    jobs()._currentCityNo = 3;
    // Only key 132 is stored by this test, yet clickableTrue is expected on all five buttons, so
    // the flag must not be read as "this job is unlocked".
    store().setInt("132", 1);
    screens().LevelSelectScreenPrompt();
    EXPECT_FALSE(obj("UI/StartPoint").activeSelf());
    EXPECT_FALSE(obj("UI/StartPoint").child(0)->activeSelf());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::string button = "UI/JobList/Button" + std::to_string(i);
        EXPECT_EQ(text(button + "/Frame/Title"), "Job 3-" + std::to_string(i));
        EXPECT_EQ(text(button + "/Frame/Title/Price"), "1000");
        MissionButtonScript& script = component<MissionButtonScript>(button);
        EXPECT_EQ(script.missionkey, 130.0f + static_cast<float>(i));
        EXPECT_TRUE(script.clickableTrue); // the lock state was worked out for that key
    }
}

TEST_F(NewUIManagerTest, SteeringModeFollowsTheStoredChoice) {
    VehicleController& car = addCar();
    struct Case {
        int con;
        bool before, after;
    };
    // Mode 0 turns the wheel off and mode 1 turns it on, each starting from the opposite state so
    // that the change shows. Mode 2 is tried from both states: with one alone, code that forced
    // that same value would pass too.
    for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{2, false, false}}) {
        store().setInt("con", c.con);
        car.steeringWheel = c.before;
        screens().SteeringOrButtons();
        EXPECT_EQ(car.steeringWheel, c.after) << c.con;
    }
    // Pause takes the wheel and the GUI away; with an unknown mode, continuing gives back the GUI only.
    car.steeringWheel = true;
    store().setInt("con", 2);
    screens().PausePannel();
    EXPECT_FALSE(car.steeringWheel);
    EXPECT_FALSE(ImmediateGui::enabled());
    screens().ContinuePauseButton();
    EXPECT_FALSE(car.steeringWheel);
    EXPECT_TRUE(ImmediateGui::enabled());
}

TEST_F(NewUIManagerTest, SteeringChoiceButtons) {
    auto look = [this](const char* path) { return component<ImageView>(path).picture.name; };
    // In the picture names the digit 1 marks the chosen mode and 0 the other, so each press has to
    // change both images: w1 with b0, then w0 with b1.
    screens().SteeringSelect();
    EXPECT_EQ(store().getInt("con"), 1);
    EXPECT_EQ(look("UI/WheelMode"), "w1");
    EXPECT_EQ(look("UI/ButtonsMode"), "b0");
    screens().ButtonControl();
    EXPECT_EQ(store().getInt("con"), 0);
    EXPECT_EQ(look("UI/WheelMode"), "w0");
    EXPECT_EQ(look("UI/ButtonsMode"), "b1");
}

TEST_F(NewUIManagerTest, ContinueAfterAResult) {
    ChaseCamera& camera = addCamera();
    Ref<SceneObject> loaded = rt_->createObject("Loaded");
    loaded->setTag("loadedTruck");
    // The loading page is switched on by hand so that the timeline below can see it go off.
    obj("UI/Loading").setActive(true);
    accept();
    complete();
    advance(kRoutine + 0.1);
    ASSERT_FALSE(ImmediateGui::enabled());
    // A countdown that is not zero, so that the reset at the end of the timeline can be told from
    // a timer that had already run out.
    timer().minutes = 3;

    screens().ContinueLevelCOmplete();
    const double start = GameClock::time();
    EXPECT_TRUE(obj("Board").activeSelf());
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(marker);
    EXPECT_EQ(camera.target.get(), &obj("Truck"));

    struct Check {
        double at;
        bool loading, finish, gui;
        const char* timerText;
    };
    // The rows stand 0.01 s either side of two marks. At 1.4 s the loading and finish pages go and
    // the GUI returns; at 3.2 s the finish page comes back and the countdown is cleared. A null
    // text skips the timer check.
    const Check checks[] = {
        {1.39, true, true, false, nullptr},
        {1.41, false, false, true, nullptr},
        {3.19, false, false, true, nullptr},
        {3.21, false, true, true, "00 : 00"},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // Waits only for what is left until the row's time, so rounding to whole steps does not
        // add up from row to row.
        advance(c.at - (GameClock::time() - start));
        EXPECT_EQ(obj("UI/Loading").activeSelf(), c.loading);
        EXPECT_EQ(obj("UI/Finish").activeSelf(), c.finish);
        EXPECT_EQ(ImmediateGui::enabled(), c.gui);
        if (c.timerText) {
            EXPECT_EQ(text("Timer"), c.timerText);
            EXPECT_EQ(timer().minutes, 0.0f);
        }
    }
}

TEST_F(NewUIManagerTest, DriveHandsTheCameraToTheTruck) {
    ChaseCamera& camera = addCamera();
    Ref<SceneObject> showcase = rt_->createObject("Showcase");
    showcase->setTag("homeScr");
    ImmediateGui::setEnabled(false);
    screens().Drive();
    const double start = GameClock::time();
    EXPECT_TRUE(obj("UI/Loading").activeSelf());
    advance(0.125);
    EXPECT_FALSE(showcase);
    EXPECT_FALSE(obj("UI/Loading").activeSelf());
    EXPECT_EQ(camera.target.get(), &obj("Truck"));
    EXPECT_FALSE(ImmediateGui::enabled());
    // 0.125 s is not a whole number of 0.01 s steps, so the rest of the wait is taken from the
    // clock rather than as a fixed 0.18 s.
    advance(0.305 - (GameClock::time() - start));
    EXPECT_TRUE(ImmediateGui::enabled());
}

TEST_F(NewUIManagerTest, StartEngineRecordsTheTruck) {
    VehicleController& car = addCar();
    // Stopped first, so that a running engine afterwards can only come from StartEngine.
    car.engineRunning = false;
    screens().StartEngine();
    EXPECT_TRUE(car.engineRunning);
    EXPECT_EQ(screens()._currTruck.get(), &car.object());
}
