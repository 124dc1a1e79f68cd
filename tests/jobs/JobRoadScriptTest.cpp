// The road of a job through the real driving scene, played by the script driver: each script sets
// the scene up the way a tester would (placing the truck where the road would have taken it) and
// checks what the player would see at every step.
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class JobRoadScript : public ::testing::TestWithParam<const char*> {};

TEST_P(JobRoadScript, Passes) {
    const std::string name = GetParam();
    auto data = std::filesystem::temp_directory_path() / ("haulage-jobroad-" + name);
    std::filesystem::remove_all(data);
    ProgramRun r = runHaulage({"--headless", "--script",
                               std::string(HAULAGE_SOURCE_DIR) + "/tests/jobs/scripts/" + name + ".script",
                               "--data-dir", data.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Scripts, JobRoadScript,
                         ::testing::Values("job_road", "board_and_cameras", "job_timeout", "two_jobs"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
