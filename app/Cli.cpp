#include "app/Cli.h"

#include "app/CliOptions.h"
#include "app/HeadlessRun.h"
#include "app/ProgressFiles.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowedRun.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// A normal run keeps the game's own log lines off the console from the start, where start-up
// chatter would otherwise print before a scene's log switch turns the console off. Errors a person
// must see go to stderr either way, and the program's own reports to stdout.
void showLogOnConsole(bool verbose) {
    if (verbose)
        Log::setVerbose(true);
    else
        Log::setConsoleOutput(false);
}

} // namespace

int runHaulage(int argc, char** argv) {
    int status = 0;
    std::optional<CliOptions> options = parseCommandLine(argc, argv, status);
    if (!options) return status;
    // The window comes first, so a machine without a display says so before anything is touched.
    std::unique_ptr<GameWindow> window;
    if (!options->headless) {
        window = openGameWindow(*options);
        if (!window) return 2;
    }
    showLogOnConsole(options->verbose);
    if (options->seed) Random::seed(*options->seed);
    std::optional<ProgressFiles> progress = ProgressFiles::open(options->dataDir);
    if (!progress) return 3;
    if (window) return runWindowed(*options, *progress->store, *window);
    return runHeadless(*options, *progress->store);
}
