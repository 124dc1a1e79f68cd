/*
 * Runs the game without a window on a fixed frame time. The store is installed as the current
 * settings for the run and removed after it; in between a GameRuntime is built and one of three
 * modes takes over: a script if one is named, else the autopilot, else plain frames. A DataError
 * from any of them becomes exit status 1.
 */
#include "app/HeadlessRun.h"

#include "app/GameRuntime.h"
#include "app/autopilot/AutopilotRun.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptHostStandIn.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/store/SettingsStore.h"

#include <cstdio>
#include <iostream>

namespace {

int runFrames(Runtime& rt, const CliOptions& o) {
    if (!o.sceneFile.empty())
        rt.loadNow(std::filesystem::path(o.sceneFile));
    else
        rt.loadNow(0);
    // The game's quit ends the run after the frame that asked for it.
    long ran = 0;
    // A negative count means no limit, and 0 runs no frame at all, though the scene has been
    // loaded by then.
    while ((o.frames < 0 || ran < o.frames) && !Application::quitRequested()) {
        rt.frame(o.dt);
        ++ran;
    }
    std::printf("haulage: %ld frames, %.2f s of game time%s\n", ran, GameClock::time(),
                Application::quitRequested() ? " (the game quit)" : "");
    return 0;
}

int runInRuntime(const CliOptions& o, SettingsStore& store) {
    GameRuntime game(o, store, true); // headless: the same frames every run
    Runtime& rt = game.runtime();
    if (!o.scriptFile.empty()) {
        // A script starts with no scene; it loads what it needs.
        ScriptHostStandIn hostCommands(game.host());
        ScriptRunOptions scriptOptions;
        scriptOptions.frameTime = o.dt;
        scriptOptions.host = &hostCommands;
        return runScriptFile(o.scriptFile, rt, scriptOptions);
    }
    if (o.autopilot) {
        std::cout << "haulage: progress is kept in " << store.path().string() << "\n";
        return runAutopilot(rt, autopilotOptionsFrom(o), o.dt, std::cout);
    }
    return runFrames(rt, o);
}

} // namespace

int runHeadless(const CliOptions& o, SettingsStore& store) {
    int status = 0;
    // Goes in before the GameRuntime exists and comes out after it is destroyed, on the catch path
    // too, because unwinding has finished by then.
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
