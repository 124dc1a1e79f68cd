// `haulage --headless --script FILE`: reads, checks and runs a script file on a runtime the
// program has set up, and prints its summary or the report of where it stopped.
#pragma once
#include "app/script/ScriptRunner.h"

#include <filesystem>

class Runtime;

// Returns the exit status (see ScriptOutcome::exitCode; 4 also for a script that cannot be read
// or parsed). The summary goes to standard output, faults to standard error.
int runScriptFile(const std::filesystem::path& file, Runtime& runtime, const ScriptRunOptions& options);
