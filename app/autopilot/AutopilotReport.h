// What the autopilot prints: a line per step of the drive, the way left at most once a second of
// game time while driving, a block per finished job with the result page's figures and the
// player's books, and the reason when it gives up.
#pragma once
#include <array>
#include <iosfwd>
#include <string>

struct JobReport {
    int number = 0, of = 0;   // the job's place in the run
    std::string city, title;  // where it was taken and its title
    std::string from, to;     // the pickup and the destination
    float plannedMetres = 0;  // board or drop to pickup, then pickup to drop, by road
    float secondsTaken = 0;   // as the countdown measured it
    float secondsAllowed = 0; // the job's allowance
    // Time bonus, distance bonus, job money, goods damage, traffic charge, as the result page has them.
    std::array<float, 5> figures{};
    float total = 0;
    int wallet = 0, xpPoints = 0, curLvl = 0;
};

class AutopilotReport {
public:
    explicit AutopilotReport(std::ostream& out) : out_(out) {}

    void step(const std::string& what);
    void leg(const std::string& name, float metres);
    void progress(const std::string& leg, float metresLeft, float kmh);
    void job(const JobReport& r);
    void finished(int jobs, int wallet, int xpPoints, int curLvl);
    void failed(const std::string& reason);

    static std::string money(float value);

private:
    std::ostream& out_;
};
