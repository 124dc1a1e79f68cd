// The README's run command plays scripts/tour.script through the real scenes; it must keep passing.
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

// Runs on a data directory with a fixed name, emptied before and after. The checks are EXPECT
// rather than ASSERT, so a failing one still lets the function reach the cleanup at its end.
TEST(TourScript, PlaysThroughTheRealScenes) {
    auto data = std::filesystem::temp_directory_path() / "haulage-tour-test";
    // A run that was killed midway leaves its directory behind, and its saved progress would
    // otherwise carry into this one.
    std::filesystem::remove_all(data);
    ProgramRun r =
        runHaulage({"--headless", "--script", std::string(HAULAGE_SOURCE_DIR) + "/scripts/tour.script",
                    "--data-dir", data.string()});
    const std::string& out = r.output;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_NE(out.find("SceneLoader.activeSceneName = \"PlayOne\""), std::string::npos) << out;
    EXPECT_NE(out.find("script "), std::string::npos);
    std::filesystem::remove_all(data);
}
