/*
 * Turns argv into a CliOptions. Three helpers register the options on a CLI11 app, bound to the
 * fields of one CliOptions, so the parse writes straight into it; only the host answer goes
 * through a string that is converted afterwards. Checks on a single option run inside the parse,
 * rules that span several options run once it has succeeded. Either kind of failure sets `status`
 * and yields no options; on success `status` is left as it was.
 */
#include "app/CliOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>

namespace {

// A whole number from `least` up, with a message that names the option's meaning; CLI11's own range
// check prints the full range of the type, a 309-digit number for a double.
CLI::Validator wholeNumber(long least, const std::string& meaning) {
    return CLI::Validator(
        [least, meaning](std::string& text) -> std::string {
            long v = 0;
            // Text that is no number and a number below `least` get the same message. An empty
            // string is CLI11's sign that the value passed.
            if (CLI::detail::lexical_cast(text, v) && v >= least) return {};
            return "must be " + meaning + ", not '" + text + "'";
        },
        "N");
}

// An empty name is refused because later code reads an empty field as "option not given".
CLI::Validator notEmpty(const std::string& what) {
    return CLI::Validator([what](std::string& text) -> std::string { return text.empty() ? what : ""; }, "FILE");
}

void addRunOptions(CLI::App& app, CliOptions& o) {
    app.add_flag("--headless", o.headless, "run without a window");
    // The -1 that means "no limit" cannot be typed; it comes only from leaving the option out.
    app.add_option("--frames", o.frames, "stop after this many frames")
        ->check(wholeNumber(0, "a whole number of frames, 0 or more"));
    // Both bounds are accepted. A zero or negative frame time never reaches the frame loop.
    app.add_option("--dt", o.dt, "fixed frame time in seconds for headless runs")->check(CLI::Range(0.0001, 1.0));
    app.add_option("--data-dir", o.dataDir,
                   "where progress is kept (default $HAULAGE_DATA_DIR, else $XDG_DATA_HOME/haulage)");
    app.add_option("--seed", o.seed, "seed for the game's random numbers");
    app.add_option("--scene", o.sceneFile, "start with this scene file instead of build index 0")
        ->check(notEmpty("needs the name of a scene file"));
    app.add_option("--assets", o.assets, "folder with scenes/, prefabs/ and pictures/")
        ->check(notEmpty("needs the name of a folder"));
    app.add_option("--script", o.scriptFile, "run this script (see docs/scripting.md) and exit with its result")
        ->check(notEmpty("needs the name of a script file"));
    app.add_flag("--verbose", o.verbose, "show the game's whole log on the console");
    app.add_flag("--no-vsync", o.noVsync, "in the window, draw as fast as possible instead of with the display");
    app.add_option("--screenshot", o.screenshotFile, "in the window, save the last of --frames N frames as a PNG");
}

void addAutopilotOptions(CLI::App& app, CliOptions& o) {
    app.add_flag("--autopilot", o.autopilot,
                 "play jobs by itself from the menu on and print what happens (in the window: watch it)");
    // The autopilot compares this count only after finishing a job, so a 0 would still play one.
    app.add_option("--jobs", o.autopilotJobs, "how many jobs the autopilot plays (default 1)")
        ->check(wholeNumber(1, "a whole number of jobs, 1 or more"));
    app.add_option("--start-city", o.startCity, "the city the autopilot picks on the city map, 0 to 3 (default 0)")
        ->check(CLI::Range(0, 3));
    // autopilotOptionsFrom tests only for "coach"; without this check a misspelt mode would
    // quietly play cargo.
    app.add_option("--mode", o.autopilotMode,
                   "what the autopilot plays: cargo (a truck and trailers, the default) or coach (the coach "
                   "chosen in the showroom, passengers)")
        ->check(CLI::IsMember({"cargo", "coach"}));
}

void addHostOptions(CLI::App& app, CliOptions& o, std::string& answer) {
    // A word added here must be known to parseHostAnswer too, as its result is dereferenced
    // without a test.
    app.add_option("--host-answer", answer, "how the host stand-in reports a rewarded advert: Reward, fail or none")
        ->check(CLI::IsMember({"Reward", "fail", "none"}));
    app.add_option("--host-delay", o.host.delaySeconds,
                   "seconds of unscaled time before the host stand-in reports (headless: frames times --dt)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double v = -1.0;
                // "inf" and "nan" can convert to a double, and infinity would pass the v >= 0.0
                // test, so isfinite turns them away.
                return CLI::detail::lexical_cast(text, v) && std::isfinite(v) && v >= 0.0
                           ? std::string()
                           : "must be zero or more seconds, not " + text;
            },
            "SECONDS"));
}

// Combinations the options cannot express on their own; the reason, or empty.
std::string whyNotRunnable(const CliOptions& o) {
    // frames < 1 covers both the default -1 and an explicit 0; with either there is no last frame
    // to save.
    if (!o.screenshotFile.empty() && (o.headless || o.frames < 1))
        return "--screenshot saves the window's picture after --frames N; it needs both a window and --frames";
    if (o.autopilot && (!o.scriptFile.empty() || !o.sceneFile.empty()))
        return "--autopilot starts at the first scene; it takes no --script or --scene";
    return {};
}

} // namespace

std::optional<CliOptions> parseCommandLine(int argc, char** argv, int& status) {
    CLI::App app{"Haulage: a truck and coach driving game"};
    CliOptions o;
    // Starts as the default's own text, so the conversion after the parse has a word to read when
    // --host-answer is absent.
    std::string answer(hostAnswerText(o.host.answer));
    // The app keeps references to `o` and `answer`, so both must stay in place until the parse is
    // over.
    addRunOptions(app, o);
    addAutopilotOptions(app, o);
    addHostOptions(app, o, answer);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version are answers (0); every other mistake on the command line is status 2,
        // whatever code CLI11 gives it.
        status = app.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }
    o.host.answer = *parseHostAnswer(answer); // checked above to be one of the three words
    if (std::string why = whyNotRunnable(o); !why.empty()) {
        std::cerr << "haulage: " << why << "\n";
        status = 2;
        return std::nullopt;
    }
    return o;
}
