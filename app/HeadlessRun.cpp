#include "app/HeadlessRun.h"

#include "app/autopilot/AutopilotRun.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptHostStandIn.h"
#include "jobs/MapSelection.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/audio/MixerOutput.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

#include <cstdio>
#include <iostream>

namespace {

int runAutopilotFrom(Runtime& rt, const CliOptions& o, SettingsStore& store) {
    AutopilotOptions pilot;
    pilot.jobs = o.autopilotJobs;
    for (int point = 0; point < 4; ++point)
        if (MapSelection::cityOfPoint(point) == o.startCity) pilot.mapPoint = point;
    std::cout << "haulage: progress is kept in " << store.path().string() << "\n";
    return runAutopilot(rt, pilot, o.dt, std::cout);
}

int runFrames(Runtime& rt, const CliOptions& o) {
    if (!o.sceneFile.empty())
        rt.loadNow(std::filesystem::path(o.sceneFile));
    else
        rt.loadNow(0);
    // The game's quit ends the run after the frame that asked for it.
    long ran = 0;
    while ((o.frames < 0 || ran < o.frames) && !Application::quitRequested()) {
        rt.frame(o.dt);
        ++ran;
    }
    std::printf("haulage: %ld frames, %.2f s of game time%s\n", ran, GameClock::time(),
                Application::quitRequested() ? " (the game quit)" : "");
    return 0;
}

int runInRuntime(const CliOptions& o, SettingsStore& store) {
    RuntimeOptions options;
    if (!o.assets.empty()) options.dataRoot = o.assets;
    options.waitForAsyncLoads = true; // headless: the same frames every run
    Runtime rt(options);
    // Mixed as a window would mix it, into nothing: a headless run has no speakers.
    GameAudio audio(rt, GameAudio::Device::Silent);
    rt.onSceneSwitch([&] { store.checkpoint(); });
    PhysicsWorld::install(rt); // before any system's pass could install it from inside a loop
    ensureUiSystem(rt);
    // The desktop has no host app; the stand-in takes its calls from the first scene on.
    HostStandIn& host = installHostStandIn(rt, o.host);
    if (!o.scriptFile.empty()) {
        // A script starts with no scene; it loads what it needs.
        ScriptHostStandIn hostCommands(host);
        return runScriptFile(o.scriptFile, rt, ScriptRunOptions{o.dt, &hostCommands});
    }
    if (o.autopilot) return runAutopilotFrom(rt, o, store);
    return runFrames(rt, o);
}

} // namespace

int runHeadless(const CliOptions& o, SettingsStore& store) {
    int status = 0;
    Settings::install(&store);
    try {
        status = runInRuntime(o, store);
    } catch (const DataError& e) {
        Settings::install(nullptr);
        std::cerr << "haulage: " << e.what() << "\n";
        return 1;
    }
    Settings::install(nullptr);
    return status;
}
