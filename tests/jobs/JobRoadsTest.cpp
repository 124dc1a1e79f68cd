// The driving scene's roads against the job catalogue: every job board, pickup point and drop point
// can be reached by road, and every job's time allows its way by road at a loaded truck's pace.
#include "JobsFixture.h"
#include "core/PlayManager.h"
#include "driving/RoadNetwork.h"
#include "jobs/MissionSelectTrigger.h"
#include "jobs/NewGameManager.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <map>

namespace {

// What a truck with a trailer averages over a whole job in the autopilot's runs (starts, the
// turn at the end of a spur, the pickup), a little over 9 m/s; the times may not ask for more.
constexpr float kLoadedPace = 9.5f; // m/s

class JobRoadsTest : public JobsTest {
public:
    void SetUp() override {
        JobsTest::SetUp();
        boot(gameData());
        PhysicsWorld::install(*rt_);
        store().setInt("Preview", 0);
        rt_->loadNow(1);
        frames(2);
    }
};

} // namespace

TEST_F(JobRoadsTest, EveryJobCanBeDrivenByRoadInItsTime) {
    const RoadNetwork* roads = rt_->find<RoadNetwork>();
    ASSERT_NE(roads, nullptr);
    std::map<int, glm::vec3> boards;
    for (MissionSelectTrigger* board : rt_->findAll<MissionSelectTrigger>(true))
        boards[board->_currentCityIndex] = board->object().position();
    ASSERT_EQ(boards.size(), 4u);
    const NewGameManager& jobs = *NewGameManager::instance;
    for (int city = 0; city < 4; ++city) {
        const glm::vec3 pickup = PlayManager::instance->PickPoints[static_cast<size_t>(city)]->position();
        for (const Missions& m : jobs._gmMissionsLevels[static_cast<size_t>(city)]._missions) {
            SCOPED_TRACE(m._shipMentTitle);
            EXPECT_LT(glm::distance(m._pickUpPoint, pickup), 1.0f) << "the catalogue's pickup is the scene's";
            const auto toPickup = roads->route(boards[city], pickup);
            const auto toDrop = roads->route(pickup, m._dropPoint);
            ASSERT_FALSE(toPickup.empty());
            ASSERT_FALSE(toDrop.empty());
            // The roads reach the place itself, not just near it.
            for (glm::vec3 place : {boards[city], pickup, m._dropPoint})
                EXPECT_LT(glm::distance(roads->route(place, place).front(), place), 1.0f);
            const float length = RoadNetwork::length(toPickup) + RoadNetwork::length(toDrop);
            EXPECT_LE(length / m._timers, kLoadedPace) << length << " m in " << m._timers << " s";
        }
    }
}
