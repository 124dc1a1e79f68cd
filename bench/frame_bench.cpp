// The frame loop's own cost: 1,000 objects with 3 components each, and resuming routines.
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {
struct Tick : Component {
    int n = 0;
    void onFrame() override { ++n; }
    void onLateFrame() override { ++n; }
};
struct Idle : Component {};
REGISTER_COMPONENT(Tick);
REGISTER_COMPONENT(Idle);

TimedRoutine waiter() {
    while (true)
        co_await nextFrame();
}

std::filesystem::path dataRoot() {
    return std::filesystem::path(HAULAGE_SOURCE_DIR) / "data";
}

void BM_Frame1000Objects3Components(benchmark::State& state) {
    Runtime rt(RuntimeOptions{dataRoot()});
    for (int i = 0; i < 1000; ++i) {
        Ref<SceneObject> o = rt.createObject("o" + std::to_string(i));
        o->add<Tick>();
        o->add<Tick>();
        o->add<Idle>();
    }
    rt.frame(1.0 / 60);
    for (auto _ : state)
        rt.frame(1.0 / 60);
    // Five passes a frame over 3,000 components (physics steps at 60 fps: most frames one).
    state.counters["ns/callback"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3000 * 5,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    Runtime rt(RuntimeOptions{dataRoot()});
    Ref<SceneObject> o = rt.createObject("owner");
    Idle& owner = o->add<Idle>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        owner.startRoutine(waiter());
    rt.frame(1.0 / 60);
    for (auto _ : state)
        rt.frame(1.0 / 60);
    state.counters["ns/resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
