// Routing over the roads: which points a way goes through for small networks, that crossings join
// roads only where their points meet, and the network's fields as a scene file sets them.
#include "driving/RoadNetwork.h"

#include "tests/support/GameSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Points = std::vector<glm::vec3>;

Points route(std::vector<Road> roads, glm::vec3 from, glm::vec3 to, float joinDistance = 1.0f) {
    RoadNetwork n;
    n.roads = std::move(roads);
    n.joinDistance = joinDistance;
    return n.route(from, to);
}

std::string show(const Points& ps) {
    std::string s;
    for (const glm::vec3& p : ps)
        s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ") ";
    return s.empty() ? "nothing" : s;
}

void expectNear(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << show(actual);
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_LT(glm::distance(actual[i], expected[i]), 1e-3f) << "point " << i << " of " << show(actual);
}

} // namespace

TEST(RoadNetworkRoute, SmallNetworks) {
    const Road straight{"Straight", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}};
    // Crossing at (10, 0, 0): the second road's point lies half a metre off the first road's.
    const Road crossing{"Cross", {{10, 0, -10}, {10, 0, 0.5f}, {10, 0, 10}}};
    // A hairpin whose legs pass 0.6 m apart: one road never joins itself, so the way goes round.
    const Road hairpin{"Hairpin", {{0, 0, 0}, {0, 0, 20}, {3, 0, 23}, {0.6f, 0, 20}, {0.6f, 0, 0}}};
    // Two ways from A to B: the short one over the middle, the long one round the outside.
    const Road shortWay{"Short", {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}};
    const Road longWay{"Long", {{0, 0, 0.5f}, {0, 0, 80}, {100, 0, 80}, {100, 0, 0.5f}}};
    struct Case {
        const char* name;
        std::vector<Road> roads;
        float joinDistance;
        glm::vec3 from, to;
        std::optional<Points> expected; // nothing: no way
    };
    const Case cases[] = {
        {"along a straight road, ends off the road",
         {straight},
         1.0f,
         {-1, 0, 0.5f},
         {21, 0, 0},
         Points{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {21, 0, 0}}},
        {"against the road's direction",
         {straight},
         1.0f,
         {20, 0, 1},
         {0, 0, 0},
         Points{{20, 0, 0}, {10, 0, 0}, {0, 0, 0}}},
        {"from one road into the other at the crossing",
         {straight, crossing},
         1.0f,
         {0, 0, 0},
         {10, 0, 12},
         Points{{0, 0, 0}, {10, 0, 0.25f}, {10, 0, 10}, {10, 0, 12}}},
        {"a target well off the roads is the last point",
         {straight, crossing},
         1.0f,
         {0, 0, 0},
         {30, 0, -40},
         Points{{0, 0, 0}, {10, 0, 0.25f}, {10, 0, -10}, {30, 0, -40}}},
        {"start and target nearest the same point",
         {straight},
         1.0f,
         {9, 0, 2},
         {11, 0, -2},
         Points{{10, 0, 0}, {11, 0, -2}}},
        {"roads too far apart to join", {straight, crossing}, 0.4f, {0, 0, 0}, {10, 0, 12}, std::nullopt},
        {"a road never joins itself",
         {hairpin},
         1.0f,
         {0, 0, 0},
         {0.6f, 0, 0},
         Points{{0, 0, 0}, {0, 0, 20}, {3, 0, 23}, {0.6f, 0, 20}, {0.6f, 0, 0}}},
        {"the shorter of two ways",
         {shortWay, longWay},
         1.0f,
         {0, 0, 0},
         {100, 0, 0},
         Points{{0, 0, 0.25f}, {50, 0, 0}, {100, 0, 0.25f}, {100, 0, 0}}},
        {"no roads at all", {}, 1.0f, {0, 0, 0}, {10, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Points way = route(c.roads, c.from, c.to, c.joinDistance);
        if (!c.expected)
            EXPECT_TRUE(way.empty()) << show(way);
        else
            expectNear(way, *c.expected);
    }
}

TEST(RoadNetworkRoute, LengthIsTheSumOfTheStretches) {
    EXPECT_EQ(RoadNetwork::length({}), 0.0f);
    EXPECT_EQ(RoadNetwork::length({{4, 0, 4}}), 0.0f);
    EXPECT_FLOAT_EQ(RoadNetwork::length({{0, 0, 0}, {3, 0, 4}, {3, 0, 10}}), 11.0f);
}

TEST(RoadNetworkRoute, AManyPointNetworkFindsItsCrossings) {
    // A grid of ten east-west and ten north-south roads, a point every 5 m: the crossings are found
    // among some 1600 points and the way from corner to corner is the Manhattan distance.
    std::vector<Road> roads;
    for (int i = 0; i < 10; ++i) {
        Road ew{"EW" + std::to_string(i), {}}, ns{"NS" + std::to_string(i), {}};
        for (int k = 0; k <= 400; k += 5) {
            ew.points.push_back({static_cast<float>(k), 0, i * 40.0f});
            ns.points.push_back({i * 40.0f + 0.3f, 0, static_cast<float>(k)});
        }
        roads.push_back(ew);
        roads.push_back(ns);
    }
    const Points way = route(roads, {0, 0, 0}, {360, 0, 360});
    ASSERT_FALSE(way.empty());
    EXPECT_NEAR(RoadNetwork::length(way), 720.0f, 1.0f);
}

TEST(RoadNetworkScene, FieldsComeFromTheSceneFile) {
    GameSession session;
    Runtime rt(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "autopilot"});
    rt.loadNow(std::filesystem::path(HAULAGE_FIXTURES) / "autopilot" / "scenes" / "l_road.json");
    Ref<SceneObject> roads = rt.findPath("World/Roads");
    ASSERT_TRUE(roads);
    const RoadNetwork* n = roads->get<RoadNetwork>();
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->joinDistance, 1.5f);
    ASSERT_EQ(n->roads.size(), 3u);
    EXPECT_EQ(n->roads[1].name, "East Road");
    EXPECT_EQ(n->roads[1].points.size(), 3u);
    // The two roads meet at the corner; the spur joins nothing.
    EXPECT_NEAR(RoadNetwork::length(n->route({0, 0, 0}, {120, 0, 150})), 270.0f, 1.0f);
    EXPECT_TRUE(n->route({0, 0, 0}, {300, 0, 50}).empty());
}
