// The game's quit ends a headless run after the frame that asked for it.
#include "tests/platform/store/StoreTestSupport.h"

#include "tests/support/ProgramRun.h"
#include <array>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

// Arguments as one line of blank-separated words (the paths in these tests hold no blanks).
RunResult run(const std::string& args) {
    std::vector<std::string> words;
    for (size_t at = 0; at < args.size();) {
        size_t end = args.find(' ', at);
        if (end == std::string::npos) end = args.size();
        if (end > at) words.push_back(args.substr(at, end - at));
        at = end + 1;
    }
    ProgramRun r = runHaulage(words);
    return {r.status, r.output};
}

} // namespace

// A tween on the fixture scene calls the controller's quit when it has faded in, half a second
// into the run; the run would otherwise go on for ten seconds.
TEST(QuitRun, HeadlessRunStopsAfterTheQuittingFrame) {
    storetest::TempDir data;
    std::filesystem::path scene =
        std::filesystem::path(HAULAGE_FIXTURES) / "controller" / "quit_after_fade.json";
    RunResult r =
        run("--headless --frames 600 --data-dir " + data.path().string() + " --scene " + scene.string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(haulage: (\d+) frames.*\(the game quit\))")))
        << r.out;
    int frames = std::stoi(m[1]);
    EXPECT_GE(frames, 30);
    EXPECT_LT(frames, 40);
}

// The real scenes, tapped through by the script driver: the taps only land if nothing covers the
// buttons, so this also holds the pages' layout to account.
TEST(ScriptedWalk, FirstRunThroughTheScenes) {
    storetest::TempDir data;
    std::filesystem::path script =
        std::filesystem::path(HAULAGE_FIXTURES) / "controller" / "first_run_walk.script";
    RunResult r = run("--headless --data-dir " + data.path().string() + " --script " + script.string());
    EXPECT_EQ(r.status, 0) << r.out;
}
