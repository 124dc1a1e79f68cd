// What one fixed physics step costs the game thread: a frame of exactly one 0.02 s step (the
// vehicles' own step work, the Bullet step, the pose write-back and the trigger and contact
// events), with one truck and trailer among 300 static colliders, and with 20 trucks. Each step
// is timed on its own; median, p99 and worst are reported in microseconds. Two curves follow: one
// rig among 0 to 10,000 statics (what a standing city adds to a step) and 1 to 40 rigs.
#include "platform/Platform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmUpSteps = 100;
constexpr int kMeasuredSteps = 3000;
const std::filesystem::path kFixtures = std::filesystem::path(HAULAGE_SOURCE_DIR) / "tests/fixtures/physics";

// Houses, posts and walls on both sides of a 120 m wide band of lanes, 1.5 km long, and a job
// board across the middle lane.
void buildTown(Runtime& rt, int statics) {
    rt.loadNow(kFixtures / "scenes/flat_ground.json");
    for (int i = 0; i < statics; ++i) {
        SceneObject& o = *rt.createObject("Static" + std::to_string(i));
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float size = 1.0f + static_cast<float>(i % 5);
        o.setPosition({side * (66.0f + static_cast<float>(i % 7) * 4.0f), size * 0.5f,
                       10.0f * static_cast<float>(i / 2)});
        o.add<BoxCollider>().size = {size, size, size};
    }
    SceneObject& board = *rt.createObject("JobBoard");
    board.setPosition({0, 1.5f, 200});
    auto& trigger = board.add<BoxCollider>();
    trigger.size = {8, 3, 8};
    trigger.isTrigger = true;
}

void report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

// Every vehicle drives straight down its lane at part throttle while the steps are timed.
void measureSteps(benchmark::State& state, const char* prefab, int vehicles, int statics = 300) {
    Runtime rt(RuntimeOptions{kFixtures});
    PhysicsWorld::install(rt);
    buildTown(rt, statics);
    std::vector<VehicleController*> drivers;
    for (int i = 0; i < vehicles; ++i) {
        // Twenty lanes; a second row of twenty starts further down the road.
        const float lane = vehicles == 1 ? 0.0f : -57.0f + 6.0f * static_cast<float>(i % 20);
        const float start = 10.0f + 40.0f * static_cast<float>(i / 20);
        SceneObject& v =
            *rt.instantiate(rt.library().prefab(prefab), {lane, 0.55f, start}, glm::quat(1, 0, 0, 0));
        auto* c = v.get<VehicleController>();
        c->keyboardInput = false;
        drivers.push_back(c);
    }
    for (int i = 0; i < kWarmUpSteps; ++i)
        rt.frame(GameClock::fixedDeltaTime());
    for (auto* c : drivers)
        c->gasInput = 0.5f;
    std::vector<double> micros;
    micros.reserve(kMeasuredSteps);
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < kMeasuredSteps; ++i) {
            const auto start = Clock::now();
            rt.frame(GameClock::fixedDeltaTime());
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    state.counters["contacts"] = static_cast<double>(PhysicsWorld::find()->contactStartsTotal());
    report(state, micros);
}

void BM_StepTruckAndTrailerAmong300Statics(benchmark::State& state) {
    measureSteps(state, "TestRig", 1);
}
BENCHMARK(BM_StepTruckAndTrailerAmong300Statics)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepTwentyTrucksAmong300Statics(benchmark::State& state) {
    measureSteps(state, "TestTruck", 20);
}
BENCHMARK(BM_StepTwentyTrucksAmong300Statics)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepTwentyTrucksWithTrailers(benchmark::State& state) {
    measureSteps(state, "TestRig", 20);
}
BENCHMARK(BM_StepTwentyTrucksWithTrailers)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepRigAmongStatics(benchmark::State& state) {
    measureSteps(state, "TestRig", 1, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StepRigAmongStatics)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_StepRigs(benchmark::State& state) {
    measureSteps(state, "TestRig", static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StepRigs)->Arg(1)->Arg(5)->Arg(20)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
