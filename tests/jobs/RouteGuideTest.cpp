// The route guide: the way it shows follows the job (the nearest board by road, then the pickup,
// then the drop point), starts at the truck and loses what has been driven, is planned again when
// the truck strays or the target changes, and is empty where no road leads.
#include "jobs/RouteGuide.h"
#include "core/PlayManager.h"
#include "driving/RoadNetwork.h"
#include "jobs/NewGameManager.h"
#include "platform/Platform.h"
#include "platform/render/GuideLine.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <filesystem>
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Leg = RouteGuide::Leg;

class RouteGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt =
            std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "routeguide"});
        rt->loadNow(0);
        PlayManager::instance->playerIns = rt->findPath("Truck");
        frames(1);
    }
    void TearDown() override { rt.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->frame(1.0 / 60.0);
    }
    SceneObject& obj(std::string_view path) { return objectAt(*rt, path); }
    RouteGuide& guide() { return componentAt<RouteGuide>(*rt, "RouteGuide"); }
    SceneObject& truck() { return obj("Truck"); }
    void moveTruck(glm::vec3 to) {
        truck().setPosition(to);
        frames(1);
    }
    void accept(int city, int job) {
        NewGameManager::instance->_currentCityNo = city;
        NewGameManager::instance->_currMissionIndex = job;
        PlayManager::instance->MissionActive = true;
        frames(1);
    }
    static bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
        return glm::all(glm::epsilonEqual(a, b, eps));
    }
    // The way shown starts at the truck (on the ground below it) and ends at the target.
    void expectWayTo(glm::vec3 target) {
        const std::vector<glm::vec3>& p = guide().points();
        ASSERT_GE(p.size(), 2u);
        const glm::vec3 t = truck().position();
        EXPECT_NEAR(glm::distance(glm::vec2(p.front().x, p.front().z), glm::vec2(t.x, t.z)), 0.0f, 1e-3f);
        EXPECT_TRUE(near(p.back(), target));
        EXPECT_TRUE(guide().visible());
    }

    GameSession session;
    std::unique_ptr<Runtime> rt;
};

TEST_F(RouteGuideTest, TheWayLeadsToTheBoardThenThePickupThenTheDropPoint) {
    // No job: the nearer of the two boards, along the east road.
    EXPECT_EQ(guide().target().leg, Leg::Board);
    EXPECT_EQ(guide().target().object, rt->findPath("World/Board0"));
    expectWayTo({100, 0, 0});

    // On the board the job page opens and the board hides: the other board is the way on, and with
    // that one hidden too there is nowhere to go until a job is chosen.
    obj("World/Board0").setActive(false);
    frames(1);
    EXPECT_EQ(guide().target().object, rt->findPath("World/Board1"));
    obj("World/Board1").setActive(false);
    frames(1);
    EXPECT_EQ(guide().target().leg, Leg::None);
    EXPECT_TRUE(guide().points().empty());
    EXPECT_FALSE(guide().visible());

    accept(0, 0);
    EXPECT_EQ(guide().target().leg, Leg::Pickup);
    expectWayTo({200, 0, 50});

    // The trailer is hitched and the pickup point leaves: on to the drop point.
    obj("Truck/Trailer").setActive(true);
    obj("World/PickPoint0").setActive(false);
    frames(1);
    EXPECT_EQ(guide().target().leg, Leg::Drop);
    expectWayTo({300, 0, 100});
    EXPECT_EQ(guide().points().size(), 6u); // the truck, four points of the east road, the farm

    // Delivered: the result page is up and the boards wait for the player to go on.
    PlayManager::instance->MissionActive = false;
    frames(1);
    EXPECT_EQ(guide().target().leg, Leg::None);
    EXPECT_TRUE(guide().points().empty());

    obj("World/Board0").setActive(true);
    obj("World/Board1").setActive(true);
    frames(1);
    EXPECT_EQ(guide().target().leg, Leg::Board);
}

TEST_F(RouteGuideTest, TheDrivenPartFallsAwayAndStrayingPlansAgain) {
    accept(0, 0);
    const int plans = guide().plans();
    moveTruck({150, 0.5f, 3});
    // Still on the way: not planned again, and it now starts beside the truck.
    EXPECT_EQ(guide().plans(), plans);
    const std::vector<glm::vec3>& p = guide().points();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(near(p[0], {150, 0, 0}));
    EXPECT_TRUE(near(p[1], {200, 0, 0}));

    // Strayed thirty metres off: planned again from where the truck is.
    moveTruck({150, 0.5f, 30});
    EXPECT_EQ(guide().plans(), plans + 1);
    expectWayTo({200, 0, 50});

    // Within the allowed distance it stays as it is.
    moveTruck({150, 0.5f, 20});
    EXPECT_EQ(guide().plans(), plans + 1);
}

TEST_F(RouteGuideTest, ANewTargetIsPlannedAtOnce) {
    accept(0, 0);
    obj("World/PickPoint0").setActive(false);
    frames(1);
    const int plans = guide().plans();
    expectWayTo({300, 0, 100});
    accept(0, 1); // another job's drop point, up the north road
    EXPECT_EQ(guide().plans(), plans + 1);
    expectWayTo({0, 0, 300});
    frames(30);
    EXPECT_EQ(guide().plans(), plans + 1);
}

TEST_F(RouteGuideTest, TheNearestBoardIsTheNearestByRoad) {
    // A board sixty metres away as the crow flies, but at the end of the long road round the lake.
    obj("World/Board0").setActive(false);
    obj("World/Board1").setActive(false);
    frames(1);
    obj("World/Board1").setPosition({60, 0, -40});
    obj("World/Board1").setActive(true);
    obj("World/Board0").setActive(true);
    frames(1);
    EXPECT_EQ(guide().target().object, rt->findPath("World/Board0"));
}

TEST_F(RouteGuideTest, NoRoadNoWay) {
    // A drop point on the island, which no road from here reaches: tried again now and then, not
    // every frame.
    obj("World/PickPoint0").setActive(false);
    NewGameManager::instance->_gmMissionsLevels[0]._missions[0]._dropPoint = {620, 0, 600};
    accept(0, 0);
    EXPECT_EQ(guide().target().leg, Leg::Drop);
    EXPECT_TRUE(guide().points().empty());
    EXPECT_FALSE(guide().visible());
    const int plans = guide().plans();
    frames(30);
    EXPECT_EQ(guide().plans(), plans);
    frames(40);
    EXPECT_EQ(guide().plans(), plans + 1);

    // Without a road network at all there is nothing to show either.
    PlayManager::instance->MissionActive = false;
    rt->destroyComponent(componentAt<RoadNetwork>(*rt, "World/Roads"));
    frames(2);
    EXPECT_EQ(guide().target().leg, Leg::None);
    EXPECT_TRUE(guide().points().empty());
}

TEST_F(RouteGuideTest, WithoutATruckThereIsNoWay) {
    PlayManager::instance->playerIns = {};
    frames(1);
    EXPECT_EQ(guide().target().leg, Leg::None);
    EXPECT_TRUE(guide().points().empty());
}

TEST_F(RouteGuideTest, TheGuideDrawsOnTheLineItCameWith) {
    const GuideLine* line = obj("RouteGuide").get<GuideLine>();
    ASSERT_NE(line, nullptr); // added, since the scene gave none
    EXPECT_EQ(guide().line.get(), line);
    EXPECT_EQ(&line->points(), &guide().points());
    obj("RouteGuide").get<GuideLine>()->visible = false;
    EXPECT_FALSE(guide().visible());
}

} // namespace
