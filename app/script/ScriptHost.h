// The hook through which the host stand-in (the desktop's stand-in for the phone's host app) adds
// its commands to scripts: `host answer ...` sets how it answers the game's requests, and
// `expect host ...` checks what the game asked of it. The stand-in implements this interface and
// hands it to the driver; without one those two commands are an error before the script runs.
#pragma once
#include "app/script/ScriptTokens.h"

#include <optional>
#include <string>
#include <vector>

class ScriptHostHooks {
public:
    virtual ~ScriptHostHooks() = default;
    // Checked while the script is parsed, before anything runs; throw ScriptError for bad words.
    virtual void checkAnswer(const std::vector<ScriptToken>& words) const = 0;
    virtual void checkExpect(const std::vector<ScriptToken>& words) const = 0;
    // Run in order with the other commands.
    virtual void answer(const std::vector<ScriptToken>& words) = 0;
    // Nothing when the check holds, else what the stand-in saw instead (the check's actual value).
    virtual std::optional<std::string> expect(const std::vector<ScriptToken>& words) = 0;
};
