/*
 * Cuts a script line into words in one pass from left to right, with one index shared by three
 * readers: quoted text, a parenthesised group and a plain word. Each reader leaves the index just
 * past what it took, and the outer loop skips the blanks between words. A faulty line throws, so
 * the caller never gets part of its words.
 */
#include "app/script/ScriptTokens.h"

#include "app/script/ScriptError.h"

namespace {
// The carriage return counts as a blank so that a line with a CRLF ending does not carry it into
// its last word.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
} // namespace

std::vector<ScriptToken> tokenizeScriptLine(std::string_view line) {
    std::vector<ScriptToken> out;
    size_t i = 0;
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word would start: `a #b` gives `a`, while `a#b` stays one word.
        if (line[i] == '#') break;
        ScriptToken t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    t.text += c;
                    continue;
                }
                // A backslash as the last character leaves closed false, so it is reported as an
                // unclosed string.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == 'n')
                    t.text += '\n';
                else if (e == '"')
                    t.text += '"';
                else if (e == '\\')
                    t.text += '\\';
                else
                    throw ScriptError(std::string("unknown escape \\") + e +
                                      " in a string (use \\n, \\\" or \\\\)");
            }
            if (!closed) throw ScriptError("a string is not closed: add the ending \"");
            if (i < line.size() && !blank(line[i])) throw ScriptError("put a blank after a closing quote");
        } else if (line[i] == '(') {
            size_t close = line.find(')', i);
            if (close == std::string_view::npos) throw ScriptError("a ( is not closed: add the ending )");
            // The text keeps both parentheses, because parseLiteral recognises a vector by them.
            t.text = std::string(line.substr(i, close + 1 - i));
            i = close + 1;
            if (i < line.size() && !blank(line[i])) throw ScriptError("put a blank after a closing )");
        } else {
            while (i < line.size() && !blank(line[i])) {
                if (line[i] == '"') throw ScriptError("a quote inside a word: put the whole word in quotes");
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}
