#include "app/script/ScriptFile.h"

#include "app/script/ScriptParser.h"

#include <fstream>
#include <iostream>
#include <sstream>

int runScriptFile(const std::filesystem::path& file, Runtime& runtime, const ScriptRunOptions& options) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(file, ec)) {
        std::cerr << "haulage: cannot read the script " << name << "\n";
        return 4;
    }
    std::stringstream text;
    text << in.rdbuf();
    Script script;
    try {
        script = parseScript(text.str(), name, options.host);
    } catch (const ScriptParseError& e) {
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
        std::fflush(stdout);
        std::cerr << outcome.report(name) << std::endl;
    }
    return outcome.exitCode();
}
