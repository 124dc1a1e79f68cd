// The speed and distance readouts and the fuel gauge of a running job.
#include "DrivingFixture.h"

#include "jobs/NewGameManager.h"

namespace {

class ReadoutsTest : public DrivingTest {};

} // namespace

TEST_F(ReadoutsTest, DistanceReadsWholeUnitsWithHalvesToEven) {
    struct Case {
        float units; // from the drop point at the origin
        const char* text;
    };
    const Case cases[] = {
        {249.9f, "62 m"}, // 249 × 0.25 = 62.25
        {250.0f, "1 km"}, {625.0f, "2 km"}, {875.0f, "4 km"},  {10.0f, "2 m"},
        {14.0f, "4 m"},   {0.0f, "0 m"},    {1000.9f, "4 km"},
    };
    pm().MissionActive = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        obj("Truck").setPosition({0.0f, 0.0f, c.units});
        pm().GetDistance();
        EXPECT_EQ(text("UI/Distance"), c.text);
    }
}

TEST_F(ReadoutsTest, SpeedReadsRoundedWithHalvesToEven) {
    struct Case {
        float kmh;
        const char* text;
    };
    for (Case c : {Case{0.5f, "0 Km/h"}, Case{1.5f, "2 Km/h"}, Case{2.5f, "2 Km/h"}, Case{99.6f, "100 Km/h"},
                   Case{0.0f, "0 Km/h"}}) {
        pm().speed = c.kmh;
        pm().GetDistance();
        EXPECT_EQ(text("UI/Speed"), c.text) << c.kmh;
    }
}

TEST_F(ReadoutsTest, WithoutAJobToMeasureTheDistanceKeepsItsTextAndTheSpeedStillShows) {
    obj("Truck").setPosition({0.0f, 0.0f, 40.0f});
    pm().speed = 30.0f;
    pm().GetDistance(); // no job running
    EXPECT_EQ(text("UI/Distance"), "-");
    EXPECT_EQ(text("UI/Speed"), "30 Km/h");

    // A job cursor that names no job in the catalogue has no drop point to measure to.
    pm().MissionActive = true;
    NewGameManager::instance->_currMissionIndex = 5;
    pm().speed = 31.0f;
    pm().GetDistance();
    EXPECT_EQ(text("UI/Distance"), "-");
    EXPECT_EQ(text("UI/Speed"), "31 Km/h");
}

TEST_F(ReadoutsTest, FuelCountsTheJobsGameSecondsUpToItsAllowance) {
    SliderView& fuel = *obj("UI/Fuel").get<SliderView>();
    fuel.setMaxValue(120.0f);
    fuel.setValue(0.0f);
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.5); ++i) {
            frame(0.5);
            pm().GetFuel();
        }
    };

    run(10.0); // no job: the gauge is not touched
    EXPECT_EQ(fuel.value(), 0.0f);

    pm().MissionActive = true;
    GameClock::setTimeScale(0.0f); // paused
    run(10.0);
    EXPECT_EQ(fuel.value(), 0.0f);

    GameClock::setTimeScale(1.0f);
    run(119.5);
    EXPECT_FLOAT_EQ(fuel.value(), 119.5f);
    run(0.5);
    EXPECT_FLOAT_EQ(fuel.value(), 120.0f);
    run(30.0);
    EXPECT_FLOAT_EQ(fuel.value(), 120.0f);
}
