// What the drive costs. First a frame while a job runs: the real "PlayOne" scene with its game
// components (controller, countdown, readouts, fines, camera manager, counters), physics with the
// hitched trailer, routines, triggers and the UI layout. The truck drives down the south road
// with its trailer at part throttle while every frame is timed on its own; median, p99 and worst
// are reported in microseconds. Then a whole job as the autopilot plays it from the menu on, in
// simulated seconds per real second.
#include "app/autopilot/AutopilotRun.h"
#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "jobs/NewAcceptButtonScript.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr int kMeasuredFrames = 3600; // a minute of driving

void run(Runtime& rt, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i)
        rt.frame(kDt);
}

void BM_DrivingSceneFrameDuringAJob(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "haulage-job-drive-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = SettingsStore::open(dir);
    Settings::install(store.get());
    Log::setConsoleOutput(false);
    store->setInt(stored::MapSelected, 2); // Millbrook
    store->setInt(stored::Preview, 0);     // no start show
    {
        Runtime rt(RuntimeOptions{});
        PhysicsWorld::install(rt);
        ensureUiSystem(rt);
        installHostStandIn(rt, HostConfig{});
        rt.loadNow(1);
        run(rt, 3.0);
        PlayManager& pm = *PlayManager::instance;
        SceneObject& truck = *pm.playerIns;
        truck.setPose({150, 0.6f, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        run(rt, 2.0);
        NewAcceptButtonScript::instance->AcceptClickButton();
        run(rt, 0.1);
        truck.setPose({-100, 0.6f, 60}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        run(rt, 1.0); // hitched and released
        auto* drive = truck.get<VehicleController>();
        drive->keyboardInput = false;
        drive->gasInput = 0.45f;
        std::vector<double> micros;
        micros.reserve(kMeasuredFrames);
        for (auto _ : state) {
            micros.clear();
            for (int i = 0; i < kMeasuredFrames; ++i) {
                const auto start = Clock::now();
                rt.frame(kDt);
                micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        }
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
        state.counters["km_h"] = drive->speed;
        state.counters["job_active"] = pm.MissionActive ? 1 : 0;
        state.counters["contacts"] = static_cast<double>(PhysicsWorld::find()->contactStartsTotal());
    }
    Settings::install(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DrivingSceneFrameDuringAJob)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AutopilotPlaysAJob(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "haulage-autopilot-job-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = SettingsStore::open(dir);
    Settings::install(store.get());
    Log::setConsoleOutput(false);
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
        std::ostringstream printed;
        const auto start = Clock::now();
        status = runAutopilot(rt, options, kDt, printed);
        real = std::chrono::duration<double>(Clock::now() - start).count();
        simulated = GameClock::time();
    }
    state.counters["game_s"] = simulated;
    state.counters["sim_s_per_real_s"] = simulated / real;
    state.counters["exit"] = status;
    Settings::install(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutopilotPlaysAJob)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
