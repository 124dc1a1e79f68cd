/*
 * Formats the autopilot's progress and results as plain text on the stream it was given. Lines
 * about the drive start with the game clock, so they can be matched to game time and not to real
 * time. Output is flushed after every kind of message except the frequent progress lines, which
 * come out with the next flush at the latest. The formatter keeps no totals of its own: the
 * figures it prints are passed in, apart from the clock.
 */
#include "app/autopilot/AutopilotReport.h"

#include "platform/GameClock.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <ostream>

namespace {

// Rounds to the nearest second and splits into minutes and seconds: 125 s gives "  2:05". Minutes
// are not carried into hours, so 3600 s gives " 60:00".
std::string gameClock() {
    const long t = std::lround(GameClock::time());
    char buf[48];
    std::snprintf(buf, sizeof buf, "%3ld:%02ld", t / 60, t % 60);
    return buf;
}

std::string whole(float v) {
    return NumberText::of(static_cast<float>(NumberText::roundHalfEven(v)));
}

} // namespace

// The sign goes ahead of the dollar, so the amount is formatted from its absolute value: -12 reads
// "-$12".
std::string AutopilotReport::money(float value) {
    return (value < 0 ? "-$" : "$") + NumberText::of(std::fabs(value));
}

void AutopilotReport::step(const std::string& what) {
    out_ << gameClock() << "  " << what << "\n" << std::flush;
}

void AutopilotReport::leg(const std::string& name, float metres) {
    out_ << gameClock() << "  driving " << name << ": " << whole(metres) << " m by road\n" << std::flush;
}

void AutopilotReport::progress(const std::string& leg, float metresLeft, float kmh) {
    // The distance is clamped at zero so that overshooting the target never shows a negative way
    // left.
    out_ << gameClock() << "    " << leg << ": " << whole(std::max(metresLeft, 0.0f)) << " m left, "
         << whole(kmh) << " km/h\n";
}

void AutopilotReport::job(const JobReport& r) {
    // The order must match JobReport::figures, because the loop below pairs name and figure by
    // index.
    static const char* const kNames[5] = {"time bonus", "distance bonus", "job money", "goods condition",
                                          "traffic charge"};
    out_ << "\n== job " << r.number << " of " << r.of << ": " << r.city << ", \"" << r.title << "\"\n";
    out_ << "   route           " << r.from << " -> " << r.to << " (" << whole(r.plannedMetres)
         << " m by road, " << whole(r.secondsTaken) << " s of " << whole(r.secondsAllowed) << " s allowed)\n";
    // Signed as they enter the total: the goods figure pays for goods above full condition and
    // costs for damage below it; the traffic charge always costs.
    for (size_t i = 0; i < r.figures.size(); ++i) {
        // Entry 4 holds the traffic charge as a positive cost, so it is negated here: 50 prints as
        // "-$50". A charge of zero becomes -0.0, which still compares equal to zero and prints
        // without a sign.
        const float v = i == 3 ? r.figures[i] : i == 4 ? -r.figures[i] : r.figures[i];
        // Only the plus or the blank is added here; a minus comes from money(), so adding one here
        // would double it.
        out_ << "   " << std::left << std::setw(16) << kNames[i]
             << (v > 0    ? "+"
                 : v == 0 ? " "
                          : "")
             << money(v) << "\n";
    }
    out_ << "   " << std::left << std::setw(16) << "total" << money(r.total) << "\n";
    out_ << "   wallet " << r.wallet << " gold, experience " << r.xpPoints << " (xpPoints), level "
         << r.curLvl << " (curLvl)\n\n"
         << std::flush;
}

void AutopilotReport::finished(int jobs, int wallet, int xpPoints, int curLvl) {
    out_ << "autopilot: " << jobs << (jobs == 1 ? " job" : " jobs") << " done in " << whole(GameClock::time())
         << " s of game time; wallet " << wallet << " gold, experience " << xpPoints << ", level " << curLvl
         << "\n"
         << std::flush;
}

void AutopilotReport::failed(const std::string& reason) {
    out_ << "autopilot: stopped at " << whole(GameClock::time()) << " s of game time: " << reason << "\n"
         << std::flush;
}
