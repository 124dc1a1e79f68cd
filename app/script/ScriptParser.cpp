#include "app/script/ScriptParser.h"

#include "app/script/ScriptHost.h"
#include "platform/ComponentRegistry.h"
#include "platform/Input.h"

#include <cmath>

namespace {

using Tokens = std::vector<ScriptToken>;

void arity(const Tokens& t, size_t from, size_t min, size_t max, const char* usage) {
    size_t n = t.size() - from;
    if (n < min || n > max) throw ScriptError(std::string("usage: ") + usage);
}

std::string bare(const ScriptToken& t, const char* what) {
    if (t.quoted) throw ScriptError(std::string(what) + " is written without quotes: " + t.text);
    return t.text;
}

double parseNumber(const ScriptToken& t, const char* what) {
    auto v = parseLiteral(t);
    if (t.quoted || !v || !v->isNumber() || !std::isfinite(v->toDouble()))
        throw ScriptError(std::string(what) + " must be a number, not '" + t.text + "'");
    return v->toDouble();
}

int64_t parseInteger(const ScriptToken& t, const char* what) {
    auto v = parseLiteral(t);
    if (t.quoted || !v || !v->is<int64_t>())
        throw ScriptError(std::string(what) + " must be a whole number, not '" + t.text + "'");
    return v->as<int64_t>();
}

bool parseBool(const ScriptToken& t) {
    if (!t.quoted && t.text == "true") return true;
    if (!t.quoted && t.text == "false") return false;
    throw ScriptError("expected true or false, not '" + t.text + "'");
}

CompareOp parseOp(const ScriptToken& t) {
    auto op = parseCompareOp(t);
    if (!op) throw ScriptError("expected one of == != < <= > >=, not '" + t.text + "'");
    return *op;
}

RefExpr ref(const ScriptToken& t, RefContext context) {
    return parseRef(t.text, context);
}

// The component type a target names outright, when it names one.
const ComponentTypeInfo* namedType(const RefExpr& r) {
    if (r.steps.empty() && r.base == RefExpr::Base::Type) return r.type;
    if (!r.steps.empty() && r.steps.back().kind == RefStep::Kind::Component) return r.steps.back().type;
    return nullptr;
}

void checkOperation(const RefExpr& target, const std::string& opName, bool hasArgument) {
    const ComponentTypeInfo* type = namedType(target);
    if (!type) return; // found at run time, on whatever the reference leads to
    const OperationInfo* op = type->operation(opName);
    if (!op) {
        std::string names;
        for (auto& o : type->operations)
            names += (names.empty() ? "" : ", ") + o.name;
        throw ScriptError(type->name + " has no operation '" + opName + "' (it has " +
                          (names.empty() ? "none" : names) + ")");
    }
    if (op->arg == ArgKind::None && hasArgument) throw ScriptError(opName + " takes no argument");
    if (op->arg != ArgKind::None && !hasArgument) throw ScriptError(opName + " needs an argument");
}

void parseCall(ScriptCommand& c, const Tokens& t, size_t at, bool withCheck) {
    const char* usage = withCheck ? "expect call <target> <Operation> [argument] <op> <value>"
                                  : "call <target> <Operation> [argument]";
    size_t rest = t.size() - at; // target, operation, [argument], [op value]
    size_t needed = withCheck ? 4 : 2;
    if (rest < needed || rest > needed + 1) throw ScriptError(std::string("usage: ") + usage);
    bool hasArgument = rest == needed + 1;
    if (withCheck && !parseCompareOp(t[at + 2 + (hasArgument ? 1 : 0)])) {
        throw ScriptError(std::string("usage: ") + usage);
    }
    c.target = ref(t[at], RefContext::Target);
    c.name = bare(t[at + 1], "an operation");
    if (hasArgument) c.argument = parseOperand(t[at + 2]);
    checkOperation(*c.target, c.name, hasArgument);
    if (withCheck) {
        size_t o = at + 2 + (hasArgument ? 1 : 0);
        c.op = parseOp(t[o]);
        c.expected = parseOperand(t[o + 1]);
    }
}

void parseExpect(ScriptCommand& c, const Tokens& t, const ScriptHostHooks* host) {
    if (t.size() < 2) throw ScriptError("usage: expect <what> ...");
    const std::string& what = t[1].quoted ? std::string() : t[1].text;
    if (what == "call") {
        c.kind = CommandKind::ExpectCall;
        parseCall(c, t, 2, true);
    } else if (what == "pref") {
        c.kind = CommandKind::ExpectPref;
        arity(t, 2, 3, 3, "expect pref <key> <op> <value>");
        c.name = t[2].text;
        c.op = parseOp(t[3]);
        c.expected = parseOperand(t[4]);
    } else if (what == "haspref" || what == "nopref") {
        c.kind = what == "haspref" ? CommandKind::ExpectHasPref : CommandKind::ExpectNoPref;
        arity(t, 2, 1, 1, "expect haspref|nopref <key>");
        c.name = t[2].text;
    } else if (what == "label") {
        c.kind = CommandKind::ExpectLabel;
        arity(t, 2, 3, 3, "expect label <object> <op> \"<text>\"");
        c.target = ref(t[2], RefContext::Object);
        c.op = parseOp(t[3]);
        c.expected = parseOperand(t[4]);
    } else if (what == "active") {
        c.kind = CommandKind::ExpectActive;
        arity(t, 2, 2, 2, "expect active <object> true|false");
        c.target = ref(t[2], RefContext::Object);
        c.flag = parseBool(t[3]);
    } else if (what == "count") {
        c.kind = CommandKind::ExpectCount;
        arity(t, 2, 3, 3, "expect count <Type> <op> <n>");
        c.name = bare(t[2], "a component type");
        if (!ComponentRegistry::find(c.name))
            throw ScriptError("'" + c.name + "' is not a registered component type");
        c.op = parseOp(t[3]);
        c.number = static_cast<double>(parseInteger(t[4], "a count"));
    } else if (what == "log") {
        c.kind = CommandKind::ExpectLog;
        arity(t, 2, 1, 1, "expect log \"<line>\"");
        c.name = t[2].text;
    } else if (what == "logcount") {
        c.kind = CommandKind::ExpectLogCount;
        arity(t, 2, 3, 3, "expect logcount \"<line>\" <op> <n>");
        c.name = t[2].text;
        c.op = parseOp(t[3]);
        c.number = static_cast<double>(parseInteger(t[4], "a count"));
    } else if (what == "host") {
        c.kind = CommandKind::ExpectHost;
        if (!host) throw ScriptError("expect host: the host stand-in is not available yet");
        c.words.assign(t.begin() + 2, t.end());
        host->checkExpect(c.words);
    } else {
        c.kind = CommandKind::ExpectField;
        arity(t, 1, 3, 3, "expect <target>.<field> <op> <value>");
        c.target = ref(t[1], RefContext::Value);
        c.op = parseOp(t[2]);
        c.expected = parseOperand(t[3]);
    }
}

ScriptCommand parseLine(const Tokens& t, const ScriptHostHooks* host) {
    ScriptCommand c;
    const std::string word = t[0].quoted ? std::string() : t[0].text;
    auto sub = [&](size_t i) { return t.size() > i && !t[i].quoted ? t[i].text : std::string(); };
    if (word == "load") {
        c.kind = CommandKind::Load;
        arity(t, 1, 1, 1, "load <scene name or build index>");
        if (auto v = parseLiteral(t[1]); !t[1].quoted && v && v->is<int64_t>())
            c.sceneIndex = static_cast<int>(v->as<int64_t>());
        else
            c.name = t[1].text;
    } else if (word == "frames") {
        c.kind = CommandKind::Frames;
        arity(t, 1, 1, 1, "frames <n>");
        int64_t n = parseInteger(t[1], "a frame count");
        if (n < 0) throw ScriptError("a frame count cannot be negative");
        c.number = static_cast<double>(n);
    } else if (word == "seconds") {
        c.kind = CommandKind::Seconds;
        arity(t, 1, 1, 1, "seconds <s>");
        c.number = parseNumber(t[1], "seconds");
        if (c.number < 0) throw ScriptError("seconds cannot be negative");
    } else if (word == "key" || word == "hold" || word == "release") {
        c.kind = word == "key" ? CommandKind::Key : word == "hold" ? CommandKind::Hold : CommandKind::Release;
        arity(t, 1, 1, 1, "key|hold|release <name>");
        auto canonical = Input::canonicalKeyName(t[1].text);
        if (!canonical) throw ScriptError("there is no key called '" + t[1].text + "'");
        c.name = *canonical;
    } else if (word == "click") {
        c.kind = CommandKind::Click;
        arity(t, 1, 1, 1, "click <object>");
        c.target = ref(t[1], RefContext::Object);
    } else if (word == "gui") {
        c.kind = CommandKind::GuiPress;
        if (sub(1) != "press") throw ScriptError("usage: gui press \"<text>\"");
        arity(t, 2, 1, 1, "gui press \"<text>\"");
        c.name = t[2].text;
    } else if (word == "place") {
        c.kind = CommandKind::Place;
        arity(t, 1, 4, 5, "place <object> <x> <y> <z> [<yaw degrees>]");
        c.target = ref(t[1], RefContext::Object);
        for (size_t i = 2; i < t.size(); ++i)
            c.numbers.push_back(static_cast<float>(parseNumber(t[i], "a coordinate")));
    } else if (word == "activate") {
        c.kind = CommandKind::Activate;
        arity(t, 1, 2, 2, "activate <object> true|false");
        c.target = ref(t[1], RefContext::Object);
        c.flag = parseBool(t[2]);
    } else if (word == "call") {
        c.kind = CommandKind::Call;
        parseCall(c, t, 1, false);
    } else if (word == "set") {
        c.kind = CommandKind::Set;
        arity(t, 1, 2, 2, "set <target>.<field> <value>");
        c.target = ref(t[1], RefContext::Value);
        if (!c.target->endsInField()) throw ScriptError("set needs a field: " + t[1].text + ".<field>");
        c.argument = parseOperand(t[2]);
    } else if (word == "echo") {
        c.kind = CommandKind::Echo;
        arity(t, 1, 1, 1, "echo <target>.<field> | \"<text>\"");
        if (t[1].quoted)
            c.name = t[1].text;
        else
            c.target = ref(t[1], RefContext::Value);
    } else if (word == "screenshot") {
        c.kind = CommandKind::Screenshot;
        arity(t, 1, 1, 1, "screenshot <file.png>");
        c.name = t[1].text;
    } else if (word == "pref") {
        std::string what = sub(1);
        if (what == "set") {
            c.kind = CommandKind::PrefSet;
            arity(t, 2, 3, 3, "pref set <key> int|float|string <value>");
            c.name = t[2].text;
            std::string kind = sub(3);
            if (kind == "int") {
                int64_t v = parseInteger(t[4], "an int value");
                if (v < INT32_MIN || v > INT32_MAX) throw ScriptError("an int value must fit in 32 bits");
                c.prefKind = ValueKind::Int;
                c.argument = ScriptOperand{t[4], Value(v), {}};
            } else if (kind == "float") {
                c.prefKind = ValueKind::Float;
                c.argument = ScriptOperand{t[4], Value(parseNumber(t[4], "a float value")), {}};
            } else if (kind == "string") {
                c.prefKind = ValueKind::String;
                c.argument = ScriptOperand{t[4], Value(t[4].text), {}};
            } else {
                throw ScriptError("a pref is int, float or string, not '" + t[3].text + "'");
            }
        } else if (what == "delete") {
            c.kind = CommandKind::PrefDelete;
            arity(t, 2, 1, 1, "pref delete <key>");
            c.name = t[2].text;
        } else if (what == "delete-all") {
            c.kind = CommandKind::PrefDeleteAll;
            arity(t, 2, 0, 0, "pref delete-all");
        } else {
            throw ScriptError("usage: pref set|delete|delete-all ...");
        }
    } else if (word == "log") {
        c.kind = CommandKind::LogClear;
        if (sub(1) != "clear" || t.size() != 2) throw ScriptError("usage: log clear");
    } else if (word == "clock") {
        std::string what = sub(1);
        if (what == "set") {
            c.kind = CommandKind::ClockSet;
            arity(t, 2, 1, 1, "clock set \"YYYY-MM-DD HH:MM:SS\"");
            auto when = LocalClock::parse(t[2].text);
            if (!when)
                throw ScriptError("'" + t[2].text +
                                  "' is not a date and time of the form \"YYYY-MM-DD HH:MM:SS\"");
            c.time = *when;
        } else if (what == "advance") {
            c.kind = CommandKind::ClockAdvance;
            arity(t, 2, 1, 1, "clock advance <seconds>");
            c.number = parseNumber(t[2], "seconds");
        } else {
            throw ScriptError("usage: clock set \"YYYY-MM-DD HH:MM:SS\" | clock advance <seconds>");
        }
    } else if (word == "host") {
        std::string what = sub(1);
        if (what == "send") {
            c.kind = CommandKind::HostSend;
            arity(t, 2, 2, 3, "host send <object name> <Operation> [argument]");
            c.name = t[2].text;
            c.words = {t[3]};
            if (t.size() == 5) c.hostArgument = t[4].text;
        } else if (what == "answer") {
            c.kind = CommandKind::HostAnswer;
            if (!host) throw ScriptError("host answer: the host stand-in is not available yet");
            c.words.assign(t.begin() + 2, t.end());
            host->checkAnswer(c.words);
        } else {
            throw ScriptError("usage: host send ... | host answer ...");
        }
    } else if (word == "expect") {
        parseExpect(c, t, host);
    } else {
        throw ScriptError(
            "unknown command '" + t[0].text +
            "' (commands: load, frames, seconds, key, hold, release, click, gui, place, activate, call, "
            "set, echo, pref, log, clock, host, expect)");
    }
    return c;
}

} // namespace

ScriptParseError::ScriptParseError(std::vector<Problem> problems)
    : ScriptError(problems.empty() ? "script error" : problems.front().message),
      problems_(std::move(problems)) {}

Script parseScript(std::string_view source, std::string name, const ScriptHostHooks* host) {
    Script script;
    script.name = std::move(name);
    std::vector<ScriptParseError::Problem> problems;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNo;
        pos = end + 1;
        try {
            Tokens tokens = tokenizeScriptLine(line);
            if (tokens.empty()) continue;
            ScriptCommand c = parseLine(tokens, host);
            c.line = lineNo;
            c.source = std::string(line);
            script.commands.push_back(std::move(c));
        } catch (const ScriptError& e) {
            problems.push_back({lineNo, std::string(line), e.what()});
        }
        if (end == source.size()) break;
    }
    if (!problems.empty()) throw ScriptParseError(std::move(problems));
    return script;
}
