/*
 * Looks up catalogue jobs by city and position with both indices checked, and on creation gives
 * missing save keys their starting values. The lookup changes nothing, so callers can use it
 * freely and need only test for null.
 */
#include "jobs/NewGameManager.h"

#include "core/StoredKeys.h"

REGISTER_COMPONENT(NewGameManager);

void NewGameManager::describe(ComponentType<NewGameManager>& t) {
    t.staticField("instance", &NewGameManager::instance)
        .field("_gmMissionsLevels", &NewGameManager::_gmMissionsLevels)
        .field("_dropPoint", &NewGameManager::_dropPoint)
        .field("_currMissionIndex", &NewGameManager::_currMissionIndex)
        .field("_trafficTickets", &NewGameManager::_trafficTickets)
        .field("_goodsDamage", &NewGameManager::_goodsDamage)
        .field("_xpPoints", &NewGameManager::_xpPoints)
        .field("_currentCityNo", &NewGameManager::_currentCityNo)
        .field("_trailersTriggersandColliders", &NewGameManager::_trailersTriggersandColliders);
}

const Missions* NewGameManager::job(int city, int index) const {
    // Negative numbers are turned away before the casts to size_t, which would make them huge.
    if (city < 0 || index < 0 || static_cast<size_t>(city) >= _gmMissionsLevels.size()) return nullptr;
    const auto& jobs = _gmMissionsLevels[static_cast<size_t>(city)]._missions;
    if (static_cast<size_t>(index) >= jobs.size()) return nullptr;
    // Points into the catalogue's own list, so the pointer holds only while that list is
    // unchanged.
    return &jobs[static_cast<size_t>(index)];
}

// Creation runs before any start, so the job list finds these keys when it first looks.
void NewGameManager::onCreate() {
    instance = self<NewGameManager>();
    SettingsStore& store = Settings::store();
    auto seed = [&store](const std::string& key, int value) {
        // Existing keys are left alone, so a restart keeps the chosen truck, the experience and
        // the unlocked jobs.
        if (!store.hasKey(key)) store.setInt(key, value);
    };
    seed(stored::CrTruck, stored::CrTruck.seed);
    seed(stored::XpPoints, stored::XpPoints.seed);
    for (int key : openFromStart)
        seed(stored::jobUnlock(key), stored::kJobUnlockValue);
}
