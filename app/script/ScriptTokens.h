// Splitting a script line into words. Words are separated by blanks; "double quotes" make one word
// of anything, with \n, \" and \\ inside; a word starting with ( runs to its closing ), blanks
// included, so vectors can be written (1, 2, 3); a word starting with # starts a comment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct ScriptToken {
    std::string text;
    bool quoted = false;
};

// Throws ScriptError for an unterminated string, an unknown escape or a stray quote.
std::vector<ScriptToken> tokenizeScriptLine(std::string_view line);
