// The shipped job catalogue holds what the job list, the unlocking and the result rely on.
#include "JobsFixture.h"
#include "jobs/MapSelection.h"
#include "jobs/NewGameManager.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <set>

namespace {

constexpr int kCities = 4;
constexpr int kListedJobs = 5;  // the job list's buttons; unlocking walks indices 0 to 4
constexpr int kJobsPerCity = 6; // the driving scene keeps six route objects per city

class JobCatalogueTest : public JobsTest {
public:
    void SetUp() override {
        JobsTest::SetUp();
        boot(gameData());
        rt_->loadNow(fixtures() / "real" / "catalogue.json");
        manager = rt_->find<NewGameManager>();
        ASSERT_NE(manager, nullptr);
    }
    NewGameManager* manager = nullptr;
};

float straightLine(const Missions& m) {
    glm::vec3 d = m._dropPoint - m._pickUpPoint;
    return std::hypot(d.x, d.z);
}

} // namespace

TEST_F(JobCatalogueTest, FourCitiesOfSixJobs) {
    ASSERT_EQ(manager->_gmMissionsLevels.size(), static_cast<size_t>(kCities));
    for (int c = 0; c < kCities; ++c)
        EXPECT_GE(manager->_gmMissionsLevels[static_cast<size_t>(c)]._missions.size(),
                  static_cast<size_t>(kJobsPerCity))
            << "city " << c;
}

TEST_F(JobCatalogueTest, UnlockNumbersAreUniqueAndEveryListedJobCanBeReached) {
    std::map<int, std::pair<int, int>> owner; // key number -> (city, index)
    for (int c = 0; c < kCities; ++c) {
        const auto& jobs = manager->_gmMissionsLevels[static_cast<size_t>(c)]._missions;
        int openHere = 0;
        bool reachable = true; // completing job i opens job i + 1, so the chain starts at an open job
        for (int i = 0; i < static_cast<int>(jobs.size()); ++i) {
            int key = jobs[static_cast<size_t>(i)]._keyIndex;
            EXPECT_GE(key, 0) << "city " << c << " job " << i;
            auto [it, fresh] = owner.emplace(key, std::pair{c, i});
            EXPECT_TRUE(fresh) << "key " << key << " on city " << c << " job " << i << " and city "
                               << it->second.first << " job " << it->second.second;
            bool open =
                std::ranges::find(NewGameManager::openFromStart, key) != NewGameManager::openFromStart.end();
            openHere += open;
            if (i < kListedJobs) {
                reachable = open || (i > 0 && reachable);
                EXPECT_TRUE(reachable) << "city " << c << " job " << i << " can never be opened";
            }
        }
        EXPECT_EQ(openHere, 2) << "city " << c;
    }
    for (int key : NewGameManager::openFromStart)
        EXPECT_TRUE(owner.count(key)) << "no job carries open key " << key;
}

TEST_F(JobCatalogueTest, EveryJobIsComplete) {
    for (int c = 0; c < kCities; ++c) {
        const auto& jobs = manager->_gmMissionsLevels[static_cast<size_t>(c)]._missions;
        for (size_t i = 0; i < jobs.size(); ++i) {
            const Missions& m = jobs[i];
            SCOPED_TRACE("city " + std::to_string(c) + " job " + std::to_string(i) + " " + m._shipMentTitle);
            EXPECT_GT(m._timers, 0.0f);
            EXPECT_GT(m._cashPoints, 0.0f);
            EXPECT_GT(m._expPoints, 0.0f);
            EXPECT_GE(m._trailerIndex, 0);
            EXPECT_LE(m._trailerIndex, 3);
            EXPECT_EQ(m._cityNo, c);
            for (const std::string* text :
                 {&m._shipMentTitle, &m._destination, &m._product, &m._time, &m._distance, &m.CouriorCompany,
                  &m.CityName, &m.CouriorType, &m.CouriorCity, &m.ShowDistance, &m.ShowTime})
                EXPECT_FALSE(text->empty());
            // The route's first city is the city the job is offered in.
            EXPECT_EQ(m.CityName, jobs.front().CityName);
            EXPECT_EQ(m._pickUpPoint, jobs.front()._pickUpPoint);
            EXPECT_NE(m.CouriorCity, m.CityName);
        }
    }
    std::set<std::string> names;
    for (const GameLevels& city : manager->_gmMissionsLevels)
        names.insert(city._missions.front().CityName);
    EXPECT_EQ(names.size(), static_cast<size_t>(kCities));
}

// A wrong digit in a position shows as a drop off the map or on top of the pickup; a wrong reward
// shows as a short run paying more than a long one. (Whether the times can be driven depends on
// the roads: JobRoadsTest.)
TEST_F(JobCatalogueTest, DropsLieOnTheMapAndRewardsFollowTheDistance) {
    std::vector<const Missions*> all;
    for (const GameLevels& city : manager->_gmMissionsLevels)
        for (const Missions& m : city._missions)
            all.push_back(&m);
    for (const Missions* m : all) {
        SCOPED_TRACE(m->_shipMentTitle);
        for (const glm::vec3& p : {m->_dropPoint, m->_pickUpPoint}) {
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_GE(std::min(p.x, p.z), -400.0f);
            EXPECT_LE(std::max(p.x, p.z), 1900.0f);
        }
        EXPECT_GE(straightLine(*m), 200.0f);
    }
    for (const Missions* a : all)
        for (const Missions* b : all)
            if (straightLine(*a) < straightLine(*b)) {
                EXPECT_LE(a->_cashPoints, b->_cashPoints) << a->_shipMentTitle << " / " << b->_shipMentTitle;
                EXPECT_LE(a->_expPoints, b->_expPoints) << a->_shipMentTitle << " / " << b->_shipMentTitle;
            }
}

TEST_F(JobCatalogueTest, JobLookupSkipsWhatTheCatalogueDoesNotHold) {
    struct Case {
        int city, index;
        bool found;
    };
    for (Case c : {Case{0, 0, true}, Case{3, 5, true}, Case{-1, 0, false}, Case{4, 0, false},
                   Case{2, -1, false}, Case{2, 6, false}}) {
        const Missions* m = manager->job(c.city, c.index);
        EXPECT_EQ(m != nullptr, c.found) << c.city << "," << c.index;
        if (m) {
            EXPECT_EQ(m, &manager->_gmMissionsLevels[static_cast<size_t>(c.city)]
                              ._missions[static_cast<size_t>(c.index)]);
        }
    }
    manager->_currentCityNo = 2;
    manager->_currMissionIndex = 3;
    EXPECT_EQ(manager->activeJob(), manager->job(2, 3));
}
