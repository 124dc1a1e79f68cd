#include "app/GameRuntime.h"

#include "jobs/MapSelection.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

namespace {
RuntimeOptions runtimeOptions(const CliOptions& o, bool waitForAsyncLoads) {
    RuntimeOptions options;
    if (!o.assets.empty()) options.dataRoot = o.assets;
    options.waitForAsyncLoads = waitForAsyncLoads;
    return options;
}
} // namespace

GameRuntime::GameRuntime(const CliOptions& options, SettingsStore& store, bool waitForAsyncLoads,
                         GameAudio::Device sound)
    : runtime_(runtimeOptions(options, waitForAsyncLoads)), audio_(runtime_, sound) {
    runtime_.onSceneSwitch([&store] { store.checkpoint(); });
    PhysicsWorld::install(runtime_); // before any system's pass could install it from inside a loop
    ensureUiSystem(runtime_);
    // The desktop has no host app; the stand-in takes its calls from the first scene on.
    host_ = &installHostStandIn(runtime_, options.host);
}

AutopilotOptions autopilotOptionsFrom(const CliOptions& o) {
    AutopilotOptions pilot;
    pilot.jobs = o.autopilotJobs;
    pilot.coach = o.autopilotMode == "coach";
    for (int point = 0; point < 4; ++point)
        if (MapSelection::cityOfPoint(point) == o.startCity) pilot.mapPoint = point;
    return pilot;
}
