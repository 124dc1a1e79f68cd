// What the window costs on the machine it runs on (under Xvfb this is software GL, llvmpipe): the
// driving scene during a job, drawn at 1280x720 without vsync, in frames per second with the
// draw calls and triangles of a frame; and how long the program takes from its start to its first
// drawn frame. scripts/window_bench.sh runs it with llvmpipe's default threads and with two.
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/AutopilotReport.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowSession.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool haveDisplay(benchmark::State& state) {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    state.SkipWithError("no display: run under xvfb-run -a -s '-screen 0 1280x720x24'");
    return false;
}

std::filesystem::path freshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "haulage-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The driving scene with a job under way: the autopilot plays from the menu until the trailer is
// hitched, then keeps driving to the drop point while the frames are timed.
void DrivingSceneDuringAJob(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    Log::setConsoleOutput(false);
    const std::filesystem::path dir = freshDataDir();
    auto store = SettingsStore::open(dir);
    Settings::install(store.get());
    GameWindow::Failure failure{};
    std::string why;
    WindowOptions options;
    options.vsync = false;
    auto window = GameWindow::open(options, failure, why);
    if (!window) {
        state.SkipWithError(why.c_str());
        return;
    }
    {
        RuntimeOptions runtimeOptions;
        runtimeOptions.dataRoot = std::filesystem::path(HAULAGE_SOURCE_DIR) / "data";
        runtimeOptions.waitForAsyncLoads = true; // the same run as the headless autopilot's
        Runtime rt(runtimeOptions);
        PhysicsWorld::install(rt);
        ensureUiSystem(rt);
        WindowSession session(*window, rt);
        std::ostringstream said;
        AutopilotReport report(said);
        AutopilotOptions pilotOptions;
        pilotOptions.jobs = 1;
        Autopilot pilot(rt, report, pilotOptions);
        rt.loadNow(0);
        const double dt = 1.0 / 60.0;
        int frames = 0;
        while (said.str().find("trailer hitched") == std::string::npos && !pilot.failed() && frames < 60 * 600) {
            session.frame(dt);
            pilot.afterFrame();
            ++frames;
        }
        if (pilot.failed() || said.str().find("trailer hitched") == std::string::npos) {
            state.SkipWithError(("the autopilot did not get the job under way: " + pilot.failure()).c_str());
        } else {
            double drawCalls = 0, triangles = 0;
            long timed = 0;
            for (auto _ : state) {
                session.frame(dt);
                pilot.afterFrame();
                const RenderStats& s = session.renderer().stats();
                drawCalls += s.drawCalls;
                triangles += static_cast<double>(s.triangles);
                ++timed;
            }
            state.counters["fps"] = benchmark::Counter(static_cast<double>(timed), benchmark::Counter::kIsRate);
            state.counters["draw_calls"] = drawCalls / static_cast<double>(std::max(timed, 1L));
            state.counters["triangles"] = triangles / static_cast<double>(std::max(timed, 1L));
        }
    }
    window.reset();
    Settings::install(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(DrivingSceneDuringAJob)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

// From exec to the exit after one frame of the menu scene: an upper bound on the time to the first
// drawn frame, since the program also tears down after it.
void StartToFirstFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    const std::filesystem::path dir = freshDataDir();
    const std::string binary = HAULAGE_BINARY_PATH;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = fork();
        if (child == 0) {
            if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
            execl(binary.c_str(), binary.c_str(), "--frames", "1", "--no-vsync", "--data-dir", dir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("haulage --frames 1 failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
