// The runtime a run of the program plays in, windowed or headless: the systems every run has (the
// physics world, the UI with its immediate-mode GUI, the desktop's host stand-in) and the settings
// store checkpointed on every scene switch. Also the autopilot's options as the command line set them.
#pragma once
#include "app/CliOptions.h"
#include "app/autopilot/Autopilot.h"
#include "platform/Runtime.h"
#include "platform/audio/MixerOutput.h"

class HostStandIn;
class SettingsStore;

class GameRuntime {
public:
    // waitForAsyncLoads: a run with a fixed frame time waits for an asynchronous load at the next
    // frame, so it plays the same frames every time.
    // sound: a player's window plays through the speakers; every other run mixes into a silent
    // device, the same mix without a sound card.
    GameRuntime(const CliOptions& options, SettingsStore& store, bool waitForAsyncLoads,
                GameAudio::Device sound = GameAudio::Device::Silent);

    Runtime& runtime() { return runtime_; }
    HostStandIn& host() { return *host_; }

private:
    Runtime runtime_;
    GameAudio audio_; // after the runtime it mixes for, so it goes first
    HostStandIn* host_ = nullptr;
};

AutopilotOptions autopilotOptionsFrom(const CliOptions& options);
