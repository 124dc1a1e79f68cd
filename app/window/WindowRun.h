// The windowed runs of the haulage program: the game in real time from the first scene (or a
// given scene file), the autopilot's run for a person to watch, and scripts that take screenshots.
#pragma once
#include <filesystem>
#include <functional>

class Runtime;
class WindowSession;

struct WindowRunOptions {
    long frames = -1;                   // stop after this many frames; -1 runs until the game quits
    std::filesystem::path screenshot;   // saved from the last of those frames
};

// Runs frames until the window closes, the game quits or the frame count is reached. The scene must
// already be loaded. Returns 0, or 1 when the screenshot could not be saved.
int runWindowedGame(WindowSession& session, Runtime& runtime, const WindowRunOptions& options);
