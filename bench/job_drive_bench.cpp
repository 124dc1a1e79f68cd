// What the drive costs. First a frame while a job runs: the real "PlayOne" scene with its game
// components (controller, countdown, readouts, fines, camera manager, counters), physics with the
// hitched trailer, routines, triggers and the UI layout. The truck drives down the south road
// with its trailer at part throttle while every frame is timed on its own; median, p99 and worst
// are reported in microseconds. Then a whole job as the autopilot plays it from the menu on, in
// simulated seconds per real second, with each of its frames in the driving scene timed as the
// program runs them (curves, junctions, the trailer, contacts): the whole frame, the physics world's
// step within it, what is left for the runtime and the game, and the heap allocations it made
// (counted by replacing the global operator new of this program).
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
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {
std::atomic<uint64_t> g_allocations{0};
} // namespace

// The replacements below hand malloc's memory out and back; GCC cannot see they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr int kMeasuredFrames = 3600; // a minute of driving

// Two of these sit around the physics world in the system list and time its steps; the one after it
// also marks the end of each frame (its GUI end is the last system call of a frame).
struct FrameWatch {
    Clock::time_point stepStart{}, frameEnd{};
    double physicsUs = 0;
    uint64_t allocationsAtEnd = 0;
    std::vector<double> frameUs, runtimeUs, allocations;
    const Runtime* rt = nullptr;
    std::string scene;

    void endFrame() {
        const auto now = Clock::now();
        const uint64_t count = g_allocations.load(std::memory_order_relaxed);
        if (frameEnd != Clock::time_point{} && rt->activeSceneName() == scene) {
            const double us = std::chrono::duration<double, std::micro>(now - frameEnd).count();
            frameUs.push_back(us);
            runtimeUs.push_back(us - physicsUs);
            allocations.push_back(static_cast<double>(count - allocationsAtEnd));
        }
        physicsUs = 0;
        frameEnd = now;
        allocationsAtEnd = g_allocations.load(std::memory_order_relaxed);
    }
};
struct BeforePhysics : RuntimeSystem {
    FrameWatch* w;
    explicit BeforePhysics(FrameWatch* watch) : w(watch) {}
    void physicsStep(float) override { w->stepStart = Clock::now(); }
};
struct AfterPhysics : RuntimeSystem {
    FrameWatch* w;
    explicit AfterPhysics(FrameWatch* watch) : w(watch) {}
    void physicsStep(float) override {
        w->physicsUs += std::chrono::duration<double, std::micro>(Clock::now() - w->stepStart).count();
    }
    void guiEnd() override { w->endFrame(); }
};

double percentile(std::vector<double> v, int p) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(p) / 100)];
}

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
        uint64_t allocations = 0, framesWithAllocations = 0;
        for (auto _ : state) {
            micros.clear();
            for (int i = 0; i < kMeasuredFrames; ++i) {
                const uint64_t before = g_allocations.load(std::memory_order_relaxed);
                const auto start = Clock::now();
                rt.frame(kDt);
                micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
                const uint64_t made = g_allocations.load(std::memory_order_relaxed) - before;
                allocations += made;
                framesWithAllocations += made > 0;
            }
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kMeasuredFrames;
        state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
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
    FrameWatch watch;
    for (auto _ : state) {
        Runtime rt(RuntimeOptions{});
        watch = FrameWatch{};
        watch.rt = &rt;
        watch.scene = "PlayOne";
        rt.addSystem(std::make_unique<BeforePhysics>(&watch));
        PhysicsWorld::install(rt);
        rt.addSystem(std::make_unique<AfterPhysics>(&watch));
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
    state.counters["driving_frames"] = static_cast<double>(watch.frameUs.size());
    state.counters["frame_median_us"] = percentile(watch.frameUs, 50);
    state.counters["frame_p99_us"] = percentile(watch.frameUs, 99);
    state.counters["runtime_median_us"] = percentile(watch.runtimeUs, 50);
    state.counters["runtime_p99_us"] = percentile(watch.runtimeUs, 99);
    state.counters["allocs_median"] = percentile(watch.allocations, 50);
    state.counters["allocs_p99"] = percentile(watch.allocations, 99);
    state.counters["frames_with_allocs"] = static_cast<double>(
        std::count_if(watch.allocations.begin(), watch.allocations.end(), [](double a) { return a > 0; }));
    Settings::install(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutopilotPlaysAJob)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
