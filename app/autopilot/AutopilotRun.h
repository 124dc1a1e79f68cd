// The headless autopilot run: starts the game at its first scene and lets the autopilot play the
// given number of jobs, frame by frame at a fixed frame time.
#pragma once
#include "app/autopilot/Autopilot.h"

#include <functional>
#include <iosfwd>

class Runtime;

// Exit statuses of the run.
enum AutopilotExit {
    kAutopilotDone = 0,
    kAutopilotDataError = 1, // a scene or prefab file is faulty
    kAutopilotGaveUp = 5,    // stuck, timed out, or the game raised an error
    kAutopilotStopped = 6,   // the frame step ended the run early (a frame limit, not a fault)
};

// How one frame is run: headless, the runtime's frame; in the window, the window's whole frame.
// Either way the game steps by the fixed frame time, so a watched run is the same run as a headless
// one. Answering false ends the run: a closed window (the game was asked to quit) gives up, anything
// else stops it early.
using AutopilotFrame = std::function<bool(double frameTime)>;

int runAutopilot(Runtime& runtime, const AutopilotOptions& options, double frameTime, std::ostream& out,
                 const AutopilotFrame& frame = {});
