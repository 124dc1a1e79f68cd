// Coach passengers on the game's own coach and figures: the spawn at the coach stop, the walk along
// the coach's waypoints to the seats, the boarding that five seated complete, the walk out at the
// drop point and the removals, and what a scene change does to a boarding under way.
#include "core/PlayManager.h"
#include "jobs/DropPoinTrigger.h"
#include "passengers/ManagerOnTruck.h"
#include "passengers/SObjController.h"
#include "passengers/SelectTrailerTriggerScript.h"
#include "passengers/SinglePlayer.h"
#include "passengers/TriggerNext.h"
#include "platform/Platform.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/RuntimeFixture.h"

#include <glm/geometric.hpp>
#include <set>
#include <string>

namespace {

// A yard with the game's coach, a coach stop with a pickup trigger 40 m ahead, six spawn places
// beside it and a drop-point trigger: the controller is switched off, so only the code under test
// runs, and it stands as the drive leaves it during a coach job.
std::string yard(int passengers) {
    std::string spawns, places;
    for (int i = 0; i < 6; ++i) {
        spawns += std::string(i ? ", " : "") + "\"Spawns/Spawn" + std::to_string(i) + "\"";
        places += std::string(i ? ", " : "") + "{\"name\": \"Spawn" + std::to_string(i) +
                  "\", \"position\": [9, 0, " + std::to_string(36 + 2 * i) + "]}";
    }
    return R"({"objects": [
  {"name": "Manager", "components": [{"type": "PlayManager", "enabled": false, "fields": {
    "CoachBusActive": true, "MissionActive": true, "TutorialOn": 0,
    "playerIns": "Coach", "playerTruck": ["Coach"]}}]},
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"prefab": "coach/Coach", "name": "Coach"},
  {"name": "Stop", "position": [0, 0, 40], "children": [
    {"name": "Trigger", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10], "center": [0, 2, 0]}},
      {"type": "SelectTrailerTriggerScript", "fields": {"PassangerCount": )" +
           std::to_string(passengers) + R"(,
        "Passanger": ["coach/PassengerCommuter", "coach/PassengerStudent", "coach/PassengerTourist"], "SpawnPoint": [)" +
           spawns + R"(]}}]}]},
  {"name": "Spawns", "children": [)" +
           places + R"(]},
  {"name": "Drop", "children": [{"name": "Trigger", "components": [{"type": "DropPoinTrigger"}]}]}]})";
}

class CoachPassengersTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Random::seed(11);
        PhysicsWorld::install(boot(gameData()));
    }
    void loadYard(int passengers = 5) {
        loadJson(yard(passengers));
        frames(30); // the coach settles on its wheels
    }

    PlayManager& pm() { return *PlayManager::instance; }
    ManagerOnTruck& props() { return component<ManagerOnTruck>("Coach"); }
    TriggerNext& seats() { return component<TriggerNext>("Coach/Boarding/Seats"); }
    std::vector<SObjController*> walkers() { return findComponents<SObjController>(); }
    void driveIntoTheStop() {
        obj("Coach").setPosition({0.0f, 0.0f, 40.0f});
        frames(3);
    }
    size_t seated() const {
        size_t n = 0;
        for (SObjController* w : findComponents<SObjController>())
            if (w->object().parent() && w->object().parent()->name() == "Seats") ++n;
        return n;
    }
    bool callbackFailed() const {
        for (const std::string& line : Log::lines())
            if (line.find("' in on") != std::string::npos) {
                ADD_FAILURE() << line;
                return true;
            }
        return false;
    }
};

