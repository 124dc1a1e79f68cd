/*
 * Checks how script text becomes tokens, commands and references, with no scene loaded and no
 * command run. Single lines go straight to the tokenizer, small scripts go through parseScript,
 * and single references go through parseRef. The table of bad lines feeds a parameterized test
 * that expects each fault as an entry in the problems a ScriptParseError carries. Names such as
 * ScriptProbe.count resolve against the probe component's registered fields and operations, so
 * renaming or reordering those can break messages expected here.
 */
#include "app/script/ScriptParser.h"
#include "app/script/ScriptTokens.h"
#include "tests/app/script/ScriptProbe.h"
#include "tests/support/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// Flattens tokens to strings that compare easily, marking quoted ones with "q:". The mark keeps an
// empty string visible: "" in a script gives "q:", while no token gives no entry at all.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    for (auto& t : tokenizeScriptLine(line))
        out.push_back((t.quoted ? "q:" : "") + t.text);
    return out;
}

TEST(ScriptTokens, SplitsWordsStringsVectorsAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // The third case is a raw literal, so the tokenizer receives a backslash followed by n and
    // must turn the pair into one newline itself.
    const Case cases[] = {
        {"  frames   10 ", {"frames", "10"}},
        {"set A.title \"two words\"", {"set", "A.title", "q:two words"}},
        {R"(echo "a\nb \"c\" d\\e")", {"echo", "q:a\nb \"c\" d\\e"}},
        {"expect X.p == (1, 2.5, -3)", {"expect", "X.p", "==", "(1, 2.5, -3)"}},
        {"load probe # the driving scene", {"load", "probe"}},
        {"# nothing but a comment", {}},
        {"click Canvas/List/#2", {"click", "Canvas/List/#2"}},
        {"gui press \"#1\"", {"gui", "press", "q:#1"}},
        {"expect log \"\"", {"expect", "log", "q:"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(c.line), c.words) << c.line;
}

// In order: a string never closed, an escape the tokenizer does not know, a quote opening in the
// middle of a word, text touching a closing quote, and a vector without its closing bracket.
TEST(ScriptTokens, RefusesBrokenStrings) {
    const char* cases[] = {"echo \"open", "echo \"bad \\t escape\"", "echo ab\"cd\"", "echo \"x\"y",
                           "echo (1, 2"};
    for (const char* c : cases)
        EXPECT_THROW(tokenizeScriptLine(c), ScriptError) << c;
}

// The line serves three times: as the script text, as the source the error must quote, and as the
// input for the test's name, so entries must differ. The expected text is matched as a substring,
// which lets an entry pin just the telling part of a message.
struct BadLine {
    const char* line;
    const char* says;
};

// Every one of these is refused while parsing, before anything runs.
const BadLine kBad[] = {
    {"frobnicate 3", "unknown command 'frobnicate'"},
    {"frames ten", "a frame count must be a whole number"},
    {"frames -1", "cannot be negative"},
    {"seconds soon", "seconds must be a number"},
    {"load", "usage: load"},
    {"key banana", "there is no key called 'banana'"},
    {"click", "usage: click"},
    {"gui tap \"Next\"", "usage: gui press"},
    {"place Truck 1 2", "usage: place"},
    {"place Truck 1 two 3", "a coordinate must be a number"},
    {"activate Panel maybe", "expected true or false"},
    {"call ScriptProbe NoSuchOp", "ScriptProbe has no operation 'NoSuchOp'"},
    {"call ScriptProbe Add", "Add needs an argument"},
    {"call ScriptProbe Shout 3", "Shout takes no argument"},
    {"call Canvas/Title Rename \"x\"", "name its component as Canvas/Title:Type"},
    {"call GameClock Pause", "GameClock has no operations"},
    {"set ScriptProbe 3", "set needs a field"},
    {"set ScriptProbe.nosuch 3", "ScriptProbe has no field 'nosuch'"},
    {"expect ScriptProbe.nosuch == 1", "ScriptProbe has no field 'nosuch' (its fields: created, count,"},
    {"expect ScriptProbe.jobs[0].wage == 1", "has no field 'wage' (its fields: title, cash, stages)"},
    {"expect ScriptProbe.count[0] == 1", "is not a list"},
    {"expect ScriptProbe.title.size == 1", "is a string and has no field 'size'"},
    {"expect ScriptProbe.panel.speed == 1", "objects have no field 'speed'"},
    {"expect PlayManagr.gold == 1", "'PlayManagr' is not a component type or role"},
    {"expect GameClock.speed == 1", "GameClock has no 'speed'"},
    {"expect Canvas:NoType.x == 1", "'NoType' is not a registered component type"},
    {"expect NoType[2].x == 1", "'NoType' is not a registered component type"},
    {"expect ScriptProbe.count = 1", "expected one of == != < <= > >="},
    {"expect ScriptProbe.count == 1 2", "usage: expect <target>.<field>"},
    {"expect ScriptProbe.count == 1x", "'1x' is not a number"},
    {"expect ScriptProbe.speed == (1, x)", "a vector is 2 to 4 numbers"},
    {"expect count NoType == 1", "'NoType' is not a registered component type"},
    {"expect count ScriptProbe == many", "a count must be a whole number"},
    {"expect active Panel yes", "expected true or false"},
    {"expect call ScriptProbe Total 3", "usage: expect call"},
    {"expect call ScriptProbe NoOp == 3", "has no operation 'NoOp'"},
    {"expect logcount \"x\" == lots", "a count must be a whole number"},
    {"expect", "usage: expect"},
    {"pref set gold long 3", "a pref is int, float or string"},
    {"pref set gold int 3.5", "an int value must be a whole number"},
    {"pref set gold int 9999999999", "must fit in 32 bits"},
    {"pref set gold float x", "a float value must be a number"},
    {"pref remove gold", "usage: pref set|delete|delete-all"},
    {"log flush", "usage: log clear"},
    {"clock set \"yesterday\"", "is not a date and time"},
    {"clock set \"2024-02-30 10:00:00\"", "is not a date and time"},
    {"clock advance later", "seconds must be a number"},
    {"host send Manager", "usage: host send"},
    {"host answer rewarded watched", "host answer: the host stand-in is not available yet"},
    {"expect host called ShowRewardAd", "expect host: the host stand-in is not available yet"},
    {"echo Canvas/Panel.", "is not a field name"},
    {"echo ScriptProbe[x].count", "an index is a number"},
    {"click \"#2/Panel\"", "a path starts with an object's name"},
    {"echo /", "does not start with a type, role or object"},
    {"click Canvas//Panel", "an empty name in the path"},
    {"click Canvas/#x", "a child index is # and a number"},
    {"click ScriptProbe.count", "'ScriptProbe.count' is not an object"},
};

