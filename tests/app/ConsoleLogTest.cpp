// What the real program prints on each stream: the game's own log lines stay off the console of a
// normal run (they used to slip out before the scene's log switch turned the console off),
// --verbose shows the whole log, and what a person must see reaches the console either way.
#include "tests/platform/store/StoreTestSupport.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Streams {
    int status = -1;
    std::string out, err;
};

// Runs the program with stdout and stderr kept apart.
Streams runProgram(const storetest::TempDir& data, const std::vector<std::string>& args) {
    std::string cmd = std::string("'") + HAULAGE_BINARY + "' --headless --data-dir '" + data.path().string() + "'";
    for (const std::string& a : args)
        cmd += " '" + a + "'";
    const std::filesystem::path errFile = data / "stderr.txt";
    cmd += " 2>'" + errFile.string() + "'";
    Streams s;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        s.out.append(buf, n);
    int st = pclose(p);
    s.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(errFile);
    std::ostringstream err;
    err << in.rdbuf();
    s.err = err.str();
    return s;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct ConsoleCase {
    const char* name;
    std::vector<std::string> args;
    bool damagedStore; // the data directory holds a settings file that is not a store
    int status;
    std::vector<std::string> onStdout, offStdout, onStderr;
};

class ConsoleLog : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleLog, EachLineReachesTheStreamItBelongsOn) {
    const ConsoleCase& c = GetParam();
    storetest::TempDir data;
    if (c.damagedStore) std::ofstream(data / "settings.db") << "not a store";
    Streams s = runProgram(data, c.args);
    EXPECT_EQ(s.status, c.status) << s.out << s.err;
    for (const std::string& line : c.onStdout)
        EXPECT_TRUE(has(s.out, line)) << "missing on stdout: " << line << "\n" << s.out;
    for (const std::string& line : c.offStdout)
        EXPECT_FALSE(has(s.out + s.err, line)) << "on the console: " << line << "\n" << s.out << s.err;
    for (const std::string& line : c.onStderr)
        EXPECT_TRUE(has(s.err, line)) << "missing on stderr: " << line << "\n" << s.err;
}

// The start-up chatter of the first scene, and lines the game logs after its log switch is off.
const std::vector<std::string> kStartUp = {"awake()...\n", "赋值自身instance\n", "MI\n"};
const std::vector<std::string> kAfterSwitch = {"销毁自身\n", "host: ADShowNative()\n"};

std::vector<std::string> both(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ConsoleLog,
    ::testing::Values(
        ConsoleCase{"Frames", {"--frames", "30"}, false, 0, {"haulage: 30 frames"}, kStartUp, {}},
        ConsoleCase{"VerboseFrames", {"--frames", "30", "--verbose"}, false, 0, both({"haulage: 30 frames"}, kStartUp),
                    {}, {}},
        // The autopilot's report is the point of the run; the game's log is not.
        ConsoleCase{"Autopilot",
                    {"--autopilot", "--jobs", "1"},
                    false,
                    0,
                    {"autopilot: 1 job from the menu", "autopilot: 1 job done"},
                    both(kStartUp, kAfterSwitch),
                    {}},
        // Verbose outlasts the game's own switch: the lines after it show too.
        ConsoleCase{"VerboseAutopilot",
                    {"--autopilot", "--jobs", "1", "--verbose"},
                    false,
                    0,
                    both(kStartUp, kAfterSwitch),
                    {},
                    {}},
        ConsoleCase{"BadSceneFile",
                    {"--scene", "/no/such/scene.json"},
                    false,
                    1,
                    {},
                    kStartUp,
                    {"haulage: /no/such/scene.json: cannot be read"}},
        ConsoleCase{"DamagedStore",
                    {"--frames", "5"},
                    true,
                    0,
                    {"haulage: 5 frames"},
                    kStartUp,
                    {"is not a readable settings store"}}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

} // namespace
