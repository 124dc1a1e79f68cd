#include "app/Cli.h"

#include "app/autopilot/AutopilotRun.h"

#include "app/script/ScriptFile.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowRun.h"
#include "app/window/WindowSession.h"
#include "app/script/ScriptHostStandIn.h"
#include "jobs/MapSelection.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/SceneLibrary.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>

int runHaulage(int argc, char** argv) {
    CLI::App app{"Haulage: a truck and coach driving game"};
    bool headless = false;
    long frames = -1;
    double dt = 1.0 / 60.0;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::string sceneFile;
    std::string assets;
    std::string scriptFile;
    bool autopilot = false;
    int autopilotJobs = 1;
    int startCity = 0; // Millbrook, the city the map offers first
    app.add_flag("--headless", headless, "run without a window");
    bool noVsync = false;
    std::string screenshotFile;
    app.add_flag("--no-vsync", noVsync, "in the window, draw as fast as possible instead of with the display");
    app.add_option("--screenshot", screenshotFile, "in the window, save the last of --frames N frames as a PNG");
    app.add_option("--frames", frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", dt, "fixed frame time in seconds for headless runs")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--data-dir", dataDir,
                   "where progress is kept (default $HAULAGE_DATA_DIR, else $XDG_DATA_HOME/haulage)");
    app.add_option("--seed", seed, "seed for the game's random numbers");
    app.add_option("--scene", sceneFile, "start with this scene file instead of build index 0");
    app.add_option("--assets", assets, "folder with scenes/, prefabs/ and pictures/");
    app.add_option("--script", scriptFile,
                   "run this script (see docs/scripting.md) and exit with its result");
    app.add_flag("--autopilot", autopilot,
                 "play jobs by itself from the menu on and print what happens (in the window: watch it)");
    app.add_option("--jobs", autopilotJobs, "how many jobs the autopilot plays (default 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--start-city", startCity,
                   "the city the autopilot picks on the city map, 0 to 3 (default 0)")
        ->check(CLI::Range(0, 3));
    HostConfig hostConfig;
    std::string hostAnswer(hostAnswerText(hostConfig.answer));
    app.add_option("--host-answer", hostAnswer,
                   "how the host stand-in reports a rewarded advert: Reward, fail or none")
        ->check(CLI::IsMember({"Reward", "fail", "none"}));
    app.add_option("--host-delay", hostConfig.delaySeconds,
                   "seconds of unscaled time before the host stand-in reports (headless: frames times --dt)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double v = -1.0;
                return CLI::detail::lexical_cast(text, v) && std::isfinite(v) && v >= 0.0
                           ? std::string()
                           : "must be zero or more seconds, not " + text;
            },
            "SECONDS"));
    CLI11_PARSE(app, argc, argv);

    if (!screenshotFile.empty() && (headless || frames < 1)) {
        std::cerr << "haulage: --screenshot saves the window's picture after --frames N; it needs both a window "
                     "and --frames\n";
        return 2;
    }
    // The window comes first, so a machine without a display says so before anything is touched.
    std::unique_ptr<GameWindow> window;
    if (!headless) {
        WindowOptions windowOptions;
        windowOptions.vsync = !noVsync;
        GameWindow::Failure failure{};
        std::string why;
        window = GameWindow::open(windowOptions, failure, why);
        if (!window) {
            std::cerr << "haulage: " << why << "\n";
            return 2;
        }
    }
    if (autopilot && (!scriptFile.empty() || !sceneFile.empty())) {
        std::cerr << "haulage: --autopilot starts at the first scene; it takes no --script or --scene\n";
        return 2;
    }
    if (seed) Random::seed(*seed);

    std::filesystem::path dir =
        resolveDataDirectory(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt);
    std::string lockError;
    std::unique_ptr<DataDirectoryLock> lock;
    std::unique_ptr<SettingsStore> store;
    try {
        std::filesystem::create_directories(dir);
        lock = DataDirectoryLock::acquire(dir, lockError);
        if (!lock) {
            std::cerr << "haulage: " << lockError << "\n";
            return 3;
        }
        store = SettingsStore::open(dir);
    } catch (const std::exception& e) {
        std::cerr << "haulage: " << e.what() << "\n";
        return 3;
    }

    RuntimeOptions options;
    if (!assets.empty()) options.dataRoot = assets;
    // Headless: the same frames every run. The autopilot's watched run is the same run as its
    // headless one, so it waits too; a player's window keeps drawing while a scene loads.
    options.waitForAsyncLoads = !window || autopilot;
    int status = 0;
    try {
        Settings::install(store.get());
        Runtime rt(options);
        rt.onSceneSwitch([&] { store->checkpoint(); });
        PhysicsWorld::install(rt); // before any system's pass could install it from inside a loop
        ensureUiSystem(rt);
        // The desktop has no host app; the stand-in takes its calls from the first scene on.
        hostConfig.answer = *parseHostAnswer(hostAnswer);
        // A player in the window answers adverts on the overlay; the autopilot and scripts keep the
        // configured answer, so a watched run is the same run as a headless one.
        hostConfig.askPlayer = window && !autopilot && scriptFile.empty();
        HostStandIn& host = installHostStandIn(rt, hostConfig);
        std::unique_ptr<WindowSession> session;
        if (window) session = std::make_unique<WindowSession>(*window, rt);
        if (!scriptFile.empty()) {
            // A script starts with no scene; it loads what it needs.
            ScriptHostStandIn hostCommands(host);
            ScriptRunOptions scriptOptions;
            scriptOptions.frameTime = dt;
            scriptOptions.host = &hostCommands;
            if (session) {
                // A script steps the game by its fixed frame time in the window too, so a check
                // holds the same with or without one.
                scriptOptions.frame = [&](double step) { return session->frame(step); };
                scriptOptions.screenshot = [&](double step, const std::string& file) -> std::string {
                    session->requestScreenshot(file);
                    if (!session->frame(step)) return "the window was closed";
                    WindowSession::ScreenshotResult shot = session->takeScreenshotResult();
                    return shot.ok ? std::string() : shot.error;
                };
            }
            status = runScriptFile(scriptFile, rt, scriptOptions);
        } else if (autopilot) {
            AutopilotOptions pilot;
            pilot.jobs = autopilotJobs;
            for (int point = 0; point < 4; ++point)
                if (MapSelection::cityOfPoint(point) == startCity) pilot.mapPoint = point;
            std::cout << "haulage: progress is kept in " << store->path().string() << "\n";
            AutopilotFrame frame;
            if (session) frame = [&](double step) { return session->frame(step); };
            status = runAutopilot(rt, pilot, dt, std::cout, frame);
        } else if (session) {
            if (!sceneFile.empty())
                rt.loadNow(std::filesystem::path(sceneFile));
            else
                rt.loadNow(0);
            status = runWindowedGame(*session, rt, WindowRunOptions{frames, screenshotFile});
        } else {
            if (!sceneFile.empty())
                rt.loadNow(std::filesystem::path(sceneFile));
            else
                rt.loadNow(0);
            // The game's quit ends the run after the frame that asked for it.
            long ran = 0;
            while ((frames < 0 || ran < frames) && !Application::quitRequested()) {
                rt.frame(dt);
                ++ran;
            }
            std::printf("haulage: %ld frames, %.2f s of game time%s\n", ran, GameClock::time(),
                        Application::quitRequested() ? " (the game quit)" : "");
        }
        store->checkpoint();
    } catch (const DataError& e) {
        Settings::install(nullptr);
        std::cerr << "haulage: " << e.what() << "\n";
        return 1;
    }
    Settings::install(nullptr);
    return status;
}
