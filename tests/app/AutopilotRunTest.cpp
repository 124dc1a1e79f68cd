// The autopilot as a whole: giving up with a reason a person can act on, and the real program
// playing jobs on the game's own scenes from the menu on.
#include "app/autopilot/Autopilot.h"
#include "platform/Platform.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/GameSession.h"
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

// A game component with a fault: it throws every frame.
class AutopilotFaultyComponent : public Component {
protected:
    void onFrame() override { throw std::runtime_error("the fault under test"); }
};
REGISTER_COMPONENT(AutopilotFaultyComponent);

std::filesystem::path scene(const char* name) {
    return std::filesystem::path(HAULAGE_FIXTURES) / "autopilot" / "scenes" / name;
}

struct PilotRun {
    bool failed = false;
    std::string failure, printed;
    double seconds = 0; // of play until it gave up
};

PilotRun fly(Runtime& rt, const AutopilotOptions& options, double maxSeconds) {
    std::ostringstream out;
    AutopilotReport report(out);
    Autopilot pilot(rt, report, options);
    const double start = GameClock::unscaledTime();
    while (!pilot.failed() && !pilot.done() && GameClock::unscaledTime() - start < maxSeconds) {
        rt.frame(1.0 / 30.0);
        pilot.afterFrame();
    }
    return {pilot.failed(), pilot.failure(), out.str(), GameClock::unscaledTime() - start};
}

} // namespace

TEST(AutopilotGivesUp, WhenNothingMovesForward) {
    GameSession session;
    Runtime rt(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "autopilot"});
    rt.loadNow(scene("menu_without_drive.json"));
    // Not the menu scene by name, and no Drive button: it waits, then says what for.
    AutopilotOptions options;
    options.stuckSeconds = 5.0;
    const PilotRun r = fly(rt, options, 30.0);
    ASSERT_TRUE(r.failed);
    EXPECT_NEAR(r.seconds, 5.0, 0.1);
    EXPECT_NE(r.failure.find("no progress for 5 s"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("garage"), std::string::npos) << r.failure;
}

TEST(AutopilotGivesUp, WhenTheGameRaisesAnError) {
    GameSession session;
    Runtime rt(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "autopilot"});
    rt.loadNow(scene("menu_without_drive.json"));
    rt.createObject("Faulty")->add<AutopilotFaultyComponent>();
    const PilotRun r = fly(rt, AutopilotOptions{}, 30.0);
    ASSERT_TRUE(r.failed);
    EXPECT_LT(r.seconds, 0.5) << "a fault ends the run at once";
    EXPECT_NE(r.failure.find("the game raised an error"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("the fault under test"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("'Faulty'"), std::string::npos) << r.failure;
}

TEST(AutopilotProgram, RefusesAScriptOrSceneBesideIt) {
    storetest::TempDir data;
    for (const char* other : {"--script", "--scene"}) {
        ProgramRun r =
            runHaulage({"--headless", "--autopilot", other, "x", "--data-dir", data.path().string()});
        EXPECT_EQ(r.status, 2) << other << ": " << r.output;
    }
    ProgramRun r =
        runHaulage({"--headless", "--autopilot", "--jobs", "0", "--data-dir", data.path().string()});
    EXPECT_NE(r.status, 0) << r.output;
}

// The whole road of two jobs on the game's own scenes, from the menu's city map on. Eastwick
// Harbour's first job is one whose allowance the autopilot's way of driving meets.
TEST(AutopilotProgram, PlaysJobsFromTheMenuOn) {
    storetest::TempDir data;
    ProgramRun r = runHaulage({"--headless", "--autopilot", "--jobs", "2", "--start-city", "1", "--seed", "7",
                               "--data-dir", data.path().string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& out = r.output;
    for (const char* expected :
         {"chose Eastwick Harbour on the city map", "the job page is open", "trailer hitched",
          "delivered; the result page is showing", "== job 1 of 2: Eastwick Harbour", "== job 2 of 2",
          "time bonus", "distance bonus", "job money", "goods condition", "traffic charge", "total",
          "autopilot: 2 jobs done"})
        EXPECT_NE(out.find(expected), std::string::npos) << "missing \"" << expected << "\" in\n" << out;
    // Progress at most once a second of game time.
    std::smatch m;
    const std::regex progress(R"(\n *(\d+):(\d\d) +to the [^\n]*m left, \d+ km/h)");
    int lines = 0;
    long lastSecond = -1;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), progress); it != std::sregex_iterator();
         ++it) {
        const long second = std::stol((*it)[1]) * 60 + std::stol((*it)[2]);
        EXPECT_GE(second, lastSecond);
        lastSecond = second;
        ++lines;
    }
    EXPECT_GT(lines, 20);
    // The books printed are the books kept.
    std::unique_ptr<SettingsStore> store = SettingsStore::open(data.path());
    ASSERT_TRUE(std::regex_search(
        out, m, std::regex(R"(autopilot: 2 jobs done .* wallet (\d+) gold, experience (\d+), level (\d+))")))
        << out;
    EXPECT_EQ(std::stoi(m[1]), store->getInt("MyMoney"));
    EXPECT_EQ(std::stoi(m[2]), store->getInt("xpPoints"));
    EXPECT_EQ(std::stoi(m[3]), store->getInt("curLvl"));
    EXPECT_GT(store->getInt("MyMoney"), 200) << "the pay was credited";
}
