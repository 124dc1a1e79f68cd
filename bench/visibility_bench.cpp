// The visibility step's cost: a city's worth of boxes (waypoints, markers, passengers) against the
// driving camera and the minimap camera, with the camera turning so boxes keep entering and leaving.
#include "platform/Platform.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VisibleBounds.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {
std::filesystem::path dataRoot() {
    return std::filesystem::path(HAULAGE_SOURCE_DIR) / "data";
}

void BM_VisibilityPass(benchmark::State& state) {
    Runtime rt(RuntimeOptions{dataRoot()});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Ref<SceneObject> o = rt.createObject("box" + std::to_string(i));
        o->setPosition(
            {static_cast<float>(i % 40) * 10.0f - 200.0f, 0.0f, static_cast<float>(i / 40) * 10.0f - 200.0f});
        o->add<VisibleBounds>();
    }
    Ref<SceneObject> driving = rt.createObject("Camera");
    driving->add<Camera>();
    Ref<SceneObject> minimap = rt.createObject("MinimapCamera");
    minimap->setPosition({0, 150, 0});
    minimap->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))); // looking down
    minimap->add<Camera>().farClipPlane = 300.0f;
    rt.frame(1.0 / 60);
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw += 1.0f;
        driving->setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        rt.frame(1.0 / 60);
    }
    state.counters["ns/box"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VisibilityPass)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
