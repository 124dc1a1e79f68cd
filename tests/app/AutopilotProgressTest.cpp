// What the autopilot's jobs leave in the player's progress, worked out from the job catalogue and
// the result rules rather than from anything the autopilot prints: two jobs on a fresh store, then
// a second run on the same data directory that goes on from there.
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/ProgramRun.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

nlohmann::json readData(const std::string& file) {
    std::ifstream in(std::string(HAULAGE_SOURCE_DIR) + "/data/" + file);
    return nlohmann::json::parse(in);
}

// The first job of Millbrook, which the autopilot takes every time (the lowest open one), and the
// unlock number of the job after it.
struct Job {
    double cash = 0, experience = 0, seconds = 0;
    int nextKey = 0;
};

Job millbrooksFirstJob() {
    const nlohmann::json catalogue = readData("prefabs/JobCatalogue.json");
    const auto& jobs = catalogue["components"][0]["fields"]["_gmMissionsLevels"][0]["_missions"];
    return {jobs[0]["_cashPoints"], jobs[0]["_expPoints"], jobs[0]["_timers"], jobs[1]["_keyIndex"]};
}

// The designer's experience reduction of the driving scene's controller.
double reduction() {
    const nlohmann::json scene = readData("scenes/PlayOne.json");
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "GameManager")
            for (const auto& c : o["components"])
                if (c["type"] == "PlayManager") return c["fields"].value("xp", 1.0);
    return 1.0;
}

int levelOf(int xp) {
    const int firstOfLevel[] = {100,  300,  700,  1200, 1800,  2500,  3300, 4200,
                                5200, 6300, 7500, 8800, 10200, 11700, 13300};
    int level = 0;
    for (int bound : firstOfLevel)
        if (xp >= bound) ++level;
    return xp >= 15000 ? -1 : level; // -1: beyond the table, the level stays
}

// The unlock numbers of the whole catalogue that are stored.
std::set<int> openJobs(const SettingsStore& store) {
    std::set<int> open;
    const nlohmann::json catalogue = readData("prefabs/JobCatalogue.json");
    for (const auto& city : catalogue["components"][0]["fields"]["_gmMissionsLevels"])
        for (const auto& job : city["_missions"])
            if (store.hasKey(std::to_string(job["_keyIndex"].get<int>())))
                open.insert(job["_keyIndex"].get<int>());
    return open;
}

ProgramRun play(const storetest::TempDir& data, int jobs) {
    return runHaulage({"--headless", "--autopilot", "--jobs", std::to_string(jobs), "--start-city", "0",
                       "--data-dir", data.path().string()});
}

} // namespace

TEST(AutopilotProgress, JobsPayWhatTheCatalogueAndTheRulesSayAndASecondRunGoesOn) {
    const Job job = millbrooksFirstJob();
    // Truck 0 carries 150 points of goods; the autopilot touches nothing, so they arrive whole and
    // the goods figure pays C × 150 / 100 − C. It never speeds, and the scene issues no tickets.
    const double fixedPay = 200 + job.cash + (job.cash * 1.5 - job.cash);
    const int xpPerJob = static_cast<int>(std::trunc(job.experience - reduction() * job.experience));

    storetest::TempDir data;
    ProgramRun first = play(data, 2);
    ASSERT_EQ(first.status, 0) << first.output;
    int wallet = 0, xp = 0;
    {
        auto store = SettingsStore::open(data.path());
        wallet = store->getInt("MyMoney");
        xp = store->getInt("xpPoints");
        // The time bonus is the whole seconds each job took, at least one and at most its allowance.
        const double timeBonuses = wallet - 200 - 2 * fixedPay;
        EXPECT_GE(timeBonuses, 2) << first.output;
        EXPECT_LE(timeBonuses, 2 * job.seconds) << first.output;
        EXPECT_EQ(xp, 2 * xpPerJob);
        EXPECT_EQ(store->getInt("curLvl"), levelOf(xp));
        // The eight open from the start, and the job after the one done (already among them here).
        std::set<int> expected{3, 5, 17, 23, 41, 43, 61, 67, job.nextKey};
        EXPECT_EQ(openJobs(*store), expected);
    }

    ProgramRun second = play(data, 1);
    ASSERT_EQ(second.status, 0) << second.output;
    auto store = SettingsStore::open(data.path());
    const double timeBonus = store->getInt("MyMoney") - wallet - fixedPay;
    EXPECT_GE(timeBonus, 1) << second.output;
    EXPECT_LE(timeBonus, job.seconds) << second.output;
    EXPECT_EQ(store->getInt("xpPoints"), xp + xpPerJob);
    EXPECT_EQ(store->getInt("curLvl"), levelOf(xp + xpPerJob));
}
