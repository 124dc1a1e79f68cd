// The real program fed what an attacker or a slip of the keyboard would feed it: each ends in one clear
// message and the documented exit status, never a crash, a hang, a wrapped-around clock or a stranger's
// operation run on the player's progress.
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/ProgramRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

namespace fs = std::filesystem;

struct BadInputCase {
    const char* name;
    std::vector<std::string> args; // "@script" and "@scene" stand for the files written below
    std::string script;            // written to a file when not empty
    std::string scene;
    int status;
    std::string says;
};

// Objects nested this deep once ran the scene reader out of stack.
std::string deepScene(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

const BadInputCase kCases[] = {
    {"host messages reach only what the host may call",
     {"--script", "@script"},
     "load garage\nframes 2\npref set MyMoney int 500\n"
     "host send GameManager GetMoreGold 1000000\nhost send GameManager ResetSaveData\nframes 2\n"
     "expect pref MyMoney == 500\n"
     "expect log \"host message: 'GameManager' operation 'GetMoreGold' is not one the host may call; dropped\"\n",
     "", 0, "passed"},
    {"a script that is a device", {"--script", "/dev/zero"}, "", "", 4, "is not a regular file"},
    {"a script name that is empty", {"--script", ""}, "", "", 2, "needs the name of a script file"},
    {"frames that are not a number", {"--frames", "abc"}, "", "", 2, "a whole number of frames"},
    {"an option that does not exist", {"--no-such-option"}, "", "", 2, "no-such-option"},
    {"a clock set past what it holds", {"--script", "@script"}, "clock set \"9999-12-31 23:59:59\"\n", "", 4,
     "that the local clock can hold"},
    {"a clock moved past what it holds", {"--script", "@script"}, "clock advance 1e20\n", "", 4,
     "more than the local clock can move"},
    {"a scene nested twenty thousand deep", {"--scene", "@scene", "--frames", "1"}, "", deepScene(20000), 1,
     "nested more than 128 levels deep"},
    {"a prefab that does not exist", {"--scene", "@scene", "--frames", "1"}, "",
     R"({"objects": [{"name": "Holder", "prefab": "NoSuchPrefab"}]})", 1, "object 'Holder': missing prefab 'NoSuchPrefab'"},
    {"a prefab name with a NUL in it", {"--scene", "@scene", "--frames", "1"}, "",
     R"({"objects": [{"name": "Holder", "prefab": "bad\u0000name"}]})", 1, "bad prefab name 'bad\\x00name'"},
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, EndsInOneClearMessage) {
    const BadInputCase& c = GetParam();
    storetest::TempDir dir;
    const fs::path script = dir / "input.script", scene = dir / "input.json";
    if (!c.script.empty()) std::ofstream(script) << c.script;
    if (!c.scene.empty()) std::ofstream(scene) << c.scene;
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string()};
    for (const std::string& a : c.args)
        args.push_back(a == "@script" ? script.string() : a == "@scene" ? scene.string() : a);

    const ProgramRun run = runHaulage(args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // CLI11's own range check once printed the largest double, 309 digits of it.
    EXPECT_FALSE(std::regex_search(run.output, std::regex("[0-9]{40}"))) << run.output;
}

INSTANTIATE_TEST_SUITE_P(EveryCase, BadInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return caseName(info.param.name); });

} // namespace
