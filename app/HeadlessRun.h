// A run without a window: the runtime with its systems, then a script, the autopilot, or the game
// itself for a number of frames.
#pragma once
#include "app/CliOptions.h"

class SettingsStore;

// The program's exit status: the script's or autopilot's result, 0 for plain frames, 1 for a scene
// or data file the game cannot load (said on stderr).
int runHeadless(const CliOptions& options, SettingsStore& store);
