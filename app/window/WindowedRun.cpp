#include "app/window/WindowedRun.h"

#include "app/GameRuntime.h"
#include "app/autopilot/AutopilotRun.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptHostStandIn.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowSession.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/store/SettingsStore.h"

#include <cstdio>
#include <iostream>

namespace {

// Whether the screenshot asked for was saved; says so either way.
bool reportScreenshot(WindowSession& session, const CliOptions& o) {
    WindowSession::ScreenshotResult shot = session.takeScreenshotResult();
    if (!shot.taken) {
        std::cerr << "haulage: no screenshot: the run ended before frame " << o.frames << "\n";
        return false;
    }
    if (!shot.ok) {
        std::cerr << "haulage: " << shot.error << "\n";
        return false;
    }
    std::printf("haulage: screenshot saved as %s\n", o.screenshotFile.c_str());
    return true;
}

// The player's game: measured frame times, until the window closes, the game quits or the frames
// asked for have run.
int runGame(WindowSession& session, Runtime& rt, const CliOptions& o) {
    if (!o.sceneFile.empty())
        rt.loadNow(std::filesystem::path(o.sceneFile));
    else
        rt.loadNow(0);
    long ran = 0;
    session.measuredFrameTime(); // the clock starts with the first frame, not with the loading
    while ((o.frames < 0 || ran < o.frames) && !Application::quitRequested()) {
        if (!o.screenshotFile.empty() && ran + 1 == o.frames) session.requestScreenshot(o.screenshotFile);
        if (!session.frame(session.measuredFrameTime())) break;
        ++ran;
    }
    std::printf("haulage: %ld frames, %.2f s of game time%s\n", ran, GameClock::time(),
                session.closed()              ? " (the window was closed)"
                : Application::quitRequested() ? " (the game quit)"
                                               : "");
    return o.screenshotFile.empty() || reportScreenshot(session, o) ? 0 : 1;
}

// The autopilot's run, step for step the headless one, drawn as it goes; --frames cuts it short.
int runWatchedAutopilot(WindowSession& session, Runtime& rt, const CliOptions& o, SettingsStore& store) {
    std::cout << "haulage: progress is kept in " << store.path().string() << "\n";
    long ran = 0;
    AutopilotFrame frame = [&](double step) {
        if (o.frames >= 0 && ran == o.frames) return false;
        if (!o.screenshotFile.empty() && ran + 1 == o.frames) session.requestScreenshot(o.screenshotFile);
        ++ran;
        return session.frame(step);
    };
    int status = runAutopilot(rt, autopilotOptionsFrom(o), o.dt, std::cout, frame);
    if (status == kAutopilotStopped) status = 0; // the frames asked for have run
    if (status == 0 && !o.screenshotFile.empty() && !reportScreenshot(session, o)) status = 1;
    return status;
}

// A script steps the game by its fixed frame time in the window too, so its checks hold the same
// with or without one.
int runWindowedScript(WindowSession& session, GameRuntime& game, const CliOptions& o) {
    ScriptHostStandIn hostCommands(game.host());
    ScriptRunOptions options;
    options.frameTime = o.dt;
    options.host = &hostCommands;
    options.frame = [&](double step) { return session.frame(step); };
    options.screenshot = [&](double step, const std::string& file) -> std::string {
        session.requestScreenshot(file);
        if (!session.frame(step)) return "the window was closed";
        WindowSession::ScreenshotResult shot = session.takeScreenshotResult();
        return shot.ok ? std::string() : shot.error;
    };
    return runScriptFile(o.scriptFile, game.runtime(), options);
}

int runInWindow(const CliOptions& o, SettingsStore& store, GameWindow& window) {
    // The watched autopilot and scripts are the headless runs' frames; a player's window keeps
    // drawing while a scene loads.
    const bool fixedFrames = o.autopilot || !o.scriptFile.empty();
    // A player answers adverts on the window's overlay; the autopilot and scripts keep the
    // configured answer, so their runs stay the headless ones.
    CliOptions options = o;
    options.host.askPlayer = !fixedFrames;
    GameRuntime game(options, store, fixedFrames,
                     fixedFrames ? GameAudio::Device::Silent : GameAudio::Device::Speakers);
    WindowSession session(window, game.runtime());
    if (!o.scriptFile.empty()) return runWindowedScript(session, game, o);
    if (o.autopilot) return runWatchedAutopilot(session, game.runtime(), o, store);
    return runGame(session, game.runtime(), o);
}

} // namespace

std::unique_ptr<GameWindow> openGameWindow(const CliOptions& o) {
    WindowOptions options;
    options.vsync = !o.noVsync;
    GameWindow::Failure failure{};
    std::string why;
    std::unique_ptr<GameWindow> window = GameWindow::open(options, failure, why);
    if (!window) std::cerr << "haulage: " << why << "\n";
    return window;
}

int runWindowed(const CliOptions& o, SettingsStore& store, GameWindow& window) {
    int status = 0;
    Settings::install(&store);
    try {
        status = runInWindow(o, store, window);
    } catch (const DataError& e) {
        Settings::install(nullptr);
        std::cerr << "haulage: " << e.what() << "\n";
        return 1;
    }
    Settings::install(nullptr);
    // Leaving, by the game's quit or the window's close: what the game stored is folded into the
    // database before the program goes.
    store.checkpoint();
    return status;
}
