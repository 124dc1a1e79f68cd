// The city map: the stored choice in the menus and the drive, the point buttons, and the city it
// hands to the central controller before that places the truck.
#include "jobs/MapSelection.h"
#include "JobsFixture.h"
#include "core/PlayManager.h"
#include "jobs/NewGameManager.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <optional>

namespace {

// Stands where the central controller's start reads the city: it runs in the default order and
// comes first in the scene file. The fixtures' controller is disabled, so of it only CitySelected
// runs and what it stores is the map's doing.
class SpawnProbe : public Component {
public:
    static inline std::optional<int> seen;

protected:
    void onStart() override {
        seen.reset();
        if (Settings::store().hasKey("SpawnPoint")) seen = Settings::store().getInt("SpawnPoint");
    }
};
REGISTER_COMPONENT(SpawnProbe);

enum Scene { Garage = 0, PlayOne = 1, Home = 2 };

class MapSelectionTest : public JobsTest {
public:
    void SetUp() override {
        JobsTest::SetUp();
        SpawnProbe::seen.reset();
        boot();
    }
    MapSelection& map() { return *obj("Map").get<MapSelection>(); }
    std::string look(int point) {
        return obj("Map/P" + std::to_string(point)).get<ImageView>()->picture.name;
    }
    std::vector<std::string> looks() { return {look(0), look(1), look(2), look(3)}; }
    std::optional<int> stored(const char* key) {
        if (!store().hasKey(key)) return std::nullopt;
        return store().getInt(key);
    }
};

} // namespace

TEST_F(MapSelectionTest, StartAppliesTheStoredChoice) {
    using Looks = std::vector<std::string>;
    struct Case {
        Scene scene;
        std::optional<int> storedPoint;
        int field;                    // MapSelected after the start
        Looks looks;                  // the four points' pictures
        std::optional<int> spawn;     // "SpawnPoint" written through CitySelected, none: not called
        std::optional<int> keptPoint; // "MapSelected" after the start
    };
    const Looks unsel(4, "unsel");
    const Case cases[] = {
        // Menus seed the default and light the chosen point; the rest keep the designer's look.
        {Garage, std::nullopt, 2, {"blank", "blank", "sel", "blank"}, 0, 2},
        {Home, std::nullopt, 2, {"blank", "blank", "sel", "blank"}, 0, 2},
        {Garage, 0, 0, {"sel", "blank", "blank", "blank"}, 1, 0},
        {Garage, 1, 1, {"blank", "sel", "blank", "blank"}, 3, 1},
        {Garage, 3, 3, {"blank", "blank", "blank", "sel"}, 2, 3},
        // A value that names no point lights nothing and chooses no city.
        {Garage, 7, 7, {"blank", "blank", "blank", "blank"}, std::nullopt, 7},
        {Garage, -1, -1, {"blank", "blank", "blank", "blank"}, std::nullopt, -1},
        // The drive shows every point plain and never seeds the key: an absent choice reads 0.
        {PlayOne, 0, 0, unsel, 1, 0},
        {PlayOne, 1, 1, unsel, 3, 1},
        {PlayOne, 2, 2, unsel, 0, 2},
        {PlayOne, 3, 3, unsel, 2, 3},
        {PlayOne, 7, 7, unsel, std::nullopt, 7},
        {PlayOne, std::nullopt, 0, unsel, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", stored " +
                     (c.storedPoint ? std::to_string(*c.storedPoint) : "none"));
        store().deleteAll();
        if (c.storedPoint) store().setInt("MapSelected", *c.storedPoint);
        rt_->loadNow(c.scene);
        frames(1);
        EXPECT_EQ(map().MapSelected, c.field);
        EXPECT_EQ(looks(), c.looks);
        EXPECT_EQ(stored("SpawnPoint"), c.spawn);
        EXPECT_EQ(stored("MapSelected"), c.keptPoint);
        if (c.scene == PlayOne && c.spawn) {
            // The controller's spawn point is the chosen city's, before anything reads it.
            EXPECT_EQ(PlayManager::instance->SpawnPoint.get(),
                      obj("Spawns/S" + std::to_string(*c.spawn)).self().get());
            EXPECT_EQ(SpawnProbe::seen, c.spawn);
        }
    }
}

TEST_F(MapSelectionTest, TheDriveStartsInTheChosenCityOverAStaleOne) {
    // A city left over from an earlier drive must not win over the map's choice.
    store().setInt("SpawnPoint", 3);
    store().setInt("MapSelected", 2);
    rt_->loadNow(PlayOne);
    frames(1);
    EXPECT_EQ(SpawnProbe::seen, 0);
    EXPECT_EQ(PlayManager::instance->SpawnPoint.get(), obj("Spawns/S0").self().get());
}

