// Coach jobs played by the autopilot from the menu on, as a player reaches them: the coach chosen
// in the showroom, passengers boarding at the coach stop, the drive, the drop-off and the result.
// What two jobs leave in the store is worked out from the job catalogue, the scenes' catalogue of
// vehicles and the result rules, not from what the autopilot prints.
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::json readData(const std::string& file) {
    std::ifstream in(std::string(HAULAGE_SOURCE_DIR) + "/data/" + file);
    return nlohmann::json::parse(in);
}

nlohmann::json controllerFields(const nlohmann::json& scene) {
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "GameManager")
            for (const auto& c : o["components"])
                if (c["type"] == "PlayManager") return c["fields"];
    throw std::runtime_error("no PlayManager on GameManager");
}

int levelOf(int xp) {
    const int firstOfLevel[] = {100,  300,  700,  1200, 1800,  2500,  3300, 4200,
                                5200, 6300, 7500, 8800, 10200, 11700, 13300};
    int level = 0;
    for (int bound : firstOfLevel)
        if (xp >= bound) ++level;
    return level;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(AutopilotCoach, TwoCoachJobsPayWhatTheCataloguesAndTheRulesSay) {
    // The coach is the showroom's first coach, and the drive knows it as the same entry.
    const nlohmann::json showroom = controllerFields(readData("scenes/Home.json"));
    const nlohmann::json drive = controllerFields(readData("scenes/PlayOne.json"));
    ASSERT_FALSE(showroom["coachTrucks"].empty());
    const int coach = showroom["coachTrucks"][0];
    ASSERT_NE(std::find(drive["coachTrucks"].begin(), drive["coachTrucks"].end(), coach),
              drive["coachTrucks"].end());
    ASSERT_EQ(showroom["TruckPrice"][coach].get<int>(), 0) << "the coach is the player's from the start";

    // Millbrook's first job, the lowest open one, both times.
    const nlohmann::json catalogue = readData("prefabs/JobCatalogue.json");
    const auto& jobs = catalogue["components"][0]["fields"]["_gmMissionsLevels"][0]["_missions"];
    const double cash = jobs[0]["_cashPoints"], experience = jobs[0]["_expPoints"], seconds = jobs[0]["_timers"];
    // The passengers' ride starts at the coach's capacity and nothing knocks it on the way, so the
    // goods figure pays C × capacity / 100 − C; the autopilot never speeds and no tickets are issued.
    const double capacity = 150 + 20 * coach;
    const double fixedPay = 200 + cash + (cash * capacity / 100 - cash);
    const double reduction = drive.value("xp", 1.0);
    const int xpPerJob = static_cast<int>(std::trunc(experience - reduction * experience));

    storetest::TempDir data;
    ProgramRun r = runHaulage({"--headless", "--autopilot", "--mode", "coach", "--jobs", "2", "--start-city", "0",
                               "--seed", "3", "--data-dir", data.path().string()});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count(r.output, "5 passengers boarded"), 2u) << r.output;
    EXPECT_EQ(count(r.output, "the passengers get off"), 2u) << r.output;

    auto store = SettingsStore::open(data.path());
    EXPECT_EQ(store->getInt("CoachMode"), 1);
    EXPECT_EQ(store->getInt("ThisTruck"), coach);
    const double timeBonuses = store->getInt("MyMoney") - 200 - 2 * fixedPay;
    EXPECT_GE(timeBonuses, 2) << r.output;
    EXPECT_LE(timeBonuses, 2 * seconds) << r.output;
    EXPECT_EQ(store->getInt("xpPoints"), 2 * xpPerJob);
    EXPECT_EQ(store->getInt("curLvl"), levelOf(2 * xpPerJob));
}

TEST(AutopilotCoach, RefusesAModeItDoesNotKnow) {
    storetest::TempDir data;
    ProgramRun r = runHaulage({"--headless", "--autopilot", "--mode", "bus", "--data-dir", data.path().string()});
    EXPECT_NE(r.status, 0) << r.output;
}
