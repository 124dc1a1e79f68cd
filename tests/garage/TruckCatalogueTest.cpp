// The truck catalogue: browsing, the price panel, buying, stored prices, a stored selection that the
// scene's catalogue does not have, and the truck panel of the driving scene.
#include "menus/UIAnimation.h"
#include "platform/camera/VehicleSwitcher.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/CaseName.h"

using namespace garagetest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

constexpr const char* kBuy = "UI/TruckPanel/Buy";
constexpr const char* kPriceTag = "UI/TruckPanel/PriceTag";
constexpr const char* kPrompt = "UI/NoCoinPrompt";

} // namespace

class BrowsingWrapsAroundTheCatalogue : public GarageFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(BrowsingWrapsAroundTheCatalogue, BothWays) {
    const size_t size = GetParam();
    load(Home);
    keepTrucks(size);
    const int last = static_cast<int>(size) - 1;

    struct Step {
        const char* button;
        int want;
    };
    // From truck 0 back past the start, then forwards past the end.
    std::vector<Step> steps{{"Prev", last}};
    for (int i = last - 1; i >= 0; --i)
        steps.push_back({"Prev", i});
    for (int i = 1; i <= last; ++i)
        steps.push_back({"Next", i});
    steps.push_back({"Next", 0});

    for (const Step& s : steps) {
        ASSERT_TRUE(click(std::string("UI/TruckPanel/") + s.button));
        EXPECT_EQ(pm().CurrentTruck, s.want) << s.button;
        EXPECT_THAT(activeTrucks(), ElementsAre(s.want)) << s.button;
        EXPECT_EQ(store().getInt("ThisTruck"), s.want) << s.button;
        EXPECT_TRUE(pm().playerIns == pm().playerTruck[static_cast<size_t>(s.want)]) << s.button;
    }
}
INSTANTIATE_TEST_SUITE_P(Catalogue, BrowsingWrapsAroundTheCatalogue, ::testing::Values(1u, 4u, 5u),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return "of" + std::to_string(info.param) + "trucks";
                         });

// A truck that is not owned is still the stored selection; the panel offers it for sale.
TEST_F(GarageFixture, PanelShowsTheSelectedTrucksNameAndPrice) {
    load(Home);
    ASSERT_TRUE(click("UI/TruckPanel/Next"));
    frames(1);

    EXPECT_EQ(store().getInt("ThisTruck"), 1);
    EXPECT_EQ(label("UI/TruckPanel/Name"), "Ridgeback");
    EXPECT_EQ(label("UI/TruckPanel/Price"), "$ 1500");
    EXPECT_TRUE(active(kBuy));
    EXPECT_TRUE(active(kPriceTag));
    EXPECT_FALSE(driveUsable());

    ASSERT_TRUE(click("UI/TruckPanel/Prev"));
    frames(1);
    EXPECT_EQ(label("UI/TruckPanel/Name"), "Hauler");
    EXPECT_EQ(label("UI/TruckPanel/Price"), "$ 0");
    EXPECT_FALSE(active(kBuy));
    EXPECT_FALSE(active(kPriceTag));
    EXPECT_TRUE(driveUsable());
}

namespace {
struct BuyCase {
    const char* name;
    int money;
    int truck;
    int wantMoney;
    int wantPrice; // the truck's stored "TruckN" afterwards
    bool wantPrompt;
};
const BuyCase buyCases[] = {
    {"exactly the price", 1500, 1, 0, 0, false},
    {"more than the price", 9000, 2, 5000, 0, false},
    {"one short", 1499, 1, 1499, 1500, true},
    {"nothing at all", 0, 4, 0, 20000, true},
    {"an owned truck costs nothing", 300, 0, 300, 0, false},
};
} // namespace

class BuyingATruck : public GarageFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyingATruck, PaysOrPrompts) {
    const BuyCase& c = GetParam();
    store().setInt("MyMoney", c.money);
    store().setInt("ThisTruck", c.truck);
    load(Home);
    frames(1);

    if (c.truck == 0)
        pm().BuyTruck(); // an owned truck has no buy control to press
    else
        ASSERT_TRUE(click(kBuy));

    EXPECT_EQ(pm().Gold, c.wantMoney);
    EXPECT_EQ(store().getInt("MyMoney"), c.wantMoney);
    EXPECT_EQ(store().getInt("Truck" + std::to_string(c.truck)), c.wantPrice);
    EXPECT_EQ(active(kPrompt), c.wantPrompt);
    EXPECT_EQ(store().getInt("ThisTruck"), c.truck);

