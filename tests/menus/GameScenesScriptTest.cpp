// The page transitions through the game's own scenes, run by the script driver from a fresh save:
// what a player meets pressing Back in the menu, while driving and in the showroom.
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/Platform.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/GameSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameScenesScript : public ::testing::Test {
protected:
    void SetUp() override {
        session_.emplace();
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"});
    }
    void TearDown() override {
        rt_.reset();
        GameClock::setTimeScale(1.0f);
        session_.reset();
    }
    ScriptOutcome run(const std::string& name) {
        const auto file = std::filesystem::path(HAULAGE_FIXTURES) / "menus" / name;
        Script script = parseScript(readFile(file), name, nullptr);
        ScriptRunOptions options;
        options.out = &echo_;
        ScriptRunner runner(*rt_, options);
        return runner.run(script);
    }

    std::optional<GameSession> session_; // made in SetUp, ended in TearDown after the runtime
    std::unique_ptr<Runtime> rt_;
    std::ostringstream echo_;
};

} // namespace

TEST_F(GameScenesScript, BackKeyInTheMenuTheDrivingSceneAndTheShowroom) {
    ScriptOutcome outcome = run("back-key.script");
    EXPECT_EQ(outcome.status, ScriptOutcome::Status::Passed) << outcome.report("back-key.script");
}
