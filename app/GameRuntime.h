// The runtime a run of the program plays in, windowed or headless: the systems every run has (the
// physics world, the UI with its immediate-mode GUI, the desktop's host stand-in) and the settings
// store checkpointed on every scene switch. Also the autopilot's options as the command line set them.
#pragma once
#include "app/CliOptions.h"
#include "app/autopilot/Autopilot.h"
#include "platform/Runtime.h"

class HostStandIn;
class SettingsStore;

class GameRuntime {
public:
    // waitForAsyncLoads: a run with a fixed frame time waits for an asynchronous load at the next
    // frame, so it plays the same frames every time.
    GameRuntime(const CliOptions& options, SettingsStore& store, bool waitForAsyncLoads);

    Runtime& runtime() { return runtime_; }
    HostStandIn& host() { return *host_; }

private:
    Runtime runtime_;
    HostStandIn* host_ = nullptr;
};

AutopilotOptions autopilotOptionsFrom(const CliOptions& options);
