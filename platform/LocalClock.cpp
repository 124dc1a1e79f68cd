#include "platform/LocalClock.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <ctime>
#include <mutex>

namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<LocalClock::TimePoint> fixed;
};

ClockState& state() {
    static ClockState s;
    return s;
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Reads n digits at pos; false if any is not a digit.
bool readDigits(std::string_view text, size_t pos, size_t n, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

} // namespace

LocalClock::TimePoint LocalClock::now() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.fixed ? *s.fixed : std::chrono::system_clock::now();
}

void LocalClock::set(TimePoint t) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.fixed = t;
}

bool LocalClock::advance(std::chrono::system_clock::duration d) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const TimePoint from = s.fixed ? *s.fixed : std::chrono::system_clock::now();
    const auto rep = from.time_since_epoch().count();
    const auto step = d.count();
    using Rep = decltype(rep);
    // Signed overflow is undefined, and in practice wraps to a date centuries away.
    if ((step > 0 && rep > std::numeric_limits<Rep>::max() - step) ||
        (step < 0 && rep < std::numeric_limits<Rep>::min() - step))
        return false;
    s.fixed = from + d;
    return true;
}

std::optional<std::chrono::system_clock::duration> LocalClock::seconds(double s) {
    using Duration = std::chrono::system_clock::duration;
    // The bound is a little inside the largest count, so the conversion itself cannot overflow.
    const double limit = static_cast<double>(std::numeric_limits<Duration::rep>::max()) *
                         Duration::period::num / Duration::period::den * 0.999;
    if (!std::isfinite(s) || std::fabs(s) > limit) return std::nullopt;
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

void LocalClock::useSystemClock() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.fixed.reset();
}

bool LocalClock::frozen() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.fixed.has_value();
}

std::string LocalClock::format(TimePoint t) {
    // Floor, not truncation, so a moment before 1970 does not print the second after it.
    const auto secs = std::chrono::floor<std::chrono::seconds>(t);
    const std::time_t tt = std::chrono::system_clock::to_time_t(secs);
    // localtime_r need not read TZ again by itself; tzset makes a changed zone take effect.
    tzset();
    std::tm tm{};
    if (!localtime_r(&tt, &tm)) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<LocalClock::TimePoint> LocalClock::parse(std::string_view text) {
    // Positions:          0123456789012345678
    //                     YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day) ||
        !readDigits(text, 11, 2, hour) || !readDigits(text, 14, 2, minute) ||
        !readDigits(text, 17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;

    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1; // let the zone's rules decide whether summer time applies
    const std::time_t tt = std::mktime(&tm);
    // -1 is also a real instant, one second before 1970 UTC: it is a failure unless it converts
    // back to the time that was asked for.
    if (tt == static_cast<std::time_t>(-1)) {
        std::tm back{};
        if (!localtime_r(&tt, &back) || back.tm_year != year - 1900 || back.tm_mon != month - 1 ||
            back.tm_mday != day || back.tm_hour != hour || back.tm_min != minute || back.tm_sec != second)
            return std::nullopt;
    }
    // from_time_t multiplies up to the clock's ticks; a year such as 9999 would overflow there.
    using Seconds = std::chrono::duration<std::time_t>;
    const auto lo = std::chrono::duration_cast<Seconds>(TimePoint::min().time_since_epoch()).count();
    const auto hi = std::chrono::duration_cast<Seconds>(TimePoint::max().time_since_epoch()).count();
    if (tt <= lo || tt >= hi) return std::nullopt;
    return std::chrono::system_clock::from_time_t(tt);
}
