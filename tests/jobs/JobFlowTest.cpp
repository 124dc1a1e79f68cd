// The controller's side of the job cycle: declining and the board's return, the details panel, the
// minimap's size, the pickup points, the end of a job and the way back to free driving.
#include "JobFlowFixture.h"
#include "garage/TrailerManager.h"
#include "passengers/ManagerOnTruck.h"
#include "platform/minimap/MapItem.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiRect.h"

namespace {

class JobFlowCycleTest : public JobFlowTest {
public:
    SceneObject& board(int city) { return obj("World/Boards/Board" + std::to_string(city)); }
    std::string pickPoint(int k) { return "World/PickPoints/PickPoint" + std::to_string(k); }
    // Reads the marker's own flag, which can differ from the object being active: PickPointsActive
    // switches the objects on without touching it.
    bool marked(int k) { return obj(pickPoint(k)).get<MapItem>()->shown; }
    UiRect& mapRect() { return component<UiRect>("UI/MiniMap"); }
    void setFullScreen(bool on) { component<Minimap>("UI/MiniMap").fullScreen = on; }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        mapRect().anchorMin = min;
        mapRect().anchorMax = max;
    }
    // A board the truck stopped at, switched off by its offer, with the job page up.
    void offered(int city) {
        board(city).setActive(false);
        pm().currentMissionTrigger = board(city).self();
        obj("UI/JobPanel").setActive(true);
    }
};

} // namespace

TEST_F(JobFlowCycleTest, DeclineShowsTheBoardAgainAfterTenSecondsOfGameTime) {
    offered(1);
    // Time, truck and minimap start in the opposite of the state expected below, so each check
    // shows a change made by DeclineMission and not a state that was there already.
    GameClock::setTimeScale(0.0f);
    obj("Truck").get<RigidBody>()->setKinematic(true);
    obj("UI/MiniMap").setActive(false);
    pm().DeclineMission();
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_FALSE(obj("Truck").get<RigidBody>()->isKinematic);
    EXPECT_TRUE(active("UI/MiniMap"));
    EXPECT_TRUE(active("UI/MiniButton"));
    EXPECT_FALSE(active("UI/JobPanel"));
    EXPECT_EQ(screen(), 0);
    EXPECT_FALSE(board(1).activeSelf());

    // The wait is bracketed in game time: 9.9 s leave the board off, the 30 s at scale 0 add
    // nothing, and 0.2 s more make 10.1 s, just past the ten.
    run(9.9);
    EXPECT_FALSE(board(1).activeSelf());
    // Paused, the wait stands still.
    GameClock::setTimeScale(0.0f);
    run(30.0);
    EXPECT_FALSE(board(1).activeSelf());
    GameClock::setTimeScale(1.0f);
    run(0.2);
    EXPECT_TRUE(board(1).activeSelf());
}

TEST_F(JobFlowCycleTest, DeclineWithoutTheJobPageLeavesTheBoardOff) {
    offered(0);
    // The page being down is the only difference from a normal offer, and 11 s is longer than the
    // ten-second wait, so a board still off means that no return was pending.
    obj("UI/JobPanel").setActive(false);
    pm().DeclineMission();
    run(11.0);
    EXPECT_FALSE(board(0).activeSelf());
}

TEST_F(JobFlowCycleTest, TheChosenWheelComesBackWithTheDrivingPanel) {
    for (int controls : {1, 2}) {
        SCOPED_TRACE(controls);
        store().setInt("ControlsSet", controls);
        offered(0);
        // SteeringGet is cleared before each of the two calls, so a true left by DeclineMission
        // cannot pass for the work of AcceptMission. A stored 1 gives true after both, a stored 2
        // leaves false.
        pm().SteeringGet = false;
        pm().DeclineMission();
        EXPECT_EQ(pm().SteeringGet, controls == 1);
        offered(0);
        pm().SteeringGet = false;
        pm().AcceptMission();
        EXPECT_EQ(pm().SteeringGet, controls == 1);
    }
}

