// The instruments that follow the camera view, and the panels while the start show runs.
#include "DrivingFixture.h"

#include <array>

namespace {

class CamViewPanelsTest : public DrivingTest {
protected:
    // The scene numbers the dials from 1, so entry 0 is Meter1 and entry 4 is Meter5.
    std::array<bool, 5> meters() {
        std::array<bool, 5> on{};
        for (size_t i = 0; i < on.size(); ++i)
            on[i] = obj("UI/Meter" + std::to_string(i + 1)).activeSelf();
        return on;
    }
    // A mixed set gives false for either argument, so a check for "all off" also fails when a
    // single dial stays lit.
    bool allMeters(bool on) {
        for (bool m : meters())
            if (m != on) return false;
        return true;
    }
};

} // namespace

TEST_F(CamViewPanelsTest, InCabHidesTheDialsAndDriverOtherViewsBringThemBackWhileDriving) {
    struct Case {
        const char* name;
        int cameraCount;
        bool paused, playPanel;
        bool shown; // dials, driver, minimap and its button
    };
    const Case cases[] = {
        {"chase while driving", 0, false, true, true},
        {"show ended while driving", 7, false, true, true},
        {"in-cab", 6, false, true, false},
        {"in-cab while paused", 6, true, true, false},
        {"chase while paused", 0, true, true, false},
        {"chase without the driving panel", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the opposite of the in-cab look, so both directions are seen.
        const bool start = c.cameraCount == 6;
        for (int i = 1; i <= 5; ++i)
            obj("UI/Meter" + std::to_string(i)).setActive(start);
        obj("Truck/Driver").setActive(start);
        // The minimap and its button start off in each row, so finding them on means that
        // CheckCamView switched them on.
        obj("UI/MiniMap").setActive(false);
        obj("UI/MiniButton").setActive(false);
        obj("UI/PlayPanel").setActive(c.playPanel);
        pm().PauseGame = c.paused;
        pm().CameraCount = c.cameraCount;

        pm().CheckCamView();

        // There are three outcomes: in-cab turns the dials and driver off, another view while
        // driving turns them on, and otherwise they keep their starting state. "Chase while
        // paused" starts dark and must stay dark.
        const bool expected = c.cameraCount == 6 ? false : (c.shown ? true : start);
        EXPECT_TRUE(allMeters(expected));
        EXPECT_EQ(obj("Truck/Driver").activeSelf(), expected);
        // The in-cab view leaves the minimap as it is.
        EXPECT_EQ(obj("UI/MiniMap").activeSelf(), c.shown);
        EXPECT_EQ(obj("UI/MiniButton").activeSelf(), c.shown);
    }
}

TEST_F(CamViewPanelsTest, ATruckWithoutADriverFigureStillSwitchesTheDials) {
    // With no truck there is no driver figure to look up, and the dials must still switch both
    // ways.
    pm().playerIns = {};
    obj("UI/PlayPanel").setActive(true);
    pm().CameraCount = 6;
    pm().CheckCamView();
    EXPECT_TRUE(allMeters(false));
    pm().CameraCount = 0;
    pm().CheckCamView();
    EXPECT_TRUE(allMeters(true));
}

TEST_F(CamViewPanelsTest, StartCameraUIHidesEverythingWhileTheShowRuns) {
    const char* driving[] = {"UI/PlayPanel", "UI/TimerPanel", "UI/MiniMap", "UI/MiniButton", "UI/MinMapObj"};
    // Raised once, before the loop: the first round must lower it and the later rounds must not
    // bring it back.
    obj("UI/PausePanel").setActive(true);
    // 1 is the running show and comes first, so the round with 7 has hidden panels to bring back.
    // The round with 0 then checks that they stay.
    for (int count : {1, 7, 0}) {
        SCOPED_TRACE(count);
        pm().CameraCount = count;
        pm().StartCameraUI();
        for (const char* path : driving)
            EXPECT_EQ(obj(path).activeSelf(), count != 1) << path;
        EXPECT_FALSE(obj("UI/PausePanel").activeSelf());
    }
}
