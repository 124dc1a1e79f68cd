// A parsed script: one command per non-empty line, checked and ready to run.
#pragma once
#include "app/script/ScriptReference.h"
#include "app/script/ScriptTokens.h"
#include "app/script/ScriptValues.h"
#include "platform/LocalClock.h"
#include "platform/store/SettingsStore.h"

#include <optional>
#include <string>
#include <vector>

enum class CommandKind {
    Load,
    Frames,
    Seconds,
    Key,
    Hold,
    Release,
    Click,
    GuiPress,
    Place,
    Activate,
    Call,
    Set,
    Echo,
    Screenshot,
    PrefSet,
    PrefDelete,
    PrefDeleteAll,
    LogClear,
    ClockSet,
    ClockAdvance,
    HostSend,
    HostAnswer,
    ExpectField,
    ExpectCall,
    ExpectPref,
    ExpectHasPref,
    ExpectNoPref,
    ExpectLabel,
    ExpectActive,
    ExpectCount,
    ExpectLog,
    ExpectLogCount,
    ExpectHost
};

// Which members a command uses depends on its kind; the parser fills only those.
struct ScriptCommand {
    CommandKind kind{};
    int line = 0;
    std::string source; // the line as written, for reports

    std::optional<RefExpr> target;         // the object, component or field the command is about
    std::string name;                      // scene, key, operation, pref key, text, host object
    std::optional<int> sceneIndex;         // load by build index
    std::optional<ScriptOperand> argument; // an operation's argument, the value to set
    std::optional<CompareOp> op;           // checks
    std::optional<ScriptOperand> expected; // checks: the right-hand side
    double number = 0.0;                   // frames, seconds, clock advance
    std::vector<float> numbers;            // place: x, y, z and an optional yaw
    bool flag = false;                     // activate, expect active
    ValueKind prefKind = ValueKind::Int;   // pref set
    std::optional<std::string> hostArgument;
    LocalClock::TimePoint time{};   // clock set
    std::vector<ScriptToken> words; // host answer / expect host: the words after the command
};

struct Script {
    std::string name; // the file, for reports
    std::vector<ScriptCommand> commands;
};
