// Reading a whole script before any of it runs, so a mistake on line 40 is reported before line 1
// has changed anything. Every faulty line is reported, not just the first.
#pragma once
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptError.h"

#include <string>
#include <string_view>
#include <vector>

class ScriptHostHooks;

class ScriptParseError : public ScriptError {
public:
    struct Problem {
        int line;
        std::string source;
        std::string message;
    };
    explicit ScriptParseError(std::vector<Problem> problems);
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::vector<Problem> problems_;
};

// host may be null: `host answer` and `expect host` are then errors.
Script parseScript(std::string_view source, std::string name, const ScriptHostHooks* host);

// Every command a line can hold, by its leading words ("frames", "pref set", "expect call"; the
// field check is plain "expect"), with the usage its errors show.
struct ScriptCommandForm {
    std::string words;
    std::string usage;
};
std::vector<ScriptCommandForm> scriptCommandForms();
