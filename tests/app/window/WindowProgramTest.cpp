// The haulage program's windowed runs as a player or a script starts them (under xvfb-run; skipped
// without a display): a scene for some frames with a screenshot, the watched autopilot cut short,
// a script's screenshot, and the same script headless, where there is no window to take one of.
#include "tests/app/window/WindowTestSupport.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/ProgramRun.h"

#include <fstream>
#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

struct WindowedRun {
    std::string name;
    std::vector<std::string> args; // "{dir}" stands for a fresh folder, "{yard}" for the yard scene
    std::string script;            // written to {dir}/run.script when not empty
    bool needsDisplay;
    int status;
    std::string says;
    std::string picture; // a PNG the run must have written, under {dir}
};

class WindowProgramTest : public ::testing::TestWithParam<WindowedRun> {};

std::string fill(std::string s, const std::string& dir) {
    const std::string yard = std::string(HAULAGE_FIXTURES) + "/render/SunnyYard.json";
    for (auto [key, value] : {std::pair<std::string, std::string>{"{dir}", dir}, {"{yard}", yard}})
        for (size_t at = s.find(key); at != std::string::npos; at = s.find(key))
            s.replace(at, key.size(), value);
    return s;
}

TEST_P(WindowProgramTest, RunsAsAsked) {
    const WindowedRun& c = GetParam();
    if (c.needsDisplay) SKIP_WITHOUT_DISPLAY();
    storetest::TempDir dir;
    if (!c.script.empty()) std::ofstream(dir / "run.script") << fill(c.script, dir.path().string());
    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(fill(a, dir.path().string()));
    args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--no-vsync"});
    const ProgramRun run = runHaulage(args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_THAT(run.output, HasSubstr(c.says));
    if (c.picture.empty()) return;
    const PngPicture p = PngPicture::load(dir / c.picture);
    ASSERT_FALSE(p.empty()) << "no picture " << c.picture << "\n" << run.output;
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    keepScreenshot(dir / c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowProgramTest,
    ::testing::Values(
        WindowedRun{"SceneWithScreenshot",
                    {"--scene", "{yard}", "--frames", "5", "--screenshot", "{dir}/yard.png"},
                    "",
                    true,
                    0,
                    "screenshot saved as",
                    "yard.png"},
        WindowedRun{"WatchedAutopilotCutShort",
                    {"--autopilot", "--frames", "120", "--screenshot", "{dir}/watched.png"},
                    "",
                    true,
                    0,
                    "stopped before the jobs were done",
                    "watched.png"},
        WindowedRun{"ScriptScreenshot",
                    {"--script", "{dir}/run.script", "--assets", std::string(HAULAGE_SOURCE_DIR) + "/data"},
                    "load PlayOne\nframes 3\nscreenshot {dir}/drive.png\n",
                    true,
                    0,
                    "passed",
                    "drive.png"},
        WindowedRun{"ScriptScreenshotHeadless",
                    {"--headless", "--script", "{dir}/run.script"},
                    "load PlayOne\nscreenshot {dir}/drive.png\n",
                    false,
                    4,
                    "screenshot needs the window: run the script without --headless",
                    ""},
        WindowedRun{"ScreenshotIntoAFolderThatCannotBe",
                    {"--scene", "{yard}", "--frames", "2", "--screenshot", "/proc/haulage/yard.png"},
                    "",
                    true,
                    1,
                    "/proc/haulage/yard.png",
                    ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
