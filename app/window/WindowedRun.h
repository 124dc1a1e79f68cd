// The runs of the haulage program in its window: the game in real time from the first scene (or a
// given scene file), the autopilot's run for a person to watch, and scripts that can take
// screenshots. The window is opened first, on its own, so a machine without a display is told so
// before anything is read or written.
#pragma once
#include "app/CliOptions.h"

#include <memory>

class GameWindow;
class SettingsStore;

// The window the options ask for, or null after one line on stderr that says why (and names
// --headless).
std::unique_ptr<GameWindow> openGameWindow(const CliOptions& options);

// The exit status as runHeadless gives it; 1 also when a screenshot asked for could not be saved.
int runWindowed(const CliOptions& options, SettingsStore& store, GameWindow& window);
