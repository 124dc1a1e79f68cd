#include "app/script/ScriptHostStandIn.h"

#include "app/script/ScriptError.h"
#include "platform/host/HostStandIn.h"

#include <charconv>
#include <cmath>

namespace {
// The number must fill the whole unquoted word, so "2s" is refused. The finite test is needed
// because from_chars also reads "inf" and "nan".
double number(const ScriptToken& t, const char* what) {
    double v = 0;
    auto [p, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (t.quoted || ec != std::errc() || p != t.text.data() + t.text.size() || !std::isfinite(v))
        throw ScriptError(std::string("expected ") + what + ", got '" + t.text + "'");
    return v;
}

bool holds(double a, const std::string& op, double b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    throw ScriptError("unknown comparison '" + op + "' (use == != < <= > >=)");
}
} // namespace

void ScriptHostStandIn::checkAnswer(const std::vector<ScriptToken>& w) const {
    // The size is tested first, so w[0] is read only when there is a word.
    if ((w.size() != 1 && w.size() != 3) || !parseHostAnswer(w[0].text))
        throw ScriptError("usage: host answer Reward|fail|none [after <seconds>]");
    if (w.size() == 3) {
        if (w[1].text != "after") throw ScriptError("usage: host answer Reward|fail|none [after <seconds>]");
        if (number(w[2], "seconds") < 0) throw ScriptError("host answer: the delay cannot be negative");
    }
}

void ScriptHostStandIn::checkExpect(const std::vector<ScriptToken>& w) const {
    if (w.size() != 3) throw ScriptError("usage: expect host \"<method>\" <op> <n>");
    // Called only for its exception: the result on 0 and 0 is dropped, but an unknown operator is
    // rejected at parse time.
    holds(0, w[1].text, 0);
    number(w[2], "a count");
}

void ScriptHostStandIn::answer(const std::vector<ScriptToken>& w) {
    // The dereference depends on checkAnswer having accepted this word.
    host_.setAnswer(*parseHostAnswer(w[0].text));
    // Without "after" the delay is not touched here.
    if (w.size() == 3) host_.setDelay(number(w[2], "seconds"));
}

std::optional<std::string> ScriptHostStandIn::expect(const std::vector<ScriptToken>& w) {
    int calls = host_.callCount(w[0].text);
    if (holds(calls, w[1].text, number(w[2], "a count"))) return std::nullopt;
    // The observed count is returned as the actual value for the failure report.
    return std::to_string(calls) + " calls of \"" + w[0].text + "\"";
}