    // The next frame's refresh shows the outcome on the panel.
    frames(1);
    const bool owned = c.wantPrice == 0;
    EXPECT_EQ(active(kBuy), !owned);
    EXPECT_EQ(active(kPriceTag), !owned);
    EXPECT_EQ(driveUsable(), owned);
    EXPECT_EQ(label("UI/Gold"), NumberText::of(c.wantMoney));
    EXPECT_EQ(label("UI/TruckPanel/Price"), "$ " + NumberText::of(c.wantPrice));
    // Only the truck bought changes hands.
    for (size_t i = 0; i < kScenePrices.size(); ++i) {
        if (static_cast<int>(i) == c.truck) continue;
        EXPECT_EQ(store().getInt("Truck" + std::to_string(i)), kScenePrices[i]) << "Truck" << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Buying, BuyingATruck, ::testing::ValuesIn(buyCases), ByCaseName());

// The prompt's button leaves for the store page.
TEST_F(GarageFixture, NotEnoughGoldPromptLeadsToTheStore) {
    store().setInt("MyMoney", 10);
    store().setInt("ThisTruck", 3);
    load(Home);
    ASSERT_TRUE(click(kBuy));
    ASSERT_TRUE(active(kPrompt));

    ASSERT_TRUE(click("UI/NoCoinPrompt/ToStore"));

    EXPECT_FALSE(active(kPrompt));
    EXPECT_EQ(UIAnimation::instance->screenNum, 1);
    EXPECT_TRUE(obj("UI/Pages/StorePage").activeInHierarchy());
    EXPECT_EQ(store().getInt("MyMoney"), 10);
    EXPECT_EQ(store().getInt("Truck3"), 9000);
}

// Stored prices are the truth once written; missing keys are seeded from the scene's catalogue.
TEST_F(GarageFixture, StoredPricesOverrideTheScenes) {
    store().setInt("Truck2", 0);
    store().setInt("Truck3", 123);
    load(Home);

    EXPECT_THAT(pm().TruckPrice, ElementsAre(0, 1500, 0, 123, 20000));
    EXPECT_EQ(store().getInt("Truck0"), 0);
    EXPECT_EQ(store().getInt("Truck1"), 1500);
    EXPECT_EQ(store().getInt("Truck4"), 20000);

    pm().CurrentTruck = 2;
    pm().CurrentSelectTruck();
    frames(1);
    EXPECT_FALSE(active(kBuy));
    EXPECT_TRUE(driveUsable());
}

TEST_F(GarageFixture, PricesStayWithTheScenesUntilThePanelFirstRefreshes) {
    load(Garage); // the menu never opens the truck panel
    frames(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(store().hasKey("Truck" + std::to_string(i))) << i;
}

TEST_F(GarageFixture, FourTruckCatalogueKeepsFourPrices) {
    load(Garage);
    keepTrucks(4);

    pm().CheckTruckPrefs(false);
    pm().TruckPrice[1] = 0;
    pm().CheckTruckPrefs(true);

    EXPECT_EQ(store().getInt("Truck0"), 0);
    EXPECT_EQ(store().getInt("Truck1"), 0);
    EXPECT_EQ(store().getInt("Truck2"), 4000);
    EXPECT_EQ(store().getInt("Truck3"), 9000);
    EXPECT_FALSE(store().hasKey("Truck4"));
}

// A stored selection the catalogue does not have (a store from a build with more trucks, or edited
// by hand): the first truck stands in so there is something to drive, the panel offers nothing to
// buy or drive for the missing truck, and the selection stays stored until the player picks another.
namespace {
struct OutCase {
    int stored;
    const char* button;
    int wantAfter;
};
const OutCase outCases[] = {
    {7, "Next", 0}, {7, "Prev", 6}, {5, "Next", 0}, {-1, "Next", 0}, {-3, "Prev", 4},
};
} // namespace

class StoredSelectionOutsideTheCatalogue : public GarageFixture, public ::testing::WithParamInterface<OutCase> {};

TEST_P(StoredSelectionOutsideTheCatalogue, StandsInUntilAnotherIsPicked) {
    const OutCase& c = GetParam();
    store().setInt("MyMoney", 100000);
    store().setInt("ThisTruck", c.stored);
    load(Home);
    frames(1);

    EXPECT_EQ(pm().CurrentTruck, c.stored);
    EXPECT_EQ(store().getInt("ThisTruck"), c.stored);
    EXPECT_THAT(activeTrucks(), ElementsAre(0));
    EXPECT_TRUE(pm().playerIns == pm().playerTruck[0]);
    EXPECT_TRUE(storetest::logHas({"CurrentSelectTruck", std::to_string(c.stored)}));
    EXPECT_FALSE(active(kBuy));
    EXPECT_FALSE(driveUsable());

    pm().BuyTruck();
    EXPECT_EQ(store().getInt("MyMoney"), 100000);
    EXPECT_FALSE(active(kPrompt));
    EXPECT_THAT(pm().TruckPrice, ElementsAreArray(kScenePrices));

    ASSERT_TRUE(click(std::string("UI/TruckPanel/") + c.button));
    EXPECT_EQ(pm().CurrentTruck, c.wantAfter);
    EXPECT_EQ(store().getInt("ThisTruck"), c.wantAfter);
    EXPECT_THAT(activeTrucks(), ElementsAre(c.wantAfter < 5 ? c.wantAfter : 0));
}
INSTANTIATE_TEST_SUITE_P(Selection, StoredSelectionOutsideTheCatalogue, ::testing::ValuesIn(outCases),
                         [](const ::testing::TestParamInfo<OutCase>& info) {
                             return caseName(std::to_string(info.param.stored) + " then " + info.param.button);
                         });

// The driving scene starts with the stand-in truck on the chosen city's spawn point.
TEST_F(GarageFixture, StoredSelectionOutsideTheCatalogueStillDrives) {
    store().setInt("ThisTruck", 9);
    store().setInt("SpawnPoint", 1);
    load(PlayOne);

    EXPECT_THAT(activeTrucks(), ElementsAre(0));
    EXPECT_EQ(obj("Trucks/Hauler").position(), obj("World/Spawn1").position());
    EXPECT_EQ(store().getInt("ThisTruck"), 9);
}

// In the driving scene the panel puts the selected truck back on the chosen city's spawn point.
TEST_F(GarageFixture, TruckPanelInTheDrivingScene) {
    store().setInt("SpawnPoint", 2);
    load(PlayOne);
    ASSERT_FALSE(active("UI/TruckPanel"));
    obj("Trucks/Hauler").setPosition({5.0f, 0.0f, 5.0f});

    pm().TruckPanelC();
    frames(2);
    EXPECT_TRUE(active("UI/TruckPanel"));
    EXPECT_TRUE(active("UI/PlayPanel"));
    EXPECT_EQ(obj("Trucks/Hauler").position(), obj("World/Spawn2").position());

    pm().TruckPanelC();
    EXPECT_FALSE(active("UI/TruckPanel"));
    EXPECT_TRUE(active("UI/PlayPanel"));

    pm().TruckPanelC();
    ASSERT_TRUE(click("UI/TruckPanel/Next"));
    pm().TruckPanelDone();
    EXPECT_FALSE(active("UI/TruckPanel"));
    EXPECT_FALSE(active("UI/TrailerPanel"));
    EXPECT_TRUE(active("UI/PlayPanel"));
    EXPECT_TRUE(active("UI/MiniMap"));
    EXPECT_TRUE(active("UI/MiniButton"));
    EXPECT_TRUE(pm().playerIns == obj("Trucks/Ridgeback").self());
}

// The showroom opens the panel at start and never moves its trucks.
TEST_F(GarageFixture, TruckPanelInTheShowroom) {
    load(Home);
    ASSERT_TRUE(active("UI/TruckPanel"));
    obj("Trucks/Hauler").setPosition({5.0f, 0.0f, 5.0f});

    pm().TruckPanelC();
    EXPECT_FALSE(active("UI/TruckPanel"));
    pm().TruckPanelC();
    EXPECT_TRUE(active("UI/TruckPanel"));
    EXPECT_EQ(obj("Trucks/Hauler").position(), glm::vec3(5.0f, 0.0f, 5.0f));
}

// Driving off in the truck chosen on the driving scene's panel: the car controller's switcher hands
// the input to that truck and takes it from the vehicle it had.
TEST_F(GarageFixture, PlayGameDrivesTheChosenTruck) {
    load(PlayOne);
    VehicleSwitcher& switcher = component<VehicleSwitcher>("Rig");
    VehicleController& ridgeback = component<VehicleController>("Trucks/Ridgeback");
    VehicleController& goliath = component<VehicleController>("Trucks/Goliath");
    ridgeback.canControl = false;

    pm().TruckPanelC();
    ASSERT_TRUE(click("UI/TruckPanel/Next"));
    pm().TruckPanelDone();
    pm().PlayGame();

    EXPECT_EQ(switcher.selected, 0);
    EXPECT_TRUE(ridgeback.canControl);
    EXPECT_FALSE(goliath.canControl);
}
