// What coach mode costs. First a driving-scene frame while five passengers walk aboard: the real
// "PlayOne" scene with the coach chosen, a job accepted and the coach driven into Millbrook's coach
// stop, every frame timed on its own from the spawn until the fifth passenger sits; five boardings,
// the scene loaded afresh for each. Median, p99 and worst in microseconds. Then a whole coach job
// as the autopilot plays it from the menu on (showroom, board, drive, drop off, result, continue),
// in simulated seconds per real second.
#include "app/autopilot/AutopilotRun.h"
#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "jobs/NewAcceptButtonScript.h"
#include "passengers/ManagerOnTruck.h"
#include "passengers/SObjController.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr int kBoardings = 5;
constexpr int kMostFramesPerBoarding = 60 * 60;

void run(Runtime& rt, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i)
        rt.frame(kDt);
}

struct BenchStore {
    explicit BenchStore(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = SettingsStore::open(dir);
        Settings::install(store.get());
        Log::setConsoleOutput(false);
    }
    ~BenchStore() {
        Settings::install(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<SettingsStore> store;
};

// One boarding: the frames from the spawn until the boarding view ends, each timed.
bool board(std::vector<double>& micros, int& walkersSeen) {
    Runtime rt(RuntimeOptions{});
    PhysicsWorld::install(rt);
    ensureUiSystem(rt);
    installHostStandIn(rt, HostConfig{});
    rt.loadNow(1);
    run(rt, 3.0);
    PlayManager& pm = *PlayManager::instance;
    if (!pm.CoachBusActive || !pm.playerIns) return false;
    SceneObject& coach = *pm.playerIns;
    coach.setPose({150, 0.6f, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    run(rt, 2.0);
    NewAcceptButtonScript::instance->AcceptClickButton();
    run(rt, 0.1);
    coach.setPose({-100, 0.6f, 60}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ManagerOnTruck* props = coach.get<ManagerOnTruck>();
    for (int i = 0; i < kMostFramesPerBoarding; ++i) {
        const auto start = Clock::now();
        rt.frame(kDt);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        walkersSeen = std::max(walkersSeen, static_cast<int>(findComponents<SObjController>().size()));
        if (i > 2 && props && !props->PassangerViewShow) return true;
    }
    return false;
}

void BM_DrivingFrameWhileFivePassengersBoard(benchmark::State& state) {
    BenchStore bench("haulage-coach-boarding-bench");
    bench.store->setInt(stored::MapSelected, 2); // Millbrook
    bench.store->setInt(stored::Preview, 0);     // no start show
    bench.store->setInt(stored::ThisTruck, 4);   // the coach
    bench.store->setInt(stored::CoachMode, 1);
    std::vector<double> micros;
    int walkers = 0, completed = 0;
    for (auto _ : state) {
        micros.clear();
        completed = 0;
        for (int b = 0; b < kBoardings; ++b)
            completed += board(micros, walkers) ? 1 : 0;
    }
    if (micros.empty()) {
        state.SkipWithError("no boarding ran (is the coach entry 4 of the drive's catalogue?)");
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["frames"] = static_cast<double>(micros.size());
    state.counters["walkers"] = walkers;
    state.counters["boardings_completed"] = completed;
}
BENCHMARK(BM_DrivingFrameWhileFivePassengersBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AutopilotPlaysACoachJob(benchmark::State& state) {
    BenchStore bench("haulage-autopilot-coach-bench");
    double simulated = 0, real = 0;
    int status = -1;
    for (auto _ : state) {
        Runtime rt(RuntimeOptions{});
        PhysicsWorld::install(rt);
        ensureUiSystem(rt);
        installHostStandIn(rt, HostConfig{});
        AutopilotOptions options;
        options.jobs = 1;
        options.mapPoint = 2; // Millbrook
        options.coach = true;
        std::ostringstream printed;
        const auto start = Clock::now();
        status = runAutopilot(rt, options, kDt, printed);
        real = std::chrono::duration<double>(Clock::now() - start).count();
        simulated = GameClock::time();
    }
    state.counters["game_s"] = simulated;
    state.counters["sim_s_per_real_s"] = simulated / real;
    state.counters["exit"] = status;
}
BENCHMARK(BM_AutopilotPlaysACoachJob)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
