/*
 * Turns script text into a list of checked commands. parseScript splits the text into lines and
 * tokens, parseLine finds the row for the first word, or for the second within a family, and the
 * row's parser fills in the command. Faults are thrown as ScriptError and gathered per line, so a
 * script is returned only when every line is good. Names that can be checked early, such as keys,
 * component types and operations on a known type, are refused here and not halfway through a run.
 */
#include "app/script/ScriptParser.h"

#include "app/script/ScriptHost.h"
#include "platform/ComponentRegistry.h"
#include "platform/Input.h"

#include <cmath>
#include <span>

namespace {

using Tokens = std::vector<ScriptToken>;

// Counts the words after the command's own, which number `from`: 1 for a plain command, 2 for a
// family member such as `pref set`. The subtraction is unsigned, so the line must have at least
// `from` words; the table lookup sees to that before a parser is called.
void arity(const Tokens& t, size_t from, size_t min, size_t max, const char* usage) {
    size_t n = t.size() - from;
    if (n < min || n > max) throw ScriptError(std::string("usage: ") + usage);
}

std::string bare(const ScriptToken& t, const char* what) {
    if (t.quoted) throw ScriptError(std::string(what) + " is written without quotes: " + t.text);
    return t.text;
}

// A quoted number is text and is refused, as are infinite values.
double parseNumber(const ScriptToken& t, const char* what) {
    auto v = parseLiteral(t);
    if (t.quoted || !v || !v->isNumber() || !std::isfinite(v->toDouble()))
        throw ScriptError(std::string(what) + " must be a number, not '" + t.text + "'");
    return v->toDouble();
}

// Only a literal that parses as an integer passes; other numbers are refused, not rounded.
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
    // A type is known at parse time only if the reference is a bare type or ends in a component
    // step. One that ends in any other kind of step yields null.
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
        // The operations that do exist are listed in the message, so a typo can be corrected from
        // the report alone.
        for (auto& o : type->operations)
            names += (names.empty() ? "" : ", ") + o.name;
        throw ScriptError(type->name + " has no operation '" + opName + "' (it has " +
                          (names.empty() ? "none" : names) + ")");
    }
    // Both directions are checked: an argument for an operation that takes none, and none for one
    // that needs it.
    if (op->arg == ArgKind::None && hasArgument) throw ScriptError(opName + " takes no argument");
    if (op->arg != ArgKind::None && !hasArgument) throw ScriptError(opName + " needs an argument");
}

