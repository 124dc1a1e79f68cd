// The README's run command plays scripts/tour.script through the real scenes; it must keep passing.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

TEST(TourScript, PlaysThroughTheRealScenes) {
    auto data = std::filesystem::temp_directory_path() / "haulage-tour-test";
    std::filesystem::remove_all(data);
    std::string cmd = std::string("'") + HAULAGE_BINARY + "' --headless --script '" + HAULAGE_SOURCE_DIR +
                      "/scripts/tour.script' --data-dir '" + data.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int st = pclose(p);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << out;
    EXPECT_NE(out.find("SceneLoader.activeSceneName = \"PlayOne\""), std::string::npos) << out;
    EXPECT_NE(out.find("script "), std::string::npos);
    std::filesystem::remove_all(data);
}
