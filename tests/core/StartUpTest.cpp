// The central controller's start-up and per-frame work in the real scenes: the keys a first start
// leaves, the layout each scene opens with, stored values that would index past the scene's lists,
// and the indicators polled every frame.
#include "CoreFixture.h"

#include "platform/camera/ChaseCamera.h"
#include "platform/camera/VehicleSwitcher.h"
#include "platform/minimap/Minimap.h"
#include "platform/vehicle/VehicleController.h"

#include <glm/geometric.hpp>

using namespace coretest;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

struct FirstStartCase {
    Scene scene;
    std::map<std::string, std::string> keys; // everything in the store after the first second
};

std::map<std::string, std::string> withStartKeys(std::map<std::string, std::string> extra,
                                                 const std::string& spawnPoint = "0") {
    std::map<std::string, std::string> keys{
        {"ThisScene", "0"}, {"SpawnPoint", spawnPoint}, {"ThisTruck", "0"}, {"Tutorial", "1"}};
    keys.insert(extra.begin(), extra.end());
    return keys;
}

class FirstStart : public CoreFixture, public ::testing::WithParamInterface<FirstStartCase> {};

} // namespace

// An empty store: the controller seeds its four keys and the profile display reads the wallet
// (which seeds it); the only other keys are those the scene's other components seed (the
// showroom's price list, the job manager, the drive's camera manager; the menu's
// city map seeds its key only once its page opens). The driving scene started first takes the city
// of map point 0, which is city 1.
TEST_P(FirstStart, WritesExactlyTheSeededKeys) {
    load(GetParam().scene);
    frames(60);
    EXPECT_EQ(storedKeys(), GetParam().keys);
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_FALSE(pm().PauseGame);
    EXPECT_EQ(pm().TutorialOn, 1);
    EXPECT_THAT(faultLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, FirstStart,
                         ::testing::Values(FirstStartCase{Garage, withStartKeys({{"MyMoney", "200"}})},
                                           FirstStartCase{Home, withStartKeys({{"MyMoney", "200"},
                                                                               {"Truck0", "0"},
                                                                               {"Truck1", "15000"},
                                                                               {"Truck2", "40000"},
                                                                               {"Truck3", "90000"},
                                                                               {"Truck4", "0"}})},
                                           FirstStartCase{PlayOne, withStartKeys({{"MyMoney", "200"},
                                                                                  {"crTruck", "0"},
                                                                                  {"xpPoints", "0"},
                                                                                  {"3", "1"},
                                                                                  {"5", "1"},
                                                                                  {"17", "1"},
                                                                                  {"23", "1"},
                                                                                  {"41", "1"},
                                                                                  {"43", "1"},
                                                                                  {"61", "1"},
                                                                                  {"67", "1"},
                                                                                  {"Preview", "0"}},
                                                                                 "1")}),
                         [](const auto& info) { return std::string(sceneName(info.param.scene)); });

namespace {

struct OpeningCase {
    Scene scene;
    int storedScene; // "ThisScene" before the start; -1 for none
    std::vector<std::string> on;
};

class Opening : public CoreFixture, public ::testing::WithParamInterface<OpeningCase> {};

} // namespace

// The second layout call, chosen by the running scene, decides what shows, whatever the stored
// scene chose first.
TEST_P(Opening, ShowsTheScenesLayout) {
    if (GetParam().storedScene >= 0) store().setInt("ThisScene", GetParam().storedScene);
    store().setInt("Preview", 0); // no start show: it hides every panel while it flies over the town
    load(GetParam().scene);
    EXPECT_THAT(panelsOn(), ElementsAreArray(GetParam().on));
    EXPECT_EQ(pm().ActiveScene, GetParam().storedScene < 0 ? 0 : GetParam().storedScene);
    EXPECT_FALSE(panel("ExitPanel").activeSelf());
    EXPECT_THAT(faultLines(), IsEmpty());
}

const std::vector<std::string> kMenuPanels{"HomeGarage", "GarageMiddlePanel", "ProfileTopPanel",
                                           "ProfileBottomPanel", "SettingBack"};
const std::vector<std::string> kDrivingPanels{"PlayPanel",  "TimerPanel", "MiniMap",
                                              "MiniButton", "MinMapObj",  "SettingBack"};
const std::vector<std::string> kShowroomPanels{"ProfileTopPanel", "SettingBack", "TruckPanel"};

INSTANTIATE_TEST_SUITE_P(
    Scenes, Opening,
    ::testing::Values(OpeningCase{Garage, -1, kMenuPanels}, OpeningCase{Garage, 1, kMenuPanels},
                      OpeningCase{Garage, 2, kMenuPanels}, OpeningCase{PlayOne, 1, kDrivingPanels},
                      OpeningCase{PlayOne, 2, kDrivingPanels}, OpeningCase{Home, 2, kShowroomPanels},
                      OpeningCase{Home, 0, kShowroomPanels}, OpeningCase{Home, 1, kShowroomPanels}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) {
        const OpeningCase& c = info.param;
        return caseName(
            std::string(sceneName(c.scene)) + " after " +
            (c.storedScene < 0 ? std::string("a fresh install") : "scene " + std::to_string(c.storedScene)));
    });

// Both layout calls run before the stored tutorial flag is read, so the driving scene hides its
// tutorial even when the store says the tutorial is off.
TEST_F(CoreFixture, DrivingStartHidesTheTutorialBeforeReadingTheFlag) {
    store().setInt("Tutorial", 0);
    load(PlayOne);
    EXPECT_EQ(pm().TutorialOn, 0);
    for (const char* field :
         {"TutorialPanel", "StartTut", "AcceleratorTut", "TrailerTut", "MapTut", "NewTut"})
        EXPECT_FALSE(panel(field).activeSelf()) << field;
}

TEST_F(CoreFixture, ShowroomShowsTheStoredNameWithoutFallback) {
    for (std::string name : {"", "Mei Lin"}) {
        if (!name.empty()) store().setString("name", name);
        load(Home);
        EXPECT_EQ(pm().PlayerName, name);
        EXPECT_EQ(pm().PlayerNameText->text, name);
    }
}

// ---------------------------------------------------------------------------------------------
// Stored indices outside the scene's lists: the game goes on at the first entry, says so, and
// leaves the stored value as the player's store had it.

namespace {

struct StoredIndexCase {
    const char* name;
    int spawnPoint;
    int truck;
    bool mended; // a log line tells of the stand-in
};

class StoredIndex : public CoreFixture, public ::testing::WithParamInterface<StoredIndexCase> {};

} // namespace

TEST_P(StoredIndex, DrivingStartPlacesTheTruckSafely) {
    const auto& c = GetParam();
    store().setInt("SpawnPoint", c.spawnPoint);
    store().setInt("ThisTruck", c.truck);
    store().setInt("MapSelected", 7); // names no map point, so the map leaves the city alone
    load(PlayOne);

    int expectedPoint = c.spawnPoint >= 0 && c.spawnPoint < 4 ? c.spawnPoint : 0;
    ASSERT_TRUE(pm().SpawnPoint);
    EXPECT_EQ(pm().SpawnPoint, pm().SpawnPoints[static_cast<size_t>(expectedPoint)]);
    if (pm().playerIns) {
        glm::vec3 at = pm().playerIns->position(), want = pm().SpawnPoints[expectedPoint]->position();
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(want.x, want.z)), 0.5f);
    }
    EXPECT_EQ(store().getInt("SpawnPoint"), c.spawnPoint);
    EXPECT_EQ(store().getInt("ThisTruck"), c.truck);
    EXPECT_EQ(Log::count("PlayManager: stored SpawnPoint " + std::to_string(c.spawnPoint) +
                         " is outside the 4 spawn points; using spawn point 0") > 0,
              c.mended);

    // A respawn meets the same values and copes the same way.
    Log::clear();
    pm().SpawnOnStart();
    EXPECT_EQ(pm().SpawnPoint, pm().SpawnPoints[static_cast<size_t>(expectedPoint)]);
    EXPECT_THAT(faultLines(), IsEmpty());
    frames(90); // the one-second release after a respawn
    EXPECT_THAT(faultLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Values, StoredIndex,
                         ::testing::Values(StoredIndexCase{"InRange", 3, 2, false},
                                           StoredIndexCase{"SpawnPointTooHigh", 7, 0, true},
                                           StoredIndexCase{"SpawnPointNegative", -1, 0, true},
                                           StoredIndexCase{"TruckTooHigh", 2, 9, false},
                                           StoredIndexCase{"BothOut", 4, -3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreFixture, RespawnWithATruckOutsideTheListKeepsTheTruckInTheScene) {
    load(PlayOne);
    Ref<SceneObject> before = pm().playerIns;
    ASSERT_TRUE(before);
    pm().CurrentTruck = 9;
    pm().SpawnOnStart();
    EXPECT_EQ(pm().playerIns, before);
    EXPECT_TRUE(Log::contains(
        "PlayManager: stored ThisTruck 9 is outside the 5 trucks; the truck in the scene stays"));
}

// A stored index is used as it is in the menus too, where there are trucks but no spawn points.
TEST_F(CoreFixture, MenuStartWithStoredIndicesOutsideTheListsRuns) {
    store().setInt("SpawnPoint", 12);
    store().setInt("ThisTruck", 12);
    store().setInt("MapSelected", 7);
    load(Garage);
    frames(30);
    EXPECT_FALSE(pm().SpawnPoint);
    EXPECT_THAT(panelsOn(), ElementsAreArray(kMenuPanels));
    EXPECT_EQ(store().getInt("SpawnPoint"), 12);
}

// ---------------------------------------------------------------------------------------------
// Every frame.

TEST_F(CoreFixture, EngineIndicatorFollowsTheTruckAndThePausePanel) {
    load(PlayOne);
    frames(2);
    auto& controller = *pm().playerIns->get<VehicleController>();
    ImageView& light = *pm().EngineStart_UI->get<ImageView>();

    controller.engineRunning = true;
    frames(1);
    EXPECT_TRUE(pm().EngineStartOn);
    EXPECT_TRUE(pm().EngineStart_UI->activeSelf());
    EXPECT_TRUE(light.enabled());
    EXPECT_TRUE(pm().AccelActive); // the engine tutorial step is handled once

    pm().PausePanel->setActive(true);
    frames(1);
    EXPECT_FALSE(light.enabled());

    pm().PausePanel->setActive(false);
    controller.engineRunning = false;
    frames(1);
    EXPECT_FALSE(pm().EngineStartOn);
    EXPECT_FALSE(light.enabled());
}

// The wheel steers exactly while steering-wheel mode is wanted and the pause panel is down.
TEST_F(CoreFixture, SteeringWheelFlagFollowsSteeringGetAndPause) {
    load(PlayOne);
    auto& controller = *pm().playerIns->get<VehicleController>();
    struct Step {
        bool steeringGet, paused, wheel;
    };
    for (Step s : {Step{true, false, true}, Step{true, true, false}, Step{false, false, false},
                   Step{false, true, false}, Step{true, false, true}}) {
        pm().SteeringGet = s.steeringGet;
        pm().PausePanel->setActive(s.paused);
        frames(1);
        EXPECT_EQ(controller.steeringWheel, s.wheel) << s.steeringGet << s.paused;
    }
}

TEST_F(CoreFixture, SpeedIsPolledOnlyInTheDrivingScene) {
    load(PlayOne);
    pm().playerIns->get<VehicleController>()->speed = 0.0f;
    frames(1);
    EXPECT_FLOAT_EQ(pm().speed, pm().playerIns->get<VehicleController>()->speed);

    load(Home);
    pm().speed = 42.0f;
    frames(1);
    EXPECT_FLOAT_EQ(pm().speed, 42.0f);
}

// ---------------------------------------------------------------------------------------------
// Reset.

TEST_F(CoreFixture, ResetDeletesEveryKeyAndKeepsTheSceneAsItIs) {
    load(Home);
    store().setInt("MyMoney", 5000);
    store().setString("OFFER_START", "yesterday");
    pm().GetGold();
    pm().ResetSaveData();
    EXPECT_THAT(storedKeys(), IsEmpty());
    EXPECT_TRUE(Log::contains("Data Reset Done"));
    EXPECT_EQ(pm().Gold, 5000);
    EXPECT_EQ(pm().CurrentTruck, 0);
}

// ---------------------------------------------------------------------------------------------
// The truck in use.

// After a change of truck the minimap, the chase camera and the vehicle switcher all follow the
// truck that is now active.
TEST_F(CoreFixture, PlayerUpdateRelinksTheDrivingSceneToTheActiveTruck) {
    load(PlayOne);
    pm().CurrentTruck = 2;
    pm().CurrentSelectTruck();
    pm().PlayerUpdate();
    Ref<SceneObject> truck = pm().playerTruck[2];
    EXPECT_EQ(pm().playerIns, truck);
    EXPECT_EQ(findComponents<Minimap>(true).front()->target, truck);
    EXPECT_EQ(findComponents<ChaseCamera>(true).front()->target, truck);
    auto* switcher = findComponents<VehicleSwitcher>(true).front();
    ASSERT_FALSE(switcher->vehicles.empty());
    EXPECT_EQ(switcher->vehicles.front().get(), truck->get<VehicleController>());
}

// A respawn in the driving scene hands the truck back to the player on the driving layout.
TEST_F(CoreFixture, RespawnReturnsToDriving) {
    load(PlayOne);
    pm().PanelSettings(4);
    pm().SpawnOnStart();
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_THAT(panelsOn(), ElementsAreArray(kDrivingPanels));
    glm::vec3 at = pm().playerIns->position(), want = pm().SpawnPoint->position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(want.x, want.z)), 0.01f);
    runFor(1.2);
    EXPECT_THAT(faultLines(), IsEmpty());
}