// Shared by `call` and `expect call`; `at` is the index of the target. The optional argument is
// recognised by word count alone. `expect call X Op == 3` has 4 words from the target on, so there
// is no argument; `expect call X Op 5 == 3` has 5, so the extra word is one and the operator moves
// from index 4 to 5.
void parseCall(ScriptCommand& c, const Tokens& t, size_t at, bool withCheck) {
    const char* usage = withCheck ? "expect call <target> <Operation> [argument] <op> <value>"
                                  : "call <target> <Operation> [argument]";
    size_t rest = t.size() - at; // target, operation, [argument], [op value]
    size_t needed = withCheck ? 4 : 2;
    if (rest < needed || rest > needed + 1) throw ScriptError(std::string("usage: ") + usage);
    bool hasArgument = rest == needed + 1;
    // Looks for the operator where the word count says it must be. In `expect call X Op == 3 4`
    // that place holds "3", and the writer gets the usage text, not a puzzling complaint about an
    // operand.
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

// ---------------------------------------------------------------- the command table
//
// Each command is a row: the word a line starts with, how it is written (the text of its usage
// error), and its parser. A family (pref, clock, ...) picks its row by the next word instead. The
// unknown-command message, scriptCommandForms() and the check of docs/scripting.md all read the
// same rows, so a command cannot be added in one place and missed in another.

struct Line {
    // The members refer to the caller's tokens and command, so a Line must not outlive the
    // parseLine call that made it.
    const Tokens& t;
    const ScriptHostHooks* host;
    ScriptCommand& c;
    // The word at i when it is bare, else nothing: a quoted word never names a command.
    std::string word(size_t i) const { return t.size() > i && !t[i].quoted ? t[i].text : std::string(); }
};

using Parser = void (*)(Line& l, const char* usage);

// A row with `parse` set is used directly and its family is never looked at. In a family row,
// `usage` is the error text for a second word that is absent or matches nothing.
struct Command {
    const char* word;
    const char* usage;
    Parser parse = nullptr;             // a command of its own, or
    std::span<const Command> family{};  // a family, whose next word picks the row
    const Command* otherwise = nullptr; // a family's line whose next word names no row
};

void parseLoad(Line& l, const char* usage) {
    l.c.kind = CommandKind::Load;
    arity(l.t, 1, 1, 1, usage);
    // An unquoted whole number is a build index, anything else a scene name. Quoting therefore
    // reaches a scene whose name is a number: load "2" looks for the name, load 2 for the index.
    if (auto v = parseLiteral(l.t[1]); !l.t[1].quoted && v && v->is<int64_t>())
        l.c.sceneIndex = static_cast<int>(v->as<int64_t>());
    else
        l.c.name = l.t[1].text;
}

void parseFrames(Line& l, const char* usage) {
    l.c.kind = CommandKind::Frames;
    arity(l.t, 1, 1, 1, usage);
    int64_t n = parseInteger(l.t[1], "a frame count");
    // Zero is accepted.
    if (n < 0) throw ScriptError("a frame count cannot be negative");
    l.c.number = static_cast<double>(n);
}

void parseSeconds(Line& l, const char* usage) {
    l.c.kind = CommandKind::Seconds;
    arity(l.t, 1, 1, 1, usage);
    l.c.number = parseNumber(l.t[1], "seconds");
    if (l.c.number < 0) throw ScriptError("seconds cannot be negative");
}

void parseKey(Line& l, const char* usage) {
    const std::string word = l.word(0);
    // Any word other than key or hold ends up as Release, so only the rows for these three words
    // may use this parser.
    l.c.kind = word == "key" ? CommandKind::Key : word == "hold" ? CommandKind::Hold : CommandKind::Release;
    arity(l.t, 1, 1, 1, usage);
    auto canonical = Input::canonicalKeyName(l.t[1].text);
    if (!canonical) throw ScriptError("there is no key called '" + l.t[1].text + "'");
    // Stores the canonical spelling, not the one in the script, so later steps meet one name per
    // key.
    l.c.name = *canonical;
}

void parseClick(Line& l, const char* usage) {
    l.c.kind = CommandKind::Click;
    arity(l.t, 1, 1, 1, usage);
    l.c.target = ref(l.t[1], RefContext::Object);
}

void parseGuiPress(Line& l, const char* usage) {
    l.c.kind = CommandKind::GuiPress;
    arity(l.t, 2, 1, 1, usage);
    l.c.name = l.t[2].text;
}

void parsePlace(Line& l, const char* usage) {
    l.c.kind = CommandKind::Place;
    // The object counts as one of the words: with x, y and z that makes 4, and the optional yaw
    // makes 5. `numbers` thus ends with 3 or 4 entries.
    arity(l.t, 1, 4, 5, usage);
    l.c.target = ref(l.t[1], RefContext::Object);
    for (size_t i = 2; i < l.t.size(); ++i)
        l.c.numbers.push_back(static_cast<float>(parseNumber(l.t[i], "a coordinate")));
}

void parseActivate(Line& l, const char* usage) {
    l.c.kind = CommandKind::Activate;
    arity(l.t, 1, 2, 2, usage);
    l.c.target = ref(l.t[1], RefContext::Object);
    l.c.flag = parseBool(l.t[2]);
}

// Ignores the row's usage because parseCall carries its own text for both forms.
void parseCallCommand(Line& l, const char*) {
    l.c.kind = CommandKind::Call;
    parseCall(l.c, l.t, 1, false);
}

void parseSet(Line& l, const char* usage) {
    l.c.kind = CommandKind::Set;
    arity(l.t, 1, 2, 2, usage);
    l.c.target = ref(l.t[1], RefContext::Value);
    // A value reference may also stop at an object or component, which cannot be assigned to, so
    // the field is demanded here.
    if (!l.c.target->endsInField()) throw ScriptError("set needs a field: " + l.t[1].text + ".<field>");
    l.c.argument = parseOperand(l.t[2]);
}

void parseScreenshot(Line& l, const char* usage) {
    l.c.kind = CommandKind::Screenshot;
    arity(l.t, 1, 1, 1, usage);
    l.c.name = l.t[1].text;
}

void parseEcho(Line& l, const char* usage) {
    l.c.kind = CommandKind::Echo;
    arity(l.t, 1, 1, 1, usage);
    // Quotes decide the meaning: quoted text is kept in `name`, an unquoted word is a reference
    // kept in `target`. Exactly one of the two is filled.
    if (l.t[1].quoted)
        l.c.name = l.t[1].text;
    else
        l.c.target = ref(l.t[1], RefContext::Value);
}

void parsePrefSet(Line& l, const char* usage) {
    const Tokens& t = l.t;
    ScriptCommand& c = l.c;
    c.kind = CommandKind::PrefSet;
    arity(t, 2, 3, 3, usage);
    c.name = t[2].text;
    // A quoted kind comes back as an empty word and falls through to the error below.
    const std::string kind = l.word(3);
    if (kind == "int") {
        int64_t v = parseInteger(t[4], "an int value");
        // The literal is read as 64 bits, so 2147483648 is reported here and not silently narrowed
        // later.
        if (v < INT32_MIN || v > INT32_MAX) throw ScriptError("an int value must fit in 32 bits");
        c.prefKind = ValueKind::Int;
        c.argument = ScriptOperand{t[4], Value(v), {}};
    } else if (kind == "float") {
        c.prefKind = ValueKind::Float;
        c.argument = ScriptOperand{t[4], Value(parseNumber(t[4], "a float value")), {}};
    } else if (kind == "string") {
        // Takes the word's text as it stands, quoted or not, so `pref set k string 5` stores the
        // text "5".
        c.prefKind = ValueKind::String;
        c.argument = ScriptOperand{t[4], Value(t[4].text), {}};
    } else {
        throw ScriptError("a pref is int, float or string, not '" + t[3].text + "'");
    }
}

void parsePrefDelete(Line& l, const char* usage) {
    l.c.kind = CommandKind::PrefDelete;
    arity(l.t, 2, 1, 1, usage);
    l.c.name = l.t[2].text;
}

void parsePrefDeleteAll(Line& l, const char* usage) {
    l.c.kind = CommandKind::PrefDeleteAll;
    arity(l.t, 2, 0, 0, usage);
}

void parseLogClear(Line& l, const char* usage) {
    l.c.kind = CommandKind::LogClear;
    arity(l.t, 2, 0, 0, usage);
}

void parseClockSet(Line& l, const char* usage) {
    l.c.kind = CommandKind::ClockSet;
    arity(l.t, 2, 1, 1, usage);
    auto when = LocalClock::parse(l.t[2].text);
    if (!when)
        throw ScriptError("'" + l.t[2].text +
                          "' is not a date and time of the form \"YYYY-MM-DD HH:MM:SS\" that the local clock "
                          "can hold (years about 1678 to 2262)");
    l.c.time = *when;
}

void parseClockAdvance(Line& l, const char* usage) {
    l.c.kind = CommandKind::ClockAdvance;
    arity(l.t, 2, 1, 1, usage);
    l.c.number = parseNumber(l.t[2], "seconds");
    // Only tests whether the local clock can represent the step; the converted value is dropped
    // and the command keeps plain seconds.
    if (!LocalClock::seconds(l.c.number))
        throw ScriptError("'" + l.t[2].text + "' seconds is more than the local clock can move");
}

void parseHostSend(Line& l, const char* usage) {
    l.c.kind = CommandKind::HostSend;
    arity(l.t, 2, 2, 3, usage);
    l.c.name = l.t[2].text;
    // Only the operation goes into `words`; the object's name is in `name`. Five words in all mean
    // that the last one is the argument.
    l.c.words = {l.t[3]};
    if (l.t.size() == 5) l.c.hostArgument = l.t[4].text;
}

void parseHostAnswer(Line& l, const char*) {
    l.c.kind = CommandKind::HostAnswer;
    if (!l.host) throw ScriptError("host answer: the host stand-in is not available yet");
    // The two command words are dropped, so the hooks see the answer itself at index 0. The same
    // words are kept for the run, after passing the check here.
    l.c.words.assign(l.t.begin() + 2, l.t.end());
    l.host->checkAnswer(l.c.words);
}

void parseExpectCall(Line& l, const char*) {
    l.c.kind = CommandKind::ExpectCall;
    parseCall(l.c, l.t, 2, true);
}

void parseExpectPref(Line& l, const char* usage) {
    l.c.kind = CommandKind::ExpectPref;
    arity(l.t, 2, 3, 3, usage);
    l.c.name = l.t[2].text;
    l.c.op = parseOp(l.t[3]);
    l.c.expected = parseOperand(l.t[4]);
}

void parseExpectHasPref(Line& l, const char* usage) {
    // Two rows share this parser, and the second word picks the kind.
    l.c.kind = l.word(1) == "haspref" ? CommandKind::ExpectHasPref : CommandKind::ExpectNoPref;
    arity(l.t, 2, 1, 1, usage);
    l.c.name = l.t[2].text;
}

void parseExpectLabel(Line& l, const char* usage) {
    l.c.kind = CommandKind::ExpectLabel;
    arity(l.t, 2, 3, 3, usage);
    l.c.target = ref(l.t[2], RefContext::Object);
    l.c.op = parseOp(l.t[3]);
    l.c.expected = parseOperand(l.t[4]);
}

void parseExpectActive(Line& l, const char* usage) {
    l.c.kind = CommandKind::ExpectActive;
    arity(l.t, 2, 2, 2, usage);
    l.c.target = ref(l.t[2], RefContext::Object);
    l.c.flag = parseBool(l.t[3]);
}

void parseExpectCount(Line& l, const char* usage) {
    l.c.kind = CommandKind::ExpectCount;
    arity(l.t, 2, 3, 3, usage);
    l.c.name = bare(l.t[2], "a component type");
    // Without this check a mistyped type would not be noticed until the command ran.
    if (!ComponentRegistry::find(l.c.name))
        throw ScriptError("'" + l.c.name + "' is not a registered component type");
    l.c.op = parseOp(l.t[3]);
    // The count goes into `number`, not `expected`, since it must be a literal and not an operand.
    l.c.number = static_cast<double>(parseInteger(l.t[4], "a count"));
}

void parseExpectLog(Line& l, const char* usage) {
    l.c.kind = CommandKind::ExpectLog;
    arity(l.t, 2, 1, 1, usage);
    l.c.name = l.t[2].text;
}

void parseExpectLogCount(Line& l, const char* usage) {
    l.c.kind = CommandKind::ExpectLogCount;
    arity(l.t, 2, 3, 3, usage);
    l.c.name = l.t[2].text;
    l.c.op = parseOp(l.t[3]);
    l.c.number = static_cast<double>(parseInteger(l.t[4], "a count"));
}

void parseExpectHost(Line& l, const char*) {
    l.c.kind = CommandKind::ExpectHost;
    if (!l.host) throw ScriptError("expect host: the host stand-in is not available yet");
    l.c.words.assign(l.t.begin() + 2, l.t.end());
    l.host->checkExpect(l.c.words);
}

// `expect` followed by a reference rather than a check's name.
void parseExpectField(Line& l, const char* usage) {
    l.c.kind = CommandKind::ExpectField;
    // Counts from 1, because here the word after `expect` is already the reference and not the
    // name of a check.
    arity(l.t, 1, 3, 3, usage);
    l.c.target = ref(l.t[1], RefContext::Value);
    l.c.op = parseOp(l.t[2]);
    l.c.expected = parseOperand(l.t[3]);
}

// Has an empty word because it is never looked up by name; parseLine reaches it through the
// `otherwise` of the expect row.
const Command kExpectField{"", "expect <target>.<field> <op> <value>", parseExpectField};

const Command kGui[] = {{"press", "gui press \"<text>\"", parseGuiPress}};
const Command kPref[] = {
    {"set", "pref set <key> int|float|string <value>", parsePrefSet},
    {"delete", "pref delete <key>", parsePrefDelete},
    {"delete-all", "pref delete-all", parsePrefDeleteAll},
};
const Command kLog[] = {{"clear", "log clear", parseLogClear}};
const Command kClock[] = {
    {"set", "clock set \"YYYY-MM-DD HH:MM:SS\"", parseClockSet},
    {"advance", "clock advance <seconds>", parseClockAdvance},
};
const Command kHost[] = {
    {"send", "host send <object name> <Operation> [argument]", parseHostSend},
    {"answer", "host answer Reward|fail|none [after <seconds>]", parseHostAnswer},
};
// A name in this table takes precedence over a reference spelt the same, so adding a row changes
// the meaning of scripts that use that word as a target right after `expect`.
const Command kExpect[] = {
    {"call", "expect call <target> <Operation> [argument] <op> <value>", parseExpectCall},
    {"pref", "expect pref <key> <op> <value>", parseExpectPref},
    {"haspref", "expect haspref|nopref <key>", parseExpectHasPref},
    {"nopref", "expect haspref|nopref <key>", parseExpectHasPref},
    {"label", "expect label <object> <op> \"<text>\"", parseExpectLabel},
    {"active", "expect active <object> true|false", parseExpectActive},
    {"count", "expect count <Type> <op> <n>", parseExpectCount},
    {"log", "expect log \"<line>\"", parseExpectLog},
    {"logcount", "expect logcount \"<line>\" <op> <n>", parseExpectLogCount},
    {"host", "expect host \"<method>\" <op> <n>", parseExpectHost},
};

// The sub-tables have to be declared above this one, as its rows refer to them. Rows that share a
// parser repeat the same usage text, so each spelling shows the full set.
const Command kCommands[] = {
    {"load", "load <scene name or build index>", parseLoad},
    {"frames", "frames <n>", parseFrames},
    {"seconds", "seconds <s>", parseSeconds},
    {"key", "key|hold|release <name>", parseKey},
    {"hold", "key|hold|release <name>", parseKey},
    {"release", "key|hold|release <name>", parseKey},
    {"click", "click <object>", parseClick},
    {"gui", "gui press \"<text>\"", nullptr, kGui},
    {"place", "place <object> <x> <y> <z> [<yaw degrees>]", parsePlace},
    {"activate", "activate <object> true|false", parseActivate},
    {"call", "call <target> <Operation> [argument]", parseCallCommand},
    {"set", "set <target>.<field> <value>", parseSet},
    {"echo", "echo <target>.<field> | \"<text>\"", parseEcho},
    {"screenshot", "screenshot <file.png>", parseScreenshot},
    {"pref", "pref set|delete|delete-all ...", nullptr, kPref},
    {"log", "log clear", nullptr, kLog},
    {"clock", "clock set \"YYYY-MM-DD HH:MM:SS\" | clock advance <seconds>", nullptr, kClock},
    {"host", "host send ... | host answer ...", nullptr, kHost},
    {"expect", "expect <what> ...", nullptr, kExpect, &kExpectField},
};

// Returns a pointer into the static tables, or null when nothing matches. Line::word gives an
// empty string for a quoted word, which equals no row, so quoting a command makes it unknown.
const Command* find(std::span<const Command> table, const std::string& word) {
    for (const Command& row : table)
        if (row.word == word) return &row;
    return nullptr;
}

// Needs at least one token; parseScript skips blank lines before calling it. The Line holds a
// reference to `c`, so the parsers fill the very command returned here.
ScriptCommand parseLine(const Tokens& t, const ScriptHostHooks* host) {
    ScriptCommand c;
    Line l{t, host, c};
    const Command* command = find(kCommands, l.word(0));
    if (!command) {
        std::string words;
        // Built from the table, so the message keeps up with new commands.
        for (const Command& row : kCommands)
            words += (words.empty() ? "" : ", ") + std::string(row.word);
        throw ScriptError("unknown command '" + t[0].text + "' (commands: " + words + ")");
    }
    if (command->parse) {
        command->parse(l, command->usage);
        return c;
    }
    // A family name standing alone stops here, which also guarantees its parsers the two words
    // that their argument count starts from.
    if (t.size() < 2) throw ScriptError(std::string("usage: ") + command->usage);
    // Named rows are tried first. `expect count Truck == 1` finds the count row, while `expect
    // Truck.speed > 3` matches none and goes to the field check.
    if (const Command* sub = find(command->family, l.word(1)))
        sub->parse(l, sub->usage);
    else if (command->otherwise)
        command->otherwise->parse(l, command->otherwise->usage);
    else
        throw ScriptError(std::string("usage: ") + command->usage);
    return c;
}

} // namespace

