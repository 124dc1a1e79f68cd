// Bindings: their text form, whole files with the line at fault named, conflicts refused with a
// reason, and the player's file kept safe when it cannot be read.
#include "platform/input/InputBindings.h"
#include "platform/Log.h"
#include "platform/input/Actions.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/GameSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Reads in binary so that line endings are compared byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A case either has a canonical text or a reason, and the other one is null. Which of them is set
// decides the branch the test takes.
struct TextCase {
    const char* text;
    const char* canonical; // null: refused
    const char* reason;    // part of the refusal
};

class BindingTextTest : public ::testing::TestWithParam<TextCase> {};

// A parse gives either a binding or an empty result with the reason in `error`. The canonical text
// can differ from what was typed: "key:Esc" becomes "key:escape" and the spaces around " key:up "
// go. Parsing that text again must change nothing more.
TEST_P(BindingTextTest, ReadsOrSaysWhy) {
    const TextCase& c = GetParam();
    std::string error;
    const auto b = Binding::parse(c.text, error);
    if (c.canonical) {
        ASSERT_TRUE(b) << error;
        EXPECT_EQ(b->text(), c.canonical);
        std::string again;
        EXPECT_EQ(Binding::parse(b->text(), again)->text(), c.canonical) << "the text form reads back";
    } else {
        EXPECT_FALSE(b);
        // Looks for a part of the message only, so the wording around it is free to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A stick axis runs both ways from its centre and needs a sign to say which half is meant. A
// trigger runs one way only, so a sign there is refused rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, BindingTextTest,
    ::testing::Values(TextCase{"key:w", "key:w", nullptr}, TextCase{"key:Esc", "key:escape", nullptr},
                      TextCase{" key:up ", "key:up", nullptr}, TextCase{"pad:a", "pad:a", nullptr},
                      TextCase{"pad:leftx-", "pad:leftx-", nullptr},
                      TextCase{"pad:righty+", "pad:righty+", nullptr},
                      TextCase{"pad:righttrigger", "pad:righttrigger", nullptr},
                      TextCase{"key:warp", nullptr, "no key called \"warp\""},
                      TextCase{"pad:leftx", nullptr, "needs + or -"},
                      TextCase{"pad:lefttrigger+", nullptr, "takes no + or -"},
                      TextCase{"pad:paddle1", nullptr, "no gamepad control called \"paddle1\""},
                      TextCase{"mouse:left", nullptr, "starts with key: or pad:"}));

struct FileCase {
    const char* name;
    const char* text;
    const char* error; // null: reads; else the start of the error after the file name
};

class BindingFileTest : public ::testing::TestWithParam<FileCase> {};

// One bad line refuses the whole file: no table comes back, not even one with the lines that were
// good.
TEST_P(BindingFileTest, NamesTheLineAtFault) {
    const FileCase& c = GetParam();
    std::string error;
    const auto table = InputBindings::parse(c.text, "my.txt", error);
    if (!c.error) {
        ASSERT_TRUE(table) << error;
        return;
    }
    EXPECT_FALSE(table);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the file name and line number.
    EXPECT_EQ(error.rfind(std::string("my.txt:") + c.error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BindingFileTest,
    ::testing::Values(
        FileCase{"comments_and_blanks", "# pedals\n\nthrottle = key:w   # the usual\nbrake =\n", nullptr},
        FileCase{"unknown_action", "throttle = key:w\n\nthrotle = key:up\n",
                 "3: there is no action called \"throtle\""},
        FileCase{"missing_equals", "throttle key:w\n", "1: expected \"action = binding, ...\""},
        FileCase{"bad_binding", "horn = key:h, key:hh\n", "1: there is no key called \"hh\""},
        FileCase{"empty_item", "horn = key:h,, key:j\n", "1: an empty binding between commas"},
        FileCase{"listed_twice", "horn = key:h\nhorn = key:j\n", "2: horn is listed twice"},
        FileCase{"one_key_two_actions", "horn = key:h\ngear = key:h\n", "2: \"key:h\" already does horn"}),
    [](const auto& info) { return std::string(info.param.name); });

// One binding belongs to at most one action. Binding it to its present owner succeeds without
// adding a second entry, while another action is refused and stays empty; the binding is not moved
// silently but has to be unbound first.
TEST(InputBindingsTest, ABindingOwnedElsewhereIsRefusedWithTheOwnerNamed) {
    InputBindings b;
    std::string error;
    const Binding h = *Binding::parse("key:h", error);
    ASSERT_TRUE(b.bind(Action::Horn, h, error));
    EXPECT_TRUE(b.bind(Action::Horn, h, error)) << "binding it again where it is changes nothing";
    EXPECT_EQ(b.of(Action::Horn).size(), 1u);
    EXPECT_FALSE(b.bind(Action::Gear, h, error));
    EXPECT_EQ(error, "\"key:h\" already does horn; free it there first");
    EXPECT_TRUE(b.of(Action::Gear).empty());
    ASSERT_TRUE(b.unbind(Action::Horn, h));
    EXPECT_TRUE(b.bind(Action::Gear, h, error)) << "freed, it can move";
}

TEST(InputBindingsTest, TheGameDefaultsReadAndCoverEveryDrivingAction) {
    GameSession session;
    for (Action a :
         {Action::Throttle, Action::Brake, Action::SteerLeft, Action::SteerRight, Action::Handbrake,
          Action::Horn, Action::Headlights, Action::IndicatorLeft, Action::IndicatorRight, Action::Hazard,
          Action::Gear, Action::Camera, Action::Back, Action::Pause, Action::Offer})
        EXPECT_FALSE(Actions::bindings().of(a).empty()) << actionName(a);
    // Having a binding for each action does not prove that every default was accepted, so the log
    // must be free of input messages as well.
    for (const std::string& line : Log::lines())
        EXPECT_EQ(line.find("Input:"), std::string::npos) << line;
}

class PlayerFileTest : public ::testing::Test {
protected:
    GameSession session_;
    storetest::TempDir dir_;
    std::filesystem::path file() { return dir_.path() / "bindings.txt"; }
};

// No call saves anything here, so each successful change has to write the file itself. The file
// does not exist at the first call, and that counts as success.
TEST_F(PlayerFileTest, ARemapIsSavedAndReadAtTheNextStart) {
    std::string error;
    ASSERT_TRUE(Actions::usePlayerFile(file(), error)) << error;
    ASSERT_TRUE(Actions::unbind(Action::Horn, "key:h", error)) << error;
    ASSERT_TRUE(Actions::bind(Action::Horn, "key:b", error)) << error;
    // Drops the table in memory. Without this the checks below could pass on the old table and
    // prove nothing about the file.
    Actions::reset(); // a new run
    ASSERT_TRUE(Actions::usePlayerFile(file(), error)) << error;
    const auto& horn = Actions::bindings().of(Action::Horn);
    ASSERT_FALSE(horn.empty());
    // Other default bindings of the horn may still be there, so only these two are counted: "b"
    // exactly once, not doubled by reading the file over the defaults, and "h" not brought back by
    // them.
    EXPECT_EQ(std::count(horn.begin(), horn.end(), *Binding::parse("key:b", error)), 1);
    EXPECT_EQ(std::count(horn.begin(), horn.end(), *Binding::parse("key:h", error)), 0);
}

TEST_F(PlayerFileTest, ARefusedRemapChangesNeitherTheTableNorTheFile) {
    std::string error;
    ASSERT_TRUE(Actions::usePlayerFile(file(), error));
    // A successful change comes first so that there is a written file to compare with after the
    // refused one.
    ASSERT_TRUE(Actions::bind(Action::Horn, "key:b", error));
    const std::string saved = slurp(file());
    EXPECT_FALSE(Actions::bind(Action::Gear, "key:w", error));
    EXPECT_EQ(error, "\"key:w\" already does throttle; free it there first");
    EXPECT_EQ(slurp(file()), saved);
}

TEST_F(PlayerFileTest, AnUnreadableFileFallsBackToTheDefaultsAndIsNeverOverwritten) {
    const std::string broken = "throttle = key:w\nhorn = key:h\nbrake = key:nope\n";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. Its first two lines are good and only the third is at fault.
    std::ofstream(file()) << broken;
    std::string error;
    EXPECT_FALSE(Actions::usePlayerFile(file(), error));
    EXPECT_EQ(error, file().string() + ":3: there is no key called \"nope\"");
    EXPECT_NE(Log::lines().back().find(":3:"), std::string::npos) << "the log names the line";
    // The file's own brake line is the broken one, so a brake binding can only have come from the
    // defaults.
    EXPECT_FALSE(Actions::bindings().of(Action::Brake).empty()) << "the defaults drive";
    // A remap now works for this run but leaves the player's file for them to mend.
    EXPECT_TRUE(Actions::bind(Action::Horn, "key:b", error)) << error;
    EXPECT_EQ(slurp(file()), broken);
}

} // namespace
