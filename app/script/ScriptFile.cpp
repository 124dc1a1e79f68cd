/*
 * Takes a script from file to exit status: read, parse, run, report. A script that cannot be read
 * or parsed ends with status 4 before any command has run.
 */
#include "app/script/ScriptFile.h"

#include "app/script/ScriptParser.h"

#include "platform/TextFile.h"

#include <iostream>

namespace {
// A script is a page of commands; anything this size is not one.
constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;
} // namespace

int runScriptFile(const std::filesystem::path& file, Runtime& runtime, const ScriptRunOptions& options) {
    const std::string name = file.string();
    std::string error;
    // Files over the 4 MiB limit are not accepted as scripts.
    std::optional<std::string> text = readTextFile(file, kMaxScriptBytes, error);
    if (!text) {
        std::cerr << "haulage: the script " << printable(name) << " " << error << "\n";
        return 4;
    }
    Script script;
    try {
        // The host hooks go to the parser too, so host commands are checked before the run starts.
        script = parseScript(*text, name, options.host);
    } catch (const ScriptParseError& e) {
        // The parser collects the faults of all lines, so one attempt lists them together.
        for (const auto& p : e.problems())
            std::cerr << name << ":" << p.line << ": error: " << p.message << "\n  " << p.source << "\n";
        return 4;
    }
    ScriptRunner runner(runtime, options);
    ScriptOutcome outcome = runner.run(script);
    std::cout.flush();
    if (outcome.status == ScriptOutcome::Status::Passed) {
        std::cout << outcome.report(name) << std::endl;
    } else {
        // Pushes out what was written through C stdio before the failure report goes to the other
        // stream, so the report comes last.
        std::fflush(stdout);
        std::cerr << outcome.report(name) << std::endl;
    }
    return outcome.exitCode();
}
