#include "platform/LocalClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using TimePoint = LocalClock::TimePoint;

// POSIX zone rules need no zone database, so these run the same on any machine.
constexpr const char* kUtc = "UTC0";
constexpr const char* kIndia = "IST-5:30";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

TimePoint at(year_month_day date, hours h, minutes m, seconds s) {
    return sys_days{date} + h + m + s;
}

class LocalClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
    }
    void TearDown() override {
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        LocalClock::useSystemClock();
    }
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> savedTz;
};

TEST_F(LocalClockTest, SetFreezesAndAdvanceMovesOn) {
    const TimePoint t = at(2024y / March / 10, 6h, 0min, 0s);
    LocalClock::set(t);
    EXPECT_TRUE(LocalClock::frozen());
    EXPECT_EQ(LocalClock::now(), t);
    EXPECT_EQ(LocalClock::now(), t);

    LocalClock::advance(90s);
    EXPECT_EQ(LocalClock::now(), t + 90s);
    LocalClock::advance(days{1});
    EXPECT_EQ(LocalClock::now(), t + 90s + days{1});
    LocalClock::advance(-hours{2});
    EXPECT_EQ(LocalClock::now(), t + 90s + days{1} - hours{2});

    LocalClock::useSystemClock();
    EXPECT_FALSE(LocalClock::frozen());
    const auto before = system_clock::now();
    const auto live = LocalClock::now();
    EXPECT_GE(live, before);
    EXPECT_LE(live, system_clock::now());

    // Advancing the live clock freezes it a fixed step ahead of the moment of the call.
    const auto start = system_clock::now();
    LocalClock::advance(hours{1});
    EXPECT_TRUE(LocalClock::frozen());
    EXPECT_GE(LocalClock::now(), start + hours{1});
    EXPECT_LE(LocalClock::now(), system_clock::now() + hours{1});
}

TEST_F(LocalClockTest, FormatsAndParsesInTheLocalZone) {
    struct Case {
        const char* zone;
        TimePoint instant;
        const char* text;
    };
    const Case cases[] = {
        {kUtc, at(2024y / February / 29, 12h, 34min, 56s), "2024-02-29 12:34:56"},
        {kIndia, at(2024y / February / 29, 12h, 34min, 56s), "2024-02-29 18:04:56"},
        {kIndia, at(2023y / December / 31, 20h, 0min, 0s), "2024-01-01 01:30:00"},
        {kNewYork, at(2024y / January / 15, 12h, 0min, 0s), "2024-01-15 07:00:00"},
        {kNewYork, at(2024y / July / 1, 12h, 0min, 0s), "2024-07-01 08:00:00"},
        {kUtc, at(1970y / January / 1, 0h, 0min, 0s), "1970-01-01 00:00:00"},
        // One second before 1970 is the instant the C library also uses to signal an error.
        {kUtc, at(1969y / December / 31, 23h, 59min, 59s), "1969-12-31 23:59:59"},
        {kUtc, at(2099y / December / 31, 23h, 59min, 59s), "2099-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(LocalClock::format(c.instant), c.text) << c.zone;
        EXPECT_EQ(LocalClock::parse(c.text), c.instant) << c.zone << " " << c.text;
    }
}

TEST_F(LocalClockTest, FormatDropsTheFractionOfASecond) {
    useZone(kUtc);
    EXPECT_EQ(LocalClock::format(at(2024y / May / 5, 10h, 0min, 0s) + 999ms), "2024-05-05 10:00:00");
    // Before 1970 the count is negative; the second shown is still the one the instant lies in.
    EXPECT_EQ(LocalClock::format(at(1969y / December / 31, 23h, 59min, 59s) + 500ms), "1969-12-31 23:59:59");
}

TEST_F(LocalClockTest, TextReadsBackAcrossSummerTimeChanges) {
    useZone(kNewYork);
    // An odd step lands on every hour of the day, the changeover nights included.
    for (TimePoint t = at(2023y / January / 1, 0h, 0min, 0s); t < at(2026y / January / 1, 0h, 0min, 0s);
         t += 7h + 13min + 11s) {
        const std::string text = LocalClock::format(t);
        const auto back = LocalClock::parse(text);
        ASSERT_TRUE(back) << text;
        // In the hour that repeats when clocks go back the text cannot say which instant it was.
        const bool repeated = LocalClock::format(t - 1h) == text || LocalClock::format(t + 1h) == text;
        if (repeated)
            EXPECT_EQ(LocalClock::format(*back), text);
        else
            EXPECT_EQ(*back, t) << text;
    }
}

TEST_F(LocalClockTest, RefusesBadText) {
    useZone(kUtc);
    const char* bad[] = {
        "",
        "2024-02-30 00:00:00", // no such day
        "2023-02-29 00:00:00", // not a leap year
        "1900-02-29 00:00:00", // centuries are not leap years
        "2024-04-31 00:00:00",
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-01-00 00:00:00",
        "2024-01-32 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 23:60:00",
        "2024-01-01 23:59:60",
        "2024-1-01 00:00:00",
        "2024/01/01 00:00:00",
        "2024-01-01T00:00:00",
        " 2024-01-01 00:00:00",
        "2024-01-01 00:00:00 ",
        "2024-01-01 00:00",
        "2024-01-01",
        "abcd-01-01 00:00:00",
        "2024-01-01 0a:00:00",
        "+024-01-01 00:00:00",
        "2024-01-01 -1:00:00",
    };
    for (const char* text : bad)
        EXPECT_EQ(LocalClock::parse(text), std::nullopt) << '"' << text << '"';

    // Leap days that do exist.
    EXPECT_TRUE(LocalClock::parse("2000-02-29 00:00:00"));
    EXPECT_TRUE(LocalClock::parse("2024-02-29 23:59:59"));
}

} // namespace

namespace {

// The clock counts nanoseconds in 64 bits, about 292 years either side of 1970: what lies outside is
// refused, never wrapped to another century.
TEST_F(LocalClockTest, RefusesTimesAndStepsOutsideWhatItHolds) {
    useZone(kUtc);
    struct Case {
        const char* text;
        bool readable;
    };
    const Case cases[] = {
        {"9999-12-31 23:59:59", false}, {"2300-01-01 00:00:00", false}, {"1600-01-01 00:00:00", false},
        {"2262-01-01 00:00:00", true},  {"1700-01-01 00:00:00", true},  {"2024-03-10 06:00:00", true},
    };
    for (const Case& c : cases) {
        const auto t = LocalClock::parse(c.text);
        EXPECT_EQ(t.has_value(), c.readable) << c.text;
        if (t) EXPECT_EQ(LocalClock::format(*t), c.text);
    }

    for (double s : {1e20, -1e20, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(LocalClock::seconds(s).has_value()) << s;
    EXPECT_EQ(LocalClock::seconds(90.5), duration_cast<system_clock::duration>(duration<double>(90.5)));

    const TimePoint nearEnd = *LocalClock::parse("2262-01-01 00:00:00");
    LocalClock::set(nearEnd);
    EXPECT_FALSE(LocalClock::advance(*LocalClock::seconds(365.0 * 86400)));
    EXPECT_EQ(LocalClock::now(), nearEnd) << "a refused step leaves the clock where it was";
    EXPECT_TRUE(LocalClock::advance(hours{24}));
    LocalClock::set(*LocalClock::parse("1700-01-01 00:00:00"));
    EXPECT_FALSE(LocalClock::advance(-*LocalClock::seconds(100.0 * 365 * 86400)));
}

} // namespace
