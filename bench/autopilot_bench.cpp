// What planning costs the autopilot: a route over the drive's own road network (the graph is built
// afresh on every call) and over a denser grid of roads, and one step of the path follower.
#include "driving/PathFollower.h"
#include "driving/RoadNetwork.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Ten east-west and ten north-south roads 160 m apart, a point every 5 m: about 6,400 points.
void grid(RoadNetwork& n) {
    for (int i = 0; i < 10; ++i) {
        Road ew{"EW" + std::to_string(i), {}}, ns{"NS" + std::to_string(i), {}};
        for (int k = 0; k <= 1600; k += 5) {
            ew.points.push_back({static_cast<float>(k), 0, i * 160.0f});
            ns.points.push_back({i * 160.0f + 0.3f, 0, static_cast<float>(k)});
        }
        n.roads.push_back(ew);
        n.roads.push_back(ns);
    }
}

void RouteOnTheDrivesRoads(benchmark::State& state) {
    Log::setConsoleOutput(false);
    Runtime rt(RuntimeOptions{std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"});
    const RoadNetwork* roads = nullptr;
    try {
        rt.loadNow(1);
        roads = findComponent<RoadNetwork>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (!roads) {
        state.SkipWithError("the drive has no road network");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(roads->route({-100, 0, 60}, {1620, 0, 1560}));
}
BENCHMARK(RouteOnTheDrivesRoads)->Unit(benchmark::kMicrosecond);

void RouteOnADenseGrid(benchmark::State& state) {
    RoadNetwork n;
    grid(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(n.route({0, 0, 0}, {1440, 0, 1440}));
}
BENCHMARK(RouteOnADenseGrid)->Unit(benchmark::kMillisecond);

void FollowerStep(benchmark::State& state) {
    std::vector<glm::vec3> way;
    for (int k = 0; k <= 2000; k += 2)
        way.push_back({static_cast<float>(k), 0, 0});
    PathFollower f(way, SteeringGeometry{});
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1990.0f ? 0.0f : x + 0.3f;
        if (x == 0.0f) f = PathFollower(way, SteeringGeometry{});
        benchmark::DoNotOptimize(f.update(VehiclePose{{x, 0, 0.5f}, {1, 0, 0}, 50}));
    }
}
BENCHMARK(FollowerStep);

} // namespace
