// The showroom's rating bars.
#include "garage/TruckConfig.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/CaseName.h"

#include <array>

using namespace garagetest;

namespace {

// How many segments of each bar are lit, from the scene's objects.
std::array<int, 3> litSegments(const TruckConfig& cfg) {
    std::array<int, 3> lit{};
    const std::vector<Ref<SceneObject>>* bars[] = {&cfg.speed, &cfg.pickup, &cfg.handling};
    for (size_t b = 0; b < 3; ++b) {
        bool gap = false;
        for (const Ref<SceneObject>& s : *bars[b]) {
            if (s->activeSelf()) {
                EXPECT_FALSE(gap) << "bar " << b << " is lit after an unlit segment";
                ++lit[b];
            } else {
                gap = true;
            }
        }
    }
    return lit;
}

} // namespace

namespace {
struct BarCase {
    int truck;
    std::array<int, 3> want; // speed, pickup, handling
};
// The fixture's scene lights one segment of each bar; a truck without a rating keeps that.
const BarCase barCases[] = {
    {0, {2, 5, 3}}, {1, {3, 4, 3}}, {2, {4, 3, 4}}, {3, {5, 4, 5}}, {4, {1, 1, 1}}, {-1, {1, 1, 1}},
};

} // namespace

class RatingBarsPerTruck : public GarageFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(RatingBarsPerTruck, LightTheTrucksRatings) {
    const BarCase& c = GetParam();
    load(Home);
    TruckConfig& cfg = component<TruckConfig>("UI/Ratings");
    cfg.SpeedL = cfg.PickupL = cfg.HandlingL = 1;

    pm().CurrentTruck = c.truck;
    cfg.CurTruck();

    EXPECT_EQ(cfg.truck, c.truck);
    EXPECT_EQ(litSegments(cfg), c.want);
    EXPECT_EQ((std::array<int, 3>{cfg.SpeedL, cfg.PickupL, cfg.HandlingL}), c.want);
}
INSTANTIATE_TEST_SUITE_P(Ratings, RatingBarsPerTruck, ::testing::ValuesIn(barCases),
                         [](const ::testing::TestParamInfo<BarCase>& info) {
                             return caseName("truck " + std::to_string(info.param.truck));
                         });

// The bars follow the selection only when a control asks them to redraw.
TEST_F(GarageFixture, RatingBarsRedrawOnlyWhenAsked) {
    store().setInt("ThisTruck", 3);
    load(Home);
    TruckConfig& cfg = component<TruckConfig>("UI/Ratings");
    EXPECT_EQ(cfg.truck, 3);
    EXPECT_EQ(litSegments(cfg), (std::array<int, 3>{5, 4, 5}));

    pm().CurrentTruck = 0;
    pm().CurrentSelectTruck();
    frames(1);
    EXPECT_EQ(cfg.truck, 0);
    EXPECT_EQ(litSegments(cfg), (std::array<int, 3>{5, 4, 5}));

    // The showroom's next button selects and redraws in one click: the bars show the new truck at
    // once, not the one before it.
    ASSERT_TRUE(click("UI/TruckPanel/Next"));
    EXPECT_EQ(cfg.truck, 1);
    EXPECT_EQ(litSegments(cfg), (std::array<int, 3>{3, 4, 3}));
    ASSERT_TRUE(click("UI/TruckPanel/Prev"));
    EXPECT_EQ(litSegments(cfg), (std::array<int, 3>{2, 5, 3}));
}

// Counts larger than a bar light the whole bar; negative ones light nothing.
TEST_F(GarageFixture, RatingCountsOutsideTheBar) {
    load(Home);
    TruckConfig& cfg = component<TruckConfig>("UI/Ratings");
    cfg.SpeedL = 9;
    cfg.PickupL = -2;
    cfg.HandlingL = 5;
    cfg.TruckFeatures();
    EXPECT_EQ(litSegments(cfg), (std::array<int, 3>{5, 0, 5}));
}
