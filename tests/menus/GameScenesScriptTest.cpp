// The page transitions through the game's own scenes, run by the script driver from a fresh save:
// what a player meets pressing Back in the menu, while driving and in the showroom.
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/Platform.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/RuntimeFixture.h"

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

class GameScenesScript : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        boot(gameData());
    }
    ScriptOutcome run(const std::string& name) {
        const auto file = fixtureData("menus") / name;
        Script script = parseScript(readFile(file), name, nullptr);
        ScriptRunOptions options;
        options.out = &echo_;
        ScriptRunner runner(*rt_, options);
        return runner.run(script);
    }

    std::ostringstream echo_;
};

} // namespace

TEST_F(GameScenesScript, BackKeyInTheMenuTheDrivingSceneAndTheShowroom) {
    ScriptOutcome outcome = run("back-key.script");
    EXPECT_EQ(outcome.status, ScriptOutcome::Status::Passed) << outcome.report("back-key.script");
}
