// The local date and time as the game sees it: the system clock in play, a fixed time that tests
// and scripts set and move on by hand, and the text form a date-time is stored in.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint now();
    // Freezes the clock at t; it moves only when advanced, until useSystemClock().
    static void set(TimePoint t);
    // Moves the clock on by d. On the system clock this freezes it at now() + d. A move that would
    // carry the clock past what it can hold is refused (false) and changes nothing.
    static bool advance(std::chrono::system_clock::duration d);
    // A number of seconds as a clock duration; nothing for NaN, infinity or more than the clock holds.
    static std::optional<std::chrono::system_clock::duration> seconds(double s);
    static void useSystemClock();
    static bool frozen();

    // "YYYY-MM-DD HH:MM:SS" in local time (the TZ environment variable is honoured), whole seconds;
    // empty if the time is outside what the system can convert.
    static std::string format(TimePoint t);
    // Reads the text format back. Anything else is refused: another shape, a month of 13, a 30th of
    // February, a 60th second, a time outside what the clock can hold (about 1678 to 2262). A time in the hour that repeats when clocks go back may read as
    // either of its two instants; a time skipped when clocks go forward reads as the one an hour on.
    static std::optional<TimePoint> parse(std::string_view text);
};