TEST_F(JobFlowCycleTest, GoodsInfoTogglesOnlyDuringAJob) {
    // City 2 and job 1 select the fixture texts built from both numbers, Town21 and Type21, with 1
    // + 1 = 2 km and 1 + 2 = 3 min.
    jobs()._currentCityNo = 2;
    jobs()._currMissionIndex = 1;
    pm().MissionActive = true;
    pm().GetGoodsInfo();
    EXPECT_TRUE(active("UI/GoodsInfoPanel"));
    EXPECT_EQ(text("UI/GoodsInfoPanel/Title"), "City2-Town21");
    EXPECT_EQ(text("UI/GoodsInfoPanel/Body"), "Distance = 2 km\nTime = 3 min\nType21");
    pm().GetGoodsInfo();
    EXPECT_FALSE(active("UI/GoodsInfoPanel"));

    pm().MissionActive = false;
    // Outside a job the panel ends hidden from either state. A plain toggle would pass with the
    // panel shown before and fail with it hidden, so both are tried.
    for (bool shownBefore : {false, true}) {
        obj("UI/GoodsInfoPanel").setActive(shownBefore);
        pm().GetGoodsInfo();
        EXPECT_FALSE(active("UI/GoodsInfoPanel")) << shownBefore;
    }
}

TEST_F(JobFlowCycleTest, MinimapAnchors) {
    using V = glm::vec2;
    enum Op { Call, Click };
    struct Case {
        Op op;
        bool fullScreen;
        V min, max;             // anchors before (UiRect: top-left, bottom-right)
        V expectMin, expectMax; // and after
    };
    const V c(0.5f);
    // Anchors are top-left and bottom-right while the scene gives lower-left and upper-right, so
    // each one mixes the two: min is (MapMin.x, MapMax.y), max is (MapMax.x, MapMin.y).
    const V cornerMin(0.01f, 0.6f),
        cornerMax(0.22f, 0.97f); // the fixture's MapMin (0.01, 0.97), MapMax (0.22, 0.6)
    // fullScreen is the flag's value when the call is made and picks the layout: true puts both
    // anchors at the centre, false goes back towards the corner. There MapClick replaces just
    // min.y and max.x, so (0.1, 0.2)-(0.3, 0.4) becomes (0.1, 0.6)-(0.22, 0.4).
    const Case cases[] = {
        {Call, false, c, c, cornerMin, cornerMax},
        {Call, true, cornerMin, cornerMax, c, c},
        {Click, true, cornerMin, cornerMax, c, c},
        // Only the upper-right corner comes back: after full screen the lower-left stays at the centre.
        {Click, false, c, c, V(0.5f, 0.6f), V(0.22f, 0.5f)},
        {Click, false, V(0.1f, 0.2f), V(0.3f, 0.4f), V(0.1f, 0.6f), V(0.22f, 0.4f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.op == Call ? "MiniMapCall" : "MapClick") +
                     (k.fullScreen ? " full" : " corner"));
        setFullScreen(k.fullScreen);
        setAnchors(k.min, k.max);
        k.op == Call ? pm().MiniMapCall() : pm().MapClick();
        EXPECT_EQ(mapRect().anchorMin, k.expectMin);
        EXPECT_EQ(mapRect().anchorMax, k.expectMax);
    }
}

TEST_F(JobFlowCycleTest, MinimapOutsideTheDrive) {
    load(Home);
    setFullScreen(false);
    setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    pm().MapClick();
    // In the drive this click would have set max.x to 0.22; an unchanged 0.5 shows that it did
    // nothing here, while MiniMapCall below works in this scene too.
    EXPECT_EQ(mapRect().anchorMax, glm::vec2(0.5f));
    pm().MiniMapCall();
    EXPECT_EQ(mapRect().anchorMin, glm::vec2(0.01f, 0.6f));
    EXPECT_EQ(mapRect().anchorMax, glm::vec2(0.22f, 0.97f));
}

TEST_F(JobFlowCycleTest, PickPoints) {
    pm().PickPointActive(2, false);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(active(pickPoint(k)), k == 2) << k;
        EXPECT_EQ(marked(k), k == 2) << k;
    }
    // Activating them all leaves the markers as they are.
    pm().PickPointsActive();
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(active(pickPoint(k))) << k;
        EXPECT_EQ(marked(k), k == 2) << k;
    }
    // With true the number no longer selects: asking for 0 brings back all four points and their
    // markers.
    pm().PickPointActive(0, true);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(active(pickPoint(k))) << k;
        EXPECT_TRUE(marked(k)) << k;
    }
    // A city number with no pickup point hides them all.
    pm().PickPointActive(9, false);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(active(pickPoint(k))) << k;
}

