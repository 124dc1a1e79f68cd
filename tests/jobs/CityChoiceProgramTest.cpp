// The city map through the real program and the game's own scenes: the choice made in the menu is
// where the drive starts.
#include "../platform/store/StoreTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

TEST(CityChoiceProgram, TheMenuChoiceIsWhereTheDriveStarts) {
    storetest::TempDir data;
    const std::string cmd =
        std::string("'") + HAULAGE_BINARY + "' --headless --script '" +
        (std::filesystem::path(HAULAGE_FIXTURES) / "jobs" / "city-choice.script").string() +
        "' --data-dir '" + data.path().string() + "' 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        output.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
}
