// A long session in one process: a hundred autopilot jobs, then three thousand scene loads. What
// matters is that nothing grows: live objects, live components and the process's resident memory are
// printed at the start (after the first job, once everything loaded once is cached) and at the end.
#include "app/autopilot/AutopilotRun.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

struct Census {
    size_t objects, components;
    double rssMb;
};

Census census() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return {ObjectTable::liveCount(), ComponentTable::liveCount(),
            static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)};
}

void print(const char* when, const Census& c) {
    std::printf("soak %-28s objects %6zu  components %6zu  rss %7.1f MB\n", when, c.objects, c.components, c.rssMb);
}

void Soak(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0)), loads = static_cast<int>(state.range(1));
    Log::setConsoleOutput(false);
    const auto dir = std::filesystem::temp_directory_path() / ("haulage-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    auto store = SettingsStore::open(dir);
    Settings::install(store.get());
    for (auto _ : state) {
        RuntimeOptions options;
        options.waitForAsyncLoads = true;
        Runtime rt(options);
        rt.onSceneSwitch([&] { store->checkpoint(); });
        PhysicsWorld::install(rt);
        ensureUiSystem(rt);
        installHostStandIn(rt, {});
        std::ostringstream report;
        AutopilotOptions one;
        one.jobs = 1;
        if (runAutopilot(rt, one, 1.0 / 60, report) != kAutopilotDone) {
            state.SkipWithError("the first job did not finish");
            break;
        }
        // Every census is taken in the menu scene, so the counts compare like with like.
        rt.loadNow(0);
        rt.frame(1.0f / 60);
        const Census start = census();
        print("after the first job", start);
        AutopilotOptions many;
        many.jobs = jobs;
        if (runAutopilot(rt, many, 1.0 / 60, report) != kAutopilotDone) {
            state.SkipWithError("the autopilot gave up during the soak");
            break;
        }
        rt.loadNow(0);
        rt.frame(1.0f / 60);
        print(("after " + std::to_string(jobs) + " more jobs").c_str(), census());
        for (int i = 0; i < loads; ++i) {
            rt.loadNow(i % 3);
            rt.frame(1.0f / 60);
        }
        rt.loadNow(0);
        rt.frame(1.0f / 60);
        const Census end = census();
        print(("after " + std::to_string(loads) + " scene loads").c_str(), end);
        state.counters["objects_start"] = static_cast<double>(start.objects);
        state.counters["objects_end"] = static_cast<double>(end.objects);
        state.counters["components_start"] = static_cast<double>(start.components);
        state.counters["components_end"] = static_cast<double>(end.components);
        state.counters["rss_start_mb"] = start.rssMb;
        state.counters["rss_end_mb"] = end.rssMb;
    }
    Settings::install(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(Soak)->Args({100, 3000})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
