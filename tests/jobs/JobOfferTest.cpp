// From the job board to a running job: the board's wheel count and stop test, the offer it makes,
// and what one press of accept sets up.
#include "JobFlowFixture.h"
#include "jobs/MissionSelectTrigger.h"
#include "platform/minimap/MapItem.h"
#include "platform/physics/RigidBody.h"

namespace {

class JobOfferTest : public JobFlowTest {
public:
    void SetUp() override {
        JobFlowTest::SetUp();
        // Driving: the job page is down.
        obj("UI/JobPanel").setActive(false);
    }
    SceneObject& board(int city) { return obj("World/Boards/Board" + std::to_string(city)); }
    MissionSelectTrigger& trigger(int city) { return *board(city).get<MissionSelectTrigger>(); }
    // Sends Wheel0 up to wheel n - 1. The board adds them to the count it already has, so a call
    // with 1 at a count of 3 makes four.
    void wheelsEnter(int city, int n) {
        for (int k = 0; k < n; ++k)
            rt_->sendTriggerEnter(board(city), obj("Truck/Wheel" + std::to_string(k)));
    }
    void truckStays(int city) { rt_->sendTriggerStay(board(city), obj("Truck/Body")); }
    // An offer switches its board off, so an inactive board reads as an offer made. This holds
    // only if the board was on beforehand.
    bool offered(int city) { return !board(city).activeSelf(); }
    size_t markers() { return rt_->findAllWithTag("dropMarker").size(); }
};

} // namespace

TEST_F(JobOfferTest, StopBusNeedsFourWheelsInside) {
    MissionSelectTrigger& t = trigger(1);
    wheelsEnter(1, 3);
    EXPECT_EQ(t.WheelCount, 3);
    EXPECT_FALSE(t.StopBus);
    truckStays(1);
    EXPECT_FALSE(offered(1));

    // A non-wheel body recomputes the flag from the unchanged count.
    t.StopBus = true;
    // The flag was set against the count on purpose: with 3 wheels inside, only a recomputation
    // can turn it back to false.
    rt_->sendTriggerEnter(board(1), obj("Truck/Body"));
    EXPECT_EQ(t.WheelCount, 3);
    EXPECT_FALSE(t.StopBus);

    rt_->sendTriggerEnter(board(1), obj("Truck/Wheel3"));
    EXPECT_TRUE(t.StopBus);
    t.StopBus = false;
    // The same on the way out: the count is 4, so a leaving body turns the cleared flag back to
    // true without lowering the count.
    rt_->sendTriggerExit(board(1), obj("Truck/Body"));
    EXPECT_TRUE(t.StopBus);
    rt_->sendTriggerExit(board(1), obj("Truck/Wheel0"));
    EXPECT_EQ(t.WheelCount, 3);
    EXPECT_FALSE(t.StopBus);

    // Switching the board off and on starts the count over; the flag keeps its value.
    wheelsEnter(1, 1);
    ASSERT_TRUE(t.StopBus);
    board(1).setActive(false);
    board(1).setActive(true);
    EXPECT_EQ(t.WheelCount, 0);
    EXPECT_TRUE(t.StopBus);
}

