// A fault in a script rather than in the game: a line that does not parse, a target or field that
// does not exist, a command that cannot run. The driver adds the line it happened on.
#pragma once
#include <stdexcept>
#include <string>

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
