// The real program with --headless --script: exit status and what it prints.
#include "tests/app/script/ScriptTestSupport.h"
#include "tests/support/ProgramRun.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The fixture folder serves both to find the script and as the assets, so callers pass a bare file
// name. The caller owns dataDir and must keep it until the run ends; a new one per test keeps
// settings from passing between runs.
ProgramRun runScriptProgram(const std::string& script, const std::filesystem::path& dataDir) {
    return runHaulage({"--headless", "--script", (scriptFixtures() / script).string(), "--assets",
                       scriptFixtures().string(), "--data-dir", dataDir.string()});
}

TEST(ScriptProgram, APassingScriptExitsZeroWithASummary) {
    storetest::TempDir data;
    ProgramRun r = runScriptProgram("ui-pass.script", data.path());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("Canvas/Volume:SliderView.value = 10\n"));
    EXPECT_THAT(r.output, HasSubstr("ui-pass.script: passed (14 commands, 7 checks, 3 frames)"));
}

// A check that does not hold gives 1, while the syntax error in the next test gives 4, so a caller
// can tell them apart by status alone.
TEST(ScriptProgram, AFailedCheckExitsOneNamingTheLine) {
    storetest::TempDir data;
    ProgramRun r = runScriptProgram("ui-covered.script", data.path());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr("ui-covered.script:2: check failed: click Canvas/Locked\n"
                                    "  actual: 'Canvas/Cover' is on top of 'Canvas/Locked' at (940, 360)"));
}

TEST(ScriptProgram, ASyntaxErrorStopsTheRunBeforeItStarts) {
    storetest::TempDir data;
    ProgramRun r = runScriptProgram("ui-syntax.script", data.path());
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_THAT(
        r.output,
        HasSubstr("ui-syntax.script:3: error: a frame count must be a whole number, not 'x'\n  frames x"));
    EXPECT_THAT(r.output, Not(HasSubstr("started")));
}

TEST(ScriptProgram, HostCommandsReachTheStandIn) {
    storetest::TempDir data;
    ProgramRun r = runScriptProgram("host.script", data.path());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr("host.script:9: check failed: expect host \"ShowRewardVideo\" > 0\n"
                                    "  actual: 0 calls of \"ShowRewardVideo\""));
}

} // namespace