TEST_F(JobOfferTest, OnlyAStoppedTruckBodyGetsTheOffer) {
    struct Case {
        float speed;
        bool offer;
    };
    // The speed is rounded, halves to even: 0.5 is standing still, walking pace is not.
    const Case cases[] = {{0, true},     {0.5f, true},   {-0.5f, true},
                          {0.6f, false}, {-0.6f, false}, {1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // After a case that made an offer the board is off, and its count starts over when it
        // returns, so board and wheels are set up again.
        board(3).setActive(true);
        wheelsEnter(3, 4);
        // 0.5 and -0.5 round to 0 and get the offer; 0.6 rounds to 1, 1.5 to 2 and -0.6 to -1, so
        // a negative speed is refused too.
        pm().speed = c.speed;
        truckStays(3);
        EXPECT_EQ(offered(3), c.offer);
    }
    // Only the truck's body counts as the truck standing there.
    board(3).setActive(true);
    wheelsEnter(3, 4);
    pm().speed = 0;
    rt_->sendTriggerStay(board(3), obj("Truck/Wheel0"));
    EXPECT_FALSE(offered(3));
}

TEST_F(JobOfferTest, TheOfferOpensTheCitysJobPage) {
    jobs()._currentCityNo = 0;
    pm().SteeringGet = true;
    ASSERT_FALSE(acceptButton().interactable);
    wheelsEnter(2, 4);
    pm().speed = 0;
    truckStays(2);

    EXPECT_EQ(jobs()._currentCityNo, 2);
    EXPECT_TRUE(active("UI/JobPanel"));
    EXPECT_EQ(screen(), 4);
    EXPECT_FALSE(active("UI/MiniMap"));
    EXPECT_FALSE(active("UI/MiniButton"));
    EXPECT_FALSE(pm().SteeringGet);
    EXPECT_EQ(pm().currentMissionTrigger.get(), &board(2));
    EXPECT_TRUE(obj("Truck").get<RigidBody>()->isKinematic);
    EXPECT_EQ(text("UI/JobPanel/City"), "South - 站");
    // Job 3 of city 2 costs 3000 + 3 * 100 in the fixture, so this also shows that the rows were
    // filled after the city changed from 0 to 2.
    EXPECT_EQ(text("UI/JobPanel/Row3/Cost"), "$3300");
    EXPECT_TRUE(acceptButton().interactable);
    EXPECT_FALSE(board(2).activeSelf());

    // The board is off: it offers nothing more until something shows it again.
    jobs()._currentCityNo = 0;
    // The city was put back to 0 because a second offer would set it to 2 again; a city still at 0
    // shows that the inactive board ignored the contact.
    truckStays(2);
    EXPECT_EQ(jobs()._currentCityNo, 0);
}

namespace {
struct TruckCase {
    int truck;
    float capacity;
};
} // namespace

class AcceptStarts : public JobOfferTest, public ::testing::WithParamInterface<TruckCase> {};

TEST_P(AcceptStarts, TheActiveJob) {
    const TruckCase& c = GetParam();
    obj("UI/JobPanel").setActive(true);
    obj("World/Routes/Route0").setActive(true);
    obj("World/Trailers/Trailer2").setActive(false);
    component<MapItem>("World/PickPoints/PickPoint2").Hide();
    pm().CurrentTruck = c.truck;
    jobs()._currentCityNo = 2;
    jobs()._currMissionIndex = 3;
    NewAcceptButtonScript::instance->CurrCityMission();
    ASSERT_TRUE(acceptButton().click());

    // Job 3 of city 2 runs on route 15. All 24 routes are checked, so that route 0, switched on
    // above, is seen to go off.
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(active("World/Routes/Route" + std::to_string(k)), k == 15) << k;
    EXPECT_EQ(pm().MissionNum, 15);
    for (int k = 0; k < 4; ++k) {
        const std::string point = "World/PickPoints/PickPoint" + std::to_string(k);
        EXPECT_EQ(active(point), k == 2) << k;
        EXPECT_EQ(obj(point).get<MapItem>()->shown, k == 2) << k;
    }
    const auto marker = rt_->findAllWithTag("dropMarker");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0]->position(), glm::vec3(230, 0, -15));
    // glm::quat takes w first, so this is the identity: the marker is placed unrotated.
    EXPECT_EQ(marker[0]->rotation(), glm::quat(1, 0, 0, 0));

    // The job's 152 s are split as 2 * 60 + 32, and the same 152 becomes the fuel slider's
    // maximum.
    EXPECT_EQ(timer().minutes, 2.0f); // 152 s
    EXPECT_EQ(timer().seconds, 32.0f);
    EXPECT_TRUE(timer().startCounter);
    EXPECT_TRUE(pm().MissionActive);
    EXPECT_EQ(pm().FuelSlider->maxValue(), 152.0f);
    EXPECT_EQ(pm().GoodsDamageSlider->maxValue(), c.capacity);
    // The slider starts full at the chosen truck's own capacity, 150 for truck 0 and 210 for truck
    // 3.
    EXPECT_EQ(pm().GoodsDamageSlider->value(), c.capacity);
    EXPECT_TRUE(active("UI/QualityPanel"));
    EXPECT_TRUE(active("World/Trailers/Trailer2"));
    EXPECT_FALSE(obj("Truck").get<RigidBody>()->isKinematic);
    EXPECT_FALSE(active("UI/JobPanel"));
    EXPECT_TRUE(active("UI/MiniMap"));
    EXPECT_TRUE(active("UI/PlayPanel"));
    EXPECT_EQ(screen(), 0);
}
INSTANTIATE_TEST_SUITE_P(JobOffer, AcceptStarts, ::testing::Values(TruckCase{0, 150}, TruckCase{3, 210}),
                         [](const ::testing::TestParamInfo<TruckCase>& info) {
                             return "truck" + std::to_string(info.param.truck);
                         });

