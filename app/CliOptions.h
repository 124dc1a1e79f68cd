// What the haulage program was asked to do, read from its command line.
#pragma once
#include "platform/host/HostConfig.h"

#include <cstdint>
#include <optional>
#include <string>

struct CliOptions {
    bool headless = false;
    long frames = -1; // -1: until the game quits
    double dt = 1.0 / 60.0;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::string sceneFile;
    std::string assets;
    std::string scriptFile;
    bool autopilot = false;
    int autopilotJobs = 1;
    int startCity = 0; // Millbrook, the city the map offers first
    std::string autopilotMode = "cargo"; // "cargo" jobs with a truck, or "coach" jobs
    HostConfig host;
    bool verbose = false;
    // The window's.
    bool noVsync = false;
    std::string screenshotFile; // saved from the last of --frames N frames
};

// Reads the command line. When the program is to stop instead of running (--help, a bad option, a
// combination that cannot run) it has said why, returns nothing and leaves the exit status in
// `status`.
std::optional<CliOptions> parseCommandLine(int argc, char** argv, int& status);