TEST_F(JobFlowCycleTest, PickPointsChangeOnlyInTheDrive) {
    load(Home);
    // In the drive this call would hide points 0, 2 and 3 and their markers, so finding all four
    // untouched shows that Home is left alone.
    pm().PickPointActive(1, false);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(active(pickPoint(k))) << k;
        EXPECT_TRUE(marked(k)) << k;
    }
}

TEST_F(JobFlowCycleTest, MissionUiTriggerOpensTheResultAndLocksAccept) {
    store().setInt("DropCount", 4);
    obj("Truck/OwnTrailer").setActive(true);
    NewAcceptButtonScript::instance->CurrCityMission();
    pm().MissionUiTrigger();
    EXPECT_TRUE(active("UI/CompletePanel"));
    EXPECT_EQ(screen(), 5);
    EXPECT_FALSE(active("UI/MiniMap"));
    EXPECT_FALSE(active("UI/MiniButton"));
    EXPECT_FALSE(active("Truck/OwnTrailer"));
    EXPECT_FALSE(acceptButton().interactable);
    EXPECT_EQ(store().getInt("DropCount"), 4);
    // A missing key may also read as 0, so the key's presence is checked before its value.
    ASSERT_TRUE(store().hasKey("DropCountCity"));
    EXPECT_EQ(store().getInt("DropCountCity"), 0);

    // A coach has no trailer of its own to drop.
    pm().CoachBusActive = true;
    obj("Truck/OwnTrailer").setActive(true);
    pm().MissionUiTrigger();
    EXPECT_TRUE(active("Truck/OwnTrailer"));
}

class ContinueAfterAJob : public JobFlowCycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContinueAfterAJob, ReturnsToFreeDriving) {
    const bool coach = GetParam();
    pm().CoachBusActive = coach;
    // Board 0 is in the list but is not the current board, while board 2 is both. This separates
    // the board restored in either mode from the one that only coach mode brings back.
    pm().MissionTrigger = {board(0).self(), board(2).self()};
    board(0).setActive(false);
    board(2).setActive(false);
    pm().currentMissionTrigger = board(2).self();
    // Leaves a single point shown and marked, so the check for all four needs MissionContinue to
    // restore the other three.
    pm().PickPointActive(3, false);
    obj("UI/QualityPanel").setActive(true);
    obj("UI/GoodsInfoPanel").setActive(true);
    obj("Truck").get<RigidBody>()->setKinematic(true);
    ManagerOnTruck& onBoard = component<ManagerOnTruck>("Truck");
    onBoard.PassangerViewShow = true;
    onBoard.DoorOn = true;
    pm().MissionActive = false;
    pm().CompletePanel->setActive(true);

    pm().MissionContinue();
    EXPECT_FALSE(active("UI/CompletePanel"));
    EXPECT_EQ(screen(), 0);
    EXPECT_FALSE(active("UI/QualityPanel"));
    EXPECT_TRUE(active("UI/MiniMap"));
    EXPECT_TRUE(active("UI/MiniButton"));
    // No frame has run since MissionContinue, so the board is back at once, without the ten-second
    // wait that follows a decline.
    EXPECT_TRUE(board(2).activeSelf());
    EXPECT_EQ(board(0).activeSelf(), coach); // coach mode shows every board of its list
    EXPECT_FALSE(obj("Truck").get<RigidBody>()->isKinematic);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(active(pickPoint(k))) << k;
        EXPECT_TRUE(marked(k)) << k;
    }
    EXPECT_FALSE(active("UI/GoodsInfoPanel"));
    EXPECT_FALSE(onBoard.PassangerViewShow);
    EXPECT_FALSE(onBoard.DoorOn);
    EXPECT_FALSE(active("UI/TutorialPanel"));
}
INSTANTIATE_TEST_SUITE_P(JobFlow, ContinueAfterAJob, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "coach" : "truck"); });
