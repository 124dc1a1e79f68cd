// The city map through the real program and the game's own scenes: the choice made in the menu is
// where the drive starts.
#include "../platform/store/StoreTestSupport.h"

#include "tests/support/ProgramRun.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

TEST(CityChoiceProgram, TheMenuChoiceIsWhereTheDriveStarts) {
    storetest::TempDir data;
    ProgramRun r =
        runHaulage({"--headless", "--script",
                    (std::filesystem::path(HAULAGE_FIXTURES) / "jobs" / "city-choice.script").string(),
                    "--data-dir", data.path().string()});
    EXPECT_EQ(r.status, 0) << r.output;
}
