// The job countdown: loading, the minutes-and-seconds label, the minute borrow and the time-out
// panel, including the fractional minutes that a time extension writes.
#include "JobFlowFixture.h"

namespace {

class TImerScriptTest : public JobFlowTest {
public:
    void SetUp() override {
        JobFlowTest::SetUp();
        obj("UI/TimeOutPanel").setActive(false);
    }
    std::string label() { return text("UI/TimerPanel/Timer"); }
    // Runs frames until the time-out panel has come up `limit` seconds long; each time it shows,
    // it is counted, put away and the game resumed, so a second call would be seen too.
    int timeOutsWithin(double limit, double* firstAt = nullptr) {
        int shown = 0;
        const double start = GameClock::time();
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            frames(1);
            if (!active("UI/TimeOutPanel")) continue;
            if (shown++ == 0 && firstAt) *firstAt = GameClock::time() - start;
            obj("UI/TimeOutPanel").setActive(false);
            GameClock::setTimeScale(1.0f);
        }
        return shown;
    }
};

} // namespace

TEST_F(TImerScriptTest, LoadingSplitsWholeSecondsIntoMinutesAndSeconds) {
    struct Case {
        float total;
        float minutes, seconds;
        const char* label;
    };
    const Case cases[] = {
        {125.7f, 2, 5, "02 : 05"},   {600.0f, 10, 0, "10 : 00"}, {59.9f, 0, 59, "00 : 59"},
        {754.0f, 12, 34, "12 : 34"}, {0.4f, 0, 0, "00 : 00"},
    };
    pm().MissionActive = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        timer()._thetimetaken = 7.0f;
        timer().ConvertSecondsToMinutes(c.total);
        EXPECT_EQ(timer().minutes, c.minutes);
        EXPECT_EQ(timer().seconds, c.seconds);
        EXPECT_EQ(timer()._thetimetaken, 0.0f);
        EXPECT_FALSE(timer().startCounter); // loading neither starts nor stops the count
        frames(1);
        EXPECT_EQ(label(), c.label);
    }
}

TEST_F(TImerScriptTest, LabelRules) {
    struct Case {
        float minutes, seconds;
        bool job;
        const char* label;
    };
    const Case cases[] = {
        {4, 9.3f, true, "04 : 9"},  // seconds above 9 lose the leading zero, whatever they round to
        {4, 9.6f, true, "04 : 10"}, //
        {4, 8.6f, true, "04 : 09"}, // rounded to 9, still below 10
        {12, 5, true, "12 : 05"},   //
        {12, 30, true, "12 : 30"},  //
        {9, 45, true, "09 : 45"},   //
        {10, 10, true, "10 : 10"},  //
        {0, 60, true, "00 : 60"},   // the frame after a minute is borrowed
        {12, 30, false, "00 : 00"}, // no job: always idle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " min " + std::to_string(c.seconds) + " s");
        pm().MissionActive = c.job;
        timer().startCounter = false;
        timer().minutes = c.minutes;
        timer().seconds = c.seconds;
        frames(1);
        EXPECT_EQ(label(), c.label);
    }
}

TEST_F(TImerScriptTest, CountsDownAndBorrowsAMinuteAtZero) {
    pm().MissionActive = true;
    timer().ConvertSecondsToMinutes(61.0f);
    timer().startCounter = true;
    for (int i = 0; i < 70 && timer().seconds > 0.0f; ++i)
        frames(1);
    ASSERT_LE(timer().seconds, 0.0f);
    EXPECT_EQ(timer().minutes, 1.0f);
    const float taken = timer()._thetimetaken;
    EXPECT_NEAR(taken, 1.0f, 0.02f);

    // The borrow frame sets exactly 60 and counts no time taken.
    frames(1);
    EXPECT_EQ(timer().minutes, 0.0f);
    EXPECT_EQ(timer().seconds, 60.0f);
    EXPECT_EQ(timer()._thetimetaken, taken);
    EXPECT_EQ(label(), "00 : 60");
    run(30.0);
    EXPECT_EQ(label(), "00 : 30");
    EXPECT_NEAR(timer().timeLeft(), 30.0f, 0.05f);
}

// Whole minutes and the fractional minutes of a time extension both end in exactly one time-out
// panel, after the time they stand for.
TEST_F(TImerScriptTest, TimesOutOnceDuringAJob) {
    struct Case {
        float minutes, seconds;
        double expectedAt; // seconds of game time, within a few frames
    };
    const Case cases[] = {{0, 2, 2.0}, {1, 30, 90.0}, {2.5f, 0, 150.0}, {0.25f, 10, 25.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " min " + std::to_string(c.seconds) + " s");
        GameClock::setTimeScale(1.0f);
        pm().MissionActive = true;
        timer().minutes = c.minutes;
        timer().seconds = c.seconds;
        timer().startCounter = true;
        double at = -1.0;
        EXPECT_EQ(timeOutsWithin(c.expectedAt + 20.0, &at), 1);
        EXPECT_NEAR(at, c.expectedAt, 0.2);
        EXPECT_FALSE(timer().startCounter);
        EXPECT_EQ(label(), "00 : 00");
    }
}

TEST_F(TImerScriptTest, NoPanelWithoutAJob) {
    pm().MissionActive = false;
    timer().ConvertSecondsToMinutes(1.0f);
    timer().startCounter = true;
    EXPECT_EQ(timeOutsWithin(5.0), 0);
    // A job that ends while counting stops the count at once.
    EXPECT_FALSE(timer().startCounter);
    EXPECT_EQ(label(), "00 : 00");
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
}

TEST_F(TImerScriptTest, ResetShowsIdle) {
    pm().MissionActive = true;
    timer().ConvertSecondsToMinutes(200.0f);
    frames(1);
    ASSERT_EQ(label(), "03 : 20");
    timer().ResetTImer();
    EXPECT_EQ(label(), "00 : 00");
    EXPECT_EQ(timer().minutes, 0.0f);
    EXPECT_EQ(timer().seconds, 0.0f);
}