// The base class is initialised before the member, so the first message is read while `problems`
// is still whole; only then is the list moved. The what() text is that first message alone, and
// problems() has the rest.
ScriptParseError::ScriptParseError(std::vector<Problem> problems)
    : ScriptError(problems.empty() ? "script error" : problems.front().message),
      problems_(std::move(problems)) {}

// Reads on after a faulty line so that all faults are reported in one go, and throws once at the
// end. The caller never gets a partly parsed script.
Script parseScript(std::string_view source, std::string name, const ScriptHostHooks* host) {
    Script script;
    script.name = std::move(name);
    std::vector<ScriptParseError::Problem> problems;
    int lineNo = 0;
    size_t pos = 0;
    // The bound includes the end of the text because `pos` steps past each newline. For "a\n", of
    // size 2, the second round has pos 2 and sees an empty last line, then pos becomes 3 and the
    // loop ends.
    while (pos <= source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        // Drops the carriage return of a CRLF file, which would otherwise stay on the line's last
        // word and in its reported source.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before blank lines are skipped, so reported numbers match the file.
        ++lineNo;
        pos = end + 1;
        try {
            Tokens tokens = tokenizeScriptLine(line);
            // This jumps over the break at the bottom of the loop; `pos` has already moved on, so
            // a blank last line still ends it.
            if (tokens.empty()) continue;
            ScriptCommand c = parseLine(tokens, host);
            // Filled in here because the parsers know only the tokens, not where they came from.
            c.line = lineNo;
            c.source = std::string(line);
            script.commands.push_back(std::move(c));
        } catch (const ScriptError& e) {
            // The source is copied because `line` is only a view into the caller's text, and the
            // problem outlives this call inside the exception.
            problems.push_back({lineNo, std::string(line), e.what()});
        }
        if (end == source.size()) break;
    }
    if (!problems.empty()) throw ScriptParseError(std::move(problems));
    return script;
}

// Lists each form that can be written, in table order. A family's own summary usage is left out in
// favour of its members, so pref yields "pref set", "pref delete" and "pref delete-all".
std::vector<ScriptCommandForm> scriptCommandForms() {
    std::vector<ScriptCommandForm> forms;
    for (const Command& row : kCommands) {
        if (row.parse) forms.push_back({row.word, row.usage});
        // Lists the field check under plain "expect", ahead of the named checks.
        if (row.otherwise) forms.push_back({row.word, row.otherwise->usage});
        // The family of a plain command is empty, so this adds nothing for it.
        for (const Command& sub : row.family)
            forms.push_back({std::string(row.word) + " " + sub.word, sub.usage});
    }
    return forms;
}
