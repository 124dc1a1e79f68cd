// The rewarded advert through the real program: `haulage --headless --script` on the wrapper's
// fixture scenes, with the host stand-in configured by --host-answer and --host-delay.
#include "tests/services/AdFixture.h"
#include "tests/support/ProgramRun.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

using ::testing::HasSubstr;

namespace adtest {
namespace {

// Runs the program on a script with temporary asset and data folders of its own, then judges it by
// exit status and printed text. The folders are locals, so they last until runHaulage has
// returned. Both tests are tables over this helper: one pairs host options with the expected
// outcome, the other expects a refusal that names the faulty option.
ProgramRun runProgram(const std::string& script, const std::string& options) {
    storetest::TempDir assets, data;
    writeDataRoot(assets.path());
    std::vector<std::string> args{"--headless",
                                  "--script",
                                  (std::filesystem::path(HAULAGE_FIXTURES) / "services" / script).string(),
                                  "--assets",
                                  assets.path().string(),
                                  "--data-dir",
                                  data.path().string()};
    // Splits the options at spaces, so "--host-delay 0.5" becomes two arguments and an empty
    // string adds none. There is no quoting, so a value cannot contain a space. After the last
    // word, at becomes size + 1, which ends the loop.
    for (size_t at = 0; at < options.size();) {
        size_t end = options.find(' ', at);
        if (end == std::string::npos) end = options.size();
        if (end > at) args.push_back(options.substr(at, end - at));
        at = end + 1;
    }
    return runHaulage(args);
}

TEST(RewardProgram, TheHostOptionsDecideTheAnswer) {
    struct Case {
        const char* script;
        const char* options;
        int status;
        const char* output; // a part of what the program prints
    };
    const std::vector<Case> cases{
        {"reward-watched.script", "", 0, "passed"},
        {"reward-watched.script", "--host-answer Reward --host-delay 0.5", 0, "passed"},
        {"reward-declined.script", "--host-delay 0.5", 0, "passed"},
        {"reward-refused.script", "--host-answer fail", 0, "passed"},
        {"reward-unanswered.script", "--host-answer none", 0, "passed"},
        // Still paused and unpaid when the script looks, two seconds in.
        {"reward-watched.script", "--host-delay 3", 1, "reward-watched.script:15: check failed"},
        {"reward-watched.script", "--host-answer fail", 1, "reward-watched.script:15: check failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.options);
        ProgramRun r = runProgram(c.script, c.options);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_THAT(r.output, HasSubstr(c.output));
    }
}

TEST(RewardProgram, BadHostOptionsStopTheProgramBeforeItStarts) {
    struct Case {
        const char* options;
        const char* output;
    };
    // The answer is matched with its case, so "reward" is refused, and an option without its value
    // is refused too. "nan" has its own case because common number parsers accept it and a check
    // for less than zero does not catch it.
    for (const Case& c :
         {Case{"--host-answer reward", "--host-answer"}, Case{"--host-answer", "--host-answer"},
          Case{"--host-delay -1", "--host-delay"}, Case{"--host-delay soon", "--host-delay"},
          Case{"--host-delay nan", "--host-delay"}}) {
        SCOPED_TRACE(c.options);
        ProgramRun r = runProgram("reward-watched.script", c.options);
        EXPECT_NE(r.status, 0) << r.output;
        EXPECT_THAT(r.output, HasSubstr(c.output));
        // The same script passes with no options in the table above, so the missing "passed" is
        // due to the option.
        EXPECT_THAT(r.output, ::testing::Not(HasSubstr("passed")));
    }
}

} // namespace
} // namespace adtest
