// Runs a parsed script against a runtime, command by command, and stops at the first failed check
// or error. A script starts with no scene loaded; `load` asks for a scene and runs the frame that
// switches to it, so the scene is loaded and started when the next command runs.
#pragma once
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptPlace.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class HeadlessGui;
class Runtime;
class ScriptHostHooks;
struct OperationInfo;

struct ScriptRunOptions {
    double frameTime = 1.0 / 60.0;
    ScriptHostHooks* host = nullptr;
    std::ostream* out = nullptr; // echo output; null: standard output
    // In the window: runs one whole window frame (events, the game, drawing); false once the
    // window has been closed. Empty: the runtime's frame alone.
    std::function<bool(double frameTime)> frame;
    // In the window: runs one frame and saves its picture; returns an error, empty when saved.
    // Empty: there is no window to take a picture of.
    std::function<std::string(double frameTime, const std::string& file)> screenshot;
};

struct ScriptOutcome {
    enum class Status {
        Passed,
        Failed,  // a check did not hold: the game is not as the script expects
        BadData, // a scene or prefab file is faulty
        Error,   // the script is faulty, or a command could not run
    };
    Status status = Status::Passed;
    int line = 0;        // where it stopped
    std::string source;  // that line
    std::string message; // what went wrong
    std::string actual;  // a failed check's actual value
    int commands = 0, checks = 0;
    uint64_t frames = 0;

    // 0 passed, 1 a check failed or the data is bad, 4 the script is at fault.
    int exitCode() const;
    // The one-line summary of a pass, or the report of where and why the run stopped.
    std::string report(const std::string& scriptName) const;
};

class ScriptRunner {
public:
    // Gives the runtime a UiSystem with a headless GUI if it has none. The runner must not outlive
    // the runtime.
    ScriptRunner(Runtime& runtime, ScriptRunOptions options = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    ScriptOutcome run(const Script& script);

private:
    struct CheckFailed {
        std::string actual;
        std::string expected; // empty when the check names no value
        int line = 0;         // when the fault belongs to an earlier line than the one running
    };

    void execute(const ScriptCommand& c);
    void frames(uint64_t n);
    void screenshot(const ScriptCommand& c);
    void guiFrameChecks();
    void load(const ScriptCommand& c);
    void click(const ScriptCommand& c);
    void call(const ScriptCommand& c, Value* result);
    void set(const ScriptCommand& c);
    void check(const ScriptCommand& c);
    void checkScene(const ScriptCommand& c);
    Value operandValue(const ScriptOperand& o) const;
    Value argumentFor(const OperationInfo& op, const ScriptOperand& o) const;
    void compare(const Value& actual, const ScriptCommand& c, const Value& expected);
    std::ostream& out();

    Runtime& rt_;
    ScriptRunOptions options_;
    ScriptEvaluator eval_;
    uint64_t frames_ = 0;
    int checks_ = 0;
    // Presses waiting for a GUI pass, with the line that asked, and what the passes reported.
    std::vector<std::pair<int, std::string>> guiPresses_;
    std::vector<std::string> guiFailures_;
    HeadlessGui* headlessGui_ = nullptr;
};