TEST_F(CoachPassengersTest, FivePassengersWalkAboardTakeTheirSeatsAndCompleteTheBoarding) {
    loadYard();
    driveIntoTheStop();
    ASSERT_EQ(walkers().size(), 5u);
    EXPECT_FALSE(active("Stop")) << "the stop is taken out as the coach arrives";
    EXPECT_TRUE(props().PassangerViewShow);
    EXPECT_TRUE(active("Coach/Follow"));
    ASSERT_GE(pm().PassangerNum.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(pm().PassangerNum[i]) << i;
        EXPECT_EQ(pm().PassangerNum[i]->name().rfind("PassengerTourist", 0), std::string::npos)
            << "the last template is never spawned";
    }

    bool doorOpened = false;
    const double took = runUntil(
        [&] {
            doorOpened = doorOpened || props().DoorOn;
            return !props().PassangerViewShow;
        },
        30.0);
    ASSERT_GE(took, 0.0) << "the boarding never completed; seated " << seated();
    EXPECT_TRUE(doorOpened) << "the door opens by itself while passengers walk";
    EXPECT_FALSE(props().DoorOn);
    EXPECT_EQ(seats().Passanger.size(), 5u);
    EXPECT_EQ(seated(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const SceneObject& passenger = *seats().Passanger[i];
        const SceneObject& seat = *seats().SittingPosition[i];
        EXPECT_LT(glm::length(passenger.position() - seat.position()), 1e-3f) << i;
        // What the figure plays is the walker's number, handed on every frame.
        EXPECT_EQ(passenger.get<Animator>()->GetInteger(SinglePlayer::kParameter),
                  passenger.get<SinglePlayer>()->ClipNum);
    }
    EXPECT_FALSE(callbackFailed());

    // Seated passengers ride along.
    const glm::vec3 before = seats().Passanger[0]->position();
    obj("Coach").setPosition(obj("Coach").position() + glm::vec3(5, 0, 0));
    frames(2);
    EXPECT_NEAR(seats().Passanger[0]->position().x, before.x + 5.0f, 0.2f);
}

TEST_F(CoachPassengersTest, AtTheDropPointTheyWalkOutAndAreTakenAwayOnceThere) {
    loadYard();
    driveIntoTheStop();
    ASSERT_GE(runUntil([&] { return !props().PassangerViewShow; }, 30.0), 0.0);

    // The arrival: the job ends and the passengers are let off.
    pm().MissionActive = false;
    component<DropPoinTrigger>("Drop/Trigger").DropPassangerCall();
    EXPECT_FALSE(active("Coach/Follow"));
    EXPECT_TRUE(active("Coach/FollowDrop"));
    EXPECT_TRUE(active("Coach/FollowDrop1"));
    for (const Ref<SceneObject>& slot : pm().PassangerNum)
        EXPECT_FALSE(slot);
    EXPECT_EQ(seated(), 0u);

    // Nobody sits down again on the way out, and each goes 5 s after reaching the drop-off point,
    // well before the 20 s that the end of the job allows.
    runFor(2.0);
    EXPECT_EQ(walkers().size(), 5u);
    EXPECT_EQ(seated(), 0u);
    const double gone = runUntil([&] { return walkers().empty(); }, 19.0);
    EXPECT_GE(gone, 0.0) << "passengers still there 21 s after the drop";
    EXPECT_LT(gone + 2.0, SObjController::kRemoveAfterJob);
    EXPECT_FALSE(callbackFailed());
}

// How many spawn and whether the seats complete the boarding: only a count of exactly five does,
// and a sixth passenger finds the seats full, starts them over and sits alone in the first.
struct BoardingCase {
    const char* name;
    int passengers;
    bool completes;
    size_t onTheSeatList;
};

class Boarding : public CoachPassengersTest, public ::testing::WithParamInterface<BoardingCase> {};

TEST_P(Boarding, CompletesOnlyWhenASeatPointHoldsFive) {
    const BoardingCase& c = GetParam();
    loadYard(c.passengers);
    driveIntoTheStop();
    ASSERT_EQ(walkers().size(), static_cast<size_t>(c.passengers));
    runUntil([&] { return seated() == static_cast<size_t>(c.passengers); }, 30.0);
    runFor(1.0);
    EXPECT_EQ(seated(), static_cast<size_t>(c.passengers));
    EXPECT_EQ(!props().PassangerViewShow, c.completes);
    EXPECT_EQ(seats().Passanger.size(), c.onTheSeatList);
    if (c.passengers > 5) {
        const SceneObject& last = *seats().Passanger.front();
        EXPECT_LT(glm::length(last.position() - seats().SittingPosition[0]->position()), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, Boarding,
                         ::testing::Values(BoardingCase{"Five", 5, true, 5}, BoardingCase{"Four", 4, false, 4},
                                           BoardingCase{"Six", 6, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoachPassengersTest, ANonTruckBodyInTheStopSpawnsNobody) {
    loadYard();
    Ref<SceneObject> crate = rt_->createObject("Crate");
    crate->setPosition({0.0f, 1.0f, 40.0f});
    crate->add<SphereCollider>().isSensor = true;
    frames(3);
    EXPECT_TRUE(walkers().empty());
    EXPECT_TRUE(active("Stop"));
}

TEST_F(CoachPassengersTest, ASceneChangeDuringTheBoardingLeavesNothingBehind) {
    loadYard();
    driveIntoTheStop();
    runFor(1.0);
    ASSERT_EQ(walkers().size(), 5u);
    ASSERT_LT(seated(), 5u) << "still boarding";
    loadYard();
    runFor(2.0);
    EXPECT_TRUE(walkers().empty());
    EXPECT_FALSE(callbackFailed());
    // The new scene boards as the first did.
    driveIntoTheStop();
    EXPECT_EQ(walkers().size(), 5u);
    EXPECT_GE(runUntil([&] { return !props().PassangerViewShow; }, 30.0), 0.0);
}

// The template a spawn uses: uniform over all but the last, and the only one when there is one.
struct TemplateCase {
    const char* name;
    int templates;
    std::set<int> chosen;
};

class TemplateChoice : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateChoice, NeverTakesTheLastOfSeveral) {
    Random::seed(5);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(SelectTrailerTriggerScript::chooseTemplate(GetParam().templates));
    EXPECT_EQ(seen, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Counts, TemplateChoice,
                         ::testing::Values(TemplateCase{"One", 1, {0}}, TemplateCase{"Two", 2, {0}},
                                           TemplateCase{"Three", 3, {0, 1}}, TemplateCase{"Five", 5, {0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A walker on its own: heading for a waypoint whose next point is there, or gone, or with no
// target at all.
struct WalkCase {
    const char* name;
    bool hasTarget;
    bool nextRemoved;
    const char* endsUnder; // the object the figure ends up riding on, or "" for none
    float endZ;            // where it ends up along the way
    bool stillWalking;
};

class Walk : public RuntimeFixture, public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        PhysicsWorld::install(boot(gameData()));
    }
};

TEST_P(Walk, FollowsTheChainAsFarAsItGoes) {
    const WalkCase& c = GetParam();
    loadJson(std::string(R"({"objects": [
  {"name": "A", "position": [0, 0, 10], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]}},
    {"type": "TriggerNext", "fields": {"Next": "B", "ClipTrigg": 3}}]},
  {"name": "B", "position": [0, 0, 20]},
  {"prefab": "coach/PassengerCommuter", "name": "Walker", "overrides": {".:SObjController": {"FollowOn": true)") +
             (c.hasTarget ? R"(, "target": "A")" : "") + R"(}}}]})");
    if (c.nextRemoved) rt_->destroyNow(obj("B").self());
    runFor(9.5); // the walk to B ends after 8 s, and the figure goes 5 s after that
    const SceneObject& walker = obj(std::string(c.endsUnder).empty() ? "Walker" : std::string(c.endsUnder) + "/Walker");
    EXPECT_NEAR(walker.position().z, c.endZ, 0.6f);
    const SObjController& w = *walker.get<SObjController>();
    EXPECT_EQ(w.FollowOn, c.stillWalking);
}

INSTANTIATE_TEST_SUITE_P(Cases, Walk,
                         ::testing::Values(WalkCase{"OnToTheNextPoint", true, false, "", 20.0f, false},
                                           WalkCase{"NextPointGone", true, true, "A", 9.3f, false},
                                           // Walking is on, but there is nowhere to go: it stands.
                                           WalkCase{"NoTarget", false, false, "", 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