// Turns every table entry into a test of its own, so one failing line neither hides nor stops the
// others.
class ScriptParseFaults : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseFaults, NameTheLineAndTheProblem) {
    const BadLine& c = GetParam();
    std::string text = std::string("frames 1\n") + c.line + "\n";
    try {
        parseScript(text, "t.script", nullptr);
        // Reached only when parsing succeeds. FAIL records the failure and returns from the test,
        // so it does not end up in the catch below.
        FAIL() << "parsed: " << c.line;
    } catch (const ScriptParseError& e) {
        // ASSERT stops here on a wrong size, before the [0] below could read an empty list. It
        // also holds the parser to one problem per bad line, not a trail of follow-on errors.
        ASSERT_EQ(e.problems().size(), 1u);
        EXPECT_EQ(e.problems()[0].line, 2);
        EXPECT_EQ(e.problems()[0].source, c.line);
        EXPECT_THAT(e.problems()[0].message, HasSubstr(c.says));
    }
}

INSTANTIATE_TEST_SUITE_P(Script, ScriptParseFaults, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadLine>& info) {
                             // gtest needs a distinct name for each case, made of letters, digits
                             // and underscores, so the raw line goes through caseName first.
                             return caseName(info.param.line);
                         });

// Parsing goes on after a fault, so an author sees all the bad lines in one go.
TEST(ScriptParser, ReportsEveryFaultyLine) {
    try {
        parseScript("frames 1\nfrobnicate\nframes 2\n\nkey nokey\r\nframes 3", "t.script", nullptr);
        FAIL();
    } catch (const ScriptParseError& e) {
        ASSERT_EQ(e.problems().size(), 2u);
        EXPECT_EQ(e.problems()[0].line, 2);
        EXPECT_EQ(e.problems()[1].line, 5);
        EXPECT_EQ(e.problems()[1].source, "key nokey");
    }
}

TEST(ScriptParser, KeepsLineNumbersPastBlankAndCommentLines) {
    Script s = parseScript("# header\n\nload probe\n  # note\nframes 5\n", "t.script", nullptr);
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 5);
    EXPECT_EQ(s.commands[1].source, "frames 5");
}

// The context passed to parseRef matters as much as the text, since the same word can name a type
// or an object.
TEST(ScriptParser, ReadsReferencesIntoSteps) {
    // After the base ScriptProbe come six steps: rows, [1], #0, Text, Label, text. A child step
    // keeps "#0" as its name, hash included, while [1] is stored as a number.
    RefExpr r = parseRef("ScriptProbe.rows[1]/#0/Text:Label.text", RefContext::Value);
    EXPECT_EQ(r.base, RefExpr::Base::Type);
    ASSERT_EQ(r.steps.size(), 6u);
    EXPECT_EQ(r.steps[1].kind, RefStep::Kind::Index);
    EXPECT_EQ(r.steps[1].index, 1u);
    EXPECT_EQ(r.steps[2].kind, RefStep::Kind::Child);
    EXPECT_EQ(r.steps[2].name, "#0");
    EXPECT_EQ(r.steps[4].kind, RefStep::Kind::Component);
    EXPECT_EQ(r.steps[5].name, "text");

    // A bare word is a type where a component is wanted and a path where an object is.
    EXPECT_EQ(parseRef("ScriptProbe", RefContext::Target).base, RefExpr::Base::Type);
    EXPECT_EQ(parseRef("ScriptProbe", RefContext::Object).base, RefExpr::Base::Path);
    // In a Value context the lone word Manager is read as a path, while Canvas followed by a field
    // is read as a type. The leading slash in the next case forces the path reading and is not
    // kept in the name.
    EXPECT_EQ(parseRef("Manager", RefContext::Value).base, RefExpr::Base::Path);
    EXPECT_EQ(parseRef("Canvas.sortOrder", RefContext::Value).base, RefExpr::Base::Type);
    RefExpr rooted = parseRef("/Canvas.childCount", RefContext::Value);
    EXPECT_EQ(rooted.base, RefExpr::Base::Path);
    EXPECT_EQ(rooted.name, "Canvas");
    // With a path as base, the slashes up to the colon belong to the base name rather than
    // becoming child steps.
    EXPECT_EQ(parseRef("Canvas/Panel:ImageView", RefContext::Target).name, "Canvas/Panel");
    // An index right after the base type is held by the expression itself, unlike rows[1] above,
    // which becomes a step.
    EXPECT_EQ(*parseRef("ScriptProbe[3].count", RefContext::Value).index, 3u);
}

} // namespace