TEST_F(MapSelectionTest, SelectPointRemembersThePointWithoutChangingTheCity) {
    struct Case {
        Scene scene;
        int num;
        std::vector<std::string> looks;
        bool logged;      // "任务开始"
        bool lastEnabled; // point 3 starts disabled in the fixture
    };
    const Case cases[] = {
        {Garage, 1, {"unsel", "sel", "unsel", "unsel"}, false, false},
        {Garage, 3, {"unsel", "unsel", "unsel", "sel"}, false, false},
        {PlayOne, 3, {"unsel", "unsel", "unsel", "sel"}, true, true},
        {PlayOne, 0, {"sel", "unsel", "unsel", "unsel"}, true, false},
        {PlayOne, 9, {"unsel", "unsel", "unsel", "unsel"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", point " + std::to_string(c.num));
        store().deleteAll();
        store().setInt("MapSelected", 2);
        rt_->loadNow(c.scene);
        frames(1);
        std::optional<int> spawnBefore = stored("SpawnPoint");
        Log::clear();
        EXPECT_EQ(rt_->callOperation(obj("Map"), "SelectPoint", Value(int64_t{c.num})), 1);
        EXPECT_EQ(store().getInt("MapSelected"), c.num);
        EXPECT_EQ(looks(), c.looks);
        EXPECT_EQ(Log::contains("任务开始"), c.logged);
        EXPECT_EQ(obj("Map/P3").get<ImageView>()->enabled(), c.lastEnabled);
        EXPECT_EQ(stored("SpawnPoint"), spawnBefore);
        EXPECT_EQ(map().MapSelected, 2);
    }
}

TEST_F(MapSelectionTest, CitySelectedStoresOnlyCities) {
    rt_->loadNow(PlayOne);
    frames(1);
    PlayManager& controller = *PlayManager::instance;
    struct Case {
        int num;
        std::optional<int> stored;
        const char* spawn; // the controller's SpawnPoint afterwards
    };
    store().setInt("SpawnPoint", 1);
    controller.SpawnPoint = obj("Spawns/S1").self();
    for (Case c : {Case{3, 3, "Spawns/S3"}, Case{4, 3, "Spawns/S3"}, Case{-1, 3, "Spawns/S3"},
                   Case{0, 0, "Spawns/S0"}}) {
        controller.CitySelected(c.num);
        EXPECT_EQ(stored("SpawnPoint"), c.stored) << c.num;
        EXPECT_EQ(controller.SpawnPoint.get(), obj(c.spawn).self().get()) << c.num;
    }
    // In a menu without spawn points the choice is still kept for the drive.
    rt_->loadNow(Garage);
    frames(1);
    PlayManager::instance->CitySelected(2);
    EXPECT_EQ(stored("SpawnPoint"), 2);
}

// The shipped page: each point's button chooses its own point, and its name is the city it starts.
TEST_F(MapSelectionTest, ShippedPagePointsNameTheirCities) {
    boot(gameData());
    rt_->loadNow(fixtures() / "real" / "catalogue.json");
    std::vector<std::string> cityNames;
    for (const GameLevels& city : rt_->find<NewGameManager>()->_gmMissionsLevels)
        cityNames.push_back(city._missions.at(0).CityName);
    ASSERT_EQ(cityNames.size(), 4u);

    rt_->loadNow(fixtures() / "real" / "garage.json");
    frames(1);
    MapSelection& page = *obj("CityMapPage").get<MapSelection>();
    ASSERT_EQ(page.MapPoint.size(), 4u);
    EXPECT_EQ(store().getInt("MapSelected"), 2);
    for (int point = 0; point < 4; ++point) {
        SCOPED_TRACE("point " + std::to_string(point));
        SceneObject& p = obj("CityMapPage/Map/Point" + std::to_string(point));
        EXPECT_EQ(page.MapPoint[static_cast<size_t>(point)].get(), p.get<ImageView>());
        EXPECT_EQ(p.find("Name")->get<Label>()->text,
                  cityNames[static_cast<size_t>(MapSelection::cityOfPoint(point))]);
        ASSERT_TRUE(p.get<ButtonView>()->click());
        EXPECT_EQ(store().getInt("MapSelected"), point);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(page.MapPoint[static_cast<size_t>(other)]->picture,
                      other == point ? page.Selected : page.UnSelected);
    }
}