TEST_F(JobOfferTest, EveryPressAddsAMarkerAndRestartsTheCount) {
    jobs()._currentCityNo = 1;
    jobs()._currMissionIndex = 0;
    NewAcceptButtonScript::instance->CurrCityMission();
    ASSERT_TRUE(acceptButton().click());
    run(5.0);
    EXPECT_LT(timer().timeLeft(), 57.0f);
    ASSERT_TRUE(acceptButton().click());
    // The second press does not remove the first marker, so two exist. No frame runs between the
    // press and these checks, which is why the full 61 s can be compared exactly.
    EXPECT_EQ(markers(), 2u);
    EXPECT_EQ(timer().timeLeft(), 61.0f);
    EXPECT_EQ(timer()._thetimetaken, 0.0f);
}

class JobBoardsOnAccept : public JobOfferTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JobBoardsOnAccept, HideInCoachModeOnly) {
    const bool coach = GetParam();
    pm().CoachBusActive = coach;
    NewAcceptButtonScript::instance->CurrCityMission();
    ASSERT_TRUE(acceptButton().click());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(board(k).activeSelf(), !coach) << k;
}
INSTANTIATE_TEST_SUITE_P(JobOffer, JobBoardsOnAccept, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "coach" : "truck"); });

TEST_F(JobOfferTest, AcceptButtonSeedsItsKeysAsFloats) {
    // The button's start, run during SetUp, has already written the keys. The kind is checked
    // apart from the value because an integer 0 would be a different kind of entry.
    EXPECT_EQ(store().kindOf("cash"), ValueKind::Float);
    EXPECT_EQ(store().kindOf("xpoints"), ValueKind::Float);
    EXPECT_EQ(store().getFloat("cash"), 0.0f);
    // A stored value is kept.
    store().setFloat("xpoints", 12.5f);
    // Loading again runs the button's start against a key that now exists, so a seed that
    // overwrote it would show up as 0.
    load(PlayOne);
    EXPECT_EQ(store().getFloat("xpoints"), 12.5f);
}

// A job page switched off in the scene creates its accept button only when the first offer opens
// it; the offer's enabling must survive the button's start in the next frame.
TEST_F(JobOfferTest, AnAcceptButtonCreatedByTheOfferStaysEnabled) {
    Ref<SceneObject> page = rt_->createObject("LatePage");
    // The page goes off before the button is added, so creating the button does not yet make it
    // the instance; that happens when the page opens.
    page->setActive(false);
    Ref<SceneObject> accept = rt_->createObject("Accept", page);
    ButtonView& view = accept->add<ButtonView>();
    NewAcceptButtonScript& late = accept->add<NewAcceptButtonScript>();
    late.ThisButton = view.self<ButtonView>();

    page->setActive(true); // the offer opens the page...
    ASSERT_EQ(NewAcceptButtonScript::instance.get(), &late);
    EXPECT_FALSE(view.interactable);
    NewAcceptButtonScript::instance->CurrCityMission(); // ...and enables the button
    // This frame runs the button's start after it was enabled; if start did the locking, the
    // button would be locked again here.
    frames(1);
    ASSERT_TRUE(late.started());
    EXPECT_TRUE(view.interactable);
    jobs()._currentCityNo = 0;
    EXPECT_TRUE(view.click());
    EXPECT_TRUE(pm().MissionActive);
}
