// The job manager's first-start keys, and that a later start leaves stored progress alone.
#include "jobs/NewGameManager.h"
#include "JobsFixture.h"

#include <algorithm>
#include <optional>

namespace {

const std::filesystem::path kCatalogueScene = JobsTest::fixtures() / "real" / "catalogue.json";

bool openFromStart(int key) {
    return std::ranges::find(NewGameManager::openFromStart, key) != NewGameManager::openFromStart.end();
}

class NewGameManagerTest : public JobsTest {};

} // namespace

TEST_F(NewGameManagerTest, FirstStartOpensTheEightJobsAndSeedsNothingElse) {
    boot(gameData());
    rt_->loadNow(kCatalogueScene);
    ASSERT_TRUE(NewGameManager::instance);
    EXPECT_EQ(NewGameManager::instance.get(), rt_->find<NewGameManager>());

    EXPECT_EQ(store().kindOf("crTruck"), ValueKind::Int);
    EXPECT_EQ(store().getInt("crTruck"), 0);
    EXPECT_EQ(store().kindOf("xpPoints"), ValueKind::Int);
    EXPECT_EQ(store().getInt("xpPoints"), 0);
    for (int key : {3, 5, 17, 23, 41, 43, 61, 67}) {
        EXPECT_EQ(store().kindOf(std::to_string(key)), ValueKind::Int) << key;
        EXPECT_EQ(store().getInt(std::to_string(key)), 1) << key;
    }
    // Every other job stays locked: none of the catalogue's other numbers, nor any small number.
    for (const GameLevels& city : NewGameManager::instance->_gmMissionsLevels)
        for (const Missions& m : city._missions)
            if (!openFromStart(m._keyIndex)) {
                EXPECT_FALSE(store().hasKey(std::to_string(m._keyIndex))) << m._keyIndex;
            }
    for (int key = 0; key < 1000; ++key)
        if (!openFromStart(key)) {
            EXPECT_FALSE(store().hasKey(std::to_string(key))) << key;
        }
    for (const char* other : {"curLvl", "MapSelected", "SpawnPoint", "MyMoney", "cash", "xpoints"})
        EXPECT_FALSE(store().hasKey(other)) << other;
}

TEST_F(NewGameManagerTest, LaterStartKeepsWhatIsStored) {
    struct Case {
        const char* key;
        std::optional<int> stored; // none: absent before the start
        int after;
    };
    const Case cases[] = {
        {"xpPoints", 850, 850},
        {"3", 0, 0}, // a job opened with 0 keeps its 0: presence alone opens it
        {"41", 7, 7},
        {"crTruck", 3, 3},
        {"17", std::nullopt, 1}, // keys still missing are seeded around the stored ones
        {"67", std::nullopt, 1},
        {"19", 1, 1}, // a job unlocked by play stays unlocked
    };
    for (const Case& c : cases)
        if (c.stored) store().setInt(c.key, *c.stored);

    boot(gameData());
    rt_->loadNow(kCatalogueScene);
    rt_->loadNow(kCatalogueScene); // and again on the next scene load
    for (const Case& c : cases)
        EXPECT_EQ(store().getInt(c.key), c.after) << c.key;
}
