// The frame loop's own cost, beside what the language charges for the same work: a callback against a
// raw virtual call, a routine resume against a raw coroutine resume. Callbacks are counted as the
// overridden calls really made (a type that leaves a callback to Component costs nothing and is not
// counted); a frame here runs one physics step, onFrame, onLateFrame and onGui.
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <coroutine>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

namespace {
uint64_t g_calls = 0;

struct Tick : Component {
    int n = 0;
    void onFrame() override {
        ++n;
        ++g_calls;
    }
    void onLateFrame() override {
        ++n;
        ++g_calls;
    }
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

// 1,000 objects with two Ticks and an Idle each: 4,000 overridden calls a frame, 1,000 components
// that are walked by no pass.
void BM_Frame1000Objects3Components(benchmark::State& state) {
    Runtime rt(RuntimeOptions{dataRoot()});
    for (int i = 0; i < 1000; ++i) {
        Ref<SceneObject> o = rt.createObject("o" + std::to_string(i));
        o->add<Tick>();
        o->add<Tick>();
        o->add<Idle>();
    }
    for (int i = 0; i < 3; ++i)
        rt.frame(1.0 / 60);
    const uint64_t before = g_calls;
    for (auto _ : state)
        rt.frame(1.0 / 60);
    const double calls = static_cast<double>(g_calls - before);
    state.counters["callbacks/frame"] = calls / static_cast<double>(state.iterations());
    state.counters["ns/callback"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);

// The frame with nothing to call: what the passes, the start queue and the systems cost on their own.
void BM_FrameNothingToCall(benchmark::State& state) {
    Runtime rt(RuntimeOptions{dataRoot()});
    for (int i = 0; i < 1000; ++i)
        rt.createObject("o" + std::to_string(i))->add<Idle>();
    for (int i = 0; i < 3; ++i)
        rt.frame(1.0 / 60);
    for (auto _ : state)
        rt.frame(1.0 / 60);
}
BENCHMARK(BM_FrameNothingToCall)->Unit(benchmark::kMicrosecond);

// The floor for a callback: a virtual call through a base pointer to an object of its own.
struct Base {
    virtual ~Base() = default;
    virtual void call() = 0;
};
struct Derived : Base {
    int n = 0;
    void call() override { ++n; }
};

void BM_RawVirtualCall(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> objects;
    for (int i = 0; i < 4000; ++i)
        objects.push_back(std::make_unique<Derived>());
    for (auto _ : state)
        for (auto& o : objects) {
            o->call();
            benchmark::ClobberMemory();
        }
    state.counters["ns/call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawVirtualCall)->Unit(benchmark::kMicrosecond);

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
    // The frame around the resumes is included, so this is an upper bound.
    state.counters["ns/resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor for a routine resume: a bare coroutine that suspends forever.
struct RawCoroutine {
    struct promise_type {
        RawCoroutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};
RawCoroutine rawLoop(int& n) {
    for (;;) {
        ++n;
        co_await std::suspend_always{};
    }
}

void BM_RawCoroutineResume(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int count = 0;
    std::vector<std::coroutine_handle<RawCoroutine::promise_type>> handles;
    for (int i = 0; i < n; ++i)
        handles.push_back(rawLoop(count).handle);
    for (auto _ : state)
        for (auto h : handles)
            h.resume();
    benchmark::DoNotOptimize(count);
    for (auto h : handles)
        h.destroy();
    state.counters["ns/resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawCoroutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
