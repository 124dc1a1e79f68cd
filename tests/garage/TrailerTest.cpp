// Trailers: the rig that draws a type (loads, wheel sets, centre of mass), the player's choice of
// type, hitching with its half-second hold, the city's waiting trailer and coach mode.
#include "platform/vehicle/Trailer.h"
#include "DrivingYardFixture.h"
#include "garage/TrailerManager.h"
#include "jobs/NewGameManager.h"

#include <glm/geometric.hpp>
#include <vector>

namespace {

// Reaches the two kinds of trailer rig, the truck's own and the ones waiting in the cities,
// through the same TrailerManager component. The controller keeps its own CurrentTrailer beside
// each rig's, so the tests often check both.
class TrailerTest : public DrivingYardFixture {
protected:
    TrailerTest() : DrivingYardFixture("trailers") {}

    TrailerManager& truckRig() { return component<TrailerManager>("Truck"); }
    TrailerManager& waiting(int city) {
        return component<TrailerManager>("Cities/Waiting" + std::to_string(city));
    }

    // Which load models of a trailer (its `Trailer` object's path) are switched on.
    std::vector<int> loadsShown(const std::string& trailer) {
        // Reads each model's own switch, whatever its parents are doing: the truck's trailer
        // starts hidden and its load 0 is still reported. An empty result means that none of L0 to
        // L3 is on.
        std::vector<int> on;
        for (int i = 0; i < 4; ++i)
            if (active(trailer + "/Loads/L" + std::to_string(i))) on.push_back(i);
        return on;
    }
    // Leaves type 2 on the truck and starts the hold that the timing tests measure.
    void hitch() {
        pm().TrailerLoad();
        pm().TrailerSet(2);
    }
};

TEST_F(TrailerTest, EveryTrailerStartsHiddenShowingItsType) {
    EXPECT_FALSE(active("Truck/Trailer"));
    EXPECT_FALSE(active("Cities/Waiting0/Body"));
    EXPECT_EQ(loadsShown("Truck/Trailer"), std::vector<int>{0});
    EXPECT_TRUE(active("Truck/Trailer/W1a"));
    EXPECT_FALSE(active("Truck/Trailer/W2a"));
    // The waiting trailer itself stays in the scene; only its body is hidden.
    EXPECT_TRUE(active("Cities/Waiting0"));
}

// Type 0 alone uses the first wheel set and Com1; types 1 to 3 share the second set and Com2. The
// rig starts at type 0, so the order 3, 0, 1, 2 makes the wheels change over, change back and
// change over again.
TEST_F(TrailerTest, ATypePicksItsLoadWheelSetAndOnTheTrucksOwnTrailerItsCentreOfMass) {
    struct Case {
        int type;
        bool firstWheels;
        const char* com;
    };
    const Case cases[] = {{3, false, "Truck/Trailer/Com2"},
                          {0, true, "Truck/Trailer/Com1"},
                          {1, false, "Truck/Trailer/Com2"},
                          {2, false, "Truck/Trailer/Com2"}};
    truckRig().TrailerOn();
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        truckRig().GetTrailer(c.type);
        EXPECT_EQ(truckRig().CurrentTrailer, c.type);
        EXPECT_EQ(loadsShown("Truck/Trailer"), std::vector<int>{c.type});
        EXPECT_EQ(active("Truck/Trailer/W1a") && active("Truck/Trailer/W1b"), c.firstWheels);
        EXPECT_EQ(active("Truck/Trailer/W2a") && active("Truck/Trailer/W2b"), !c.firstWheels);
        const Trailer& trailer = component<Trailer>("Truck/Trailer");
        EXPECT_EQ(trailer.centerOfMass.get(), &obj(c.com));
        // The body's centre of mass sits on the anchor.
        const glm::vec3 local = obj("Truck/Trailer").inverseTransformPoint(obj(c.com).position());
        // The body's centre of mass is in the trailer's local space, so the anchor's world
        // position is converted before comparing; the tolerance absorbs float rounding.
        EXPECT_LT(glm::length(component<RigidBody>("Truck/Trailer").centerOfMass - local), 1e-4f);
    }
}

// A waiting trailer changes its load and wheels by the same rule as the truck's, but its Trailer
// keeps pointing at Anchor. The body's value is compared exactly because no type change may write
// to it.
TEST_F(TrailerTest, AWaitingTrailerChangesTypeWithoutTouchingAnyCentreOfMass) {
    const glm::vec3 before = component<RigidBody>("Cities/Waiting0/Body").centerOfMass;
    for (int type : {3, 0, 1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        waiting(0).GetTrailer(type);
        EXPECT_EQ(loadsShown("Cities/Waiting0/Body"), std::vector<int>{type});
        EXPECT_EQ(active("Cities/Waiting0/Body/W1a"), type == 0);
        EXPECT_EQ(active("Cities/Waiting0/Body/W2a"), type != 0);
        EXPECT_EQ(component<Trailer>("Cities/Waiting0/Body").centerOfMass.get(),
                  &obj("Cities/Waiting0/Body/Anchor"));
        EXPECT_EQ(component<RigidBody>("Cities/Waiting0/Body").centerOfMass, before);
    }
}

// 4 and -1 lie just outside the load models 0 to 3. The wheels still follow the rule for a type
// other than 0, so the second set shows. The log is cleared on each pass, so the single line
// belongs to that type.
TEST_F(TrailerTest, ATypeWithoutALoadModelShowsNoLoadAndSaysSo) {
    for (int type : {4, -1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        Log::clear();
        truckRig().GetTrailer(type);
        EXPECT_TRUE(loadsShown("Truck/Trailer").empty());
        EXPECT_TRUE(active("Truck/Trailer/W2a"));
        EXPECT_EQ(Log::lines().size(), 1u);
    }
}

// The step starts from the controller's number, not the rig's. In the second case the rig still
// holds 1 from the first while the controller is set to 2, and both must end at 3.
TEST_F(TrailerTest, NextAndPreviousWrapAroundTheTrucksTypes) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {{0, true, 1},  {2, true, 3},  {3, true, 0},
                          {0, false, 3}, {3, false, 2}, {1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        pm().CurrentTrailer = c.from;
        if (c.next)
            pm().TrailerNext();
        else
            pm().TrailerPre();
        EXPECT_EQ(pm().CurrentTrailer, c.to);
        EXPECT_EQ(truckRig().CurrentTrailer, c.to);
        EXPECT_EQ(loadsShown("Truck/Trailer"), std::vector<int>{c.to});
    }
}

TEST_F(TrailerTest, TrailerSetHitchesTheTypeBehindTheTruck) {
    pm().TrailerSet(3);
    EXPECT_EQ(pm().CurrentTrailer, 3);
    EXPECT_TRUE(active("Truck/Trailer"));
    EXPECT_EQ(loadsShown("Truck/Trailer"), std::vector<int>{3});
    EXPECT_EQ(component<Trailer>("Truck/Trailer").centerOfMass.get(), &obj("Truck/Trailer/Com2"));
}

TEST_F(TrailerTest, CoachModeLeavesEveryTrailerAloneButKeepsTheChosenType) {
    pm().CoachBusActive = true;
    NewGameManager::instance->_currentCityNo = 1;
    pm().CurrentTrailer = 1;
    pm().TrailerNext();
    pm().TrailerPre();
    pm().ActiveOnMissionTrailer();
    // One step on and one back end at 1 in either mode, so the rig is the telling check: outside
    // coach mode the two steps would have left it at 1, not 0.
    EXPECT_EQ(pm().CurrentTrailer, 1);
    EXPECT_EQ(truckRig().CurrentTrailer, 0);
    EXPECT_EQ(waiting(1).CurrentTrailer, 0);

    // Setting a type outright is still remembered by the controller, but the trailer stays hidden
    // and its rig keeps type 0.
    pm().TrailerSet(2);
    EXPECT_EQ(pm().CurrentTrailer, 2);
    EXPECT_FALSE(active("Truck/Trailer"));
    EXPECT_EQ(truckRig().CurrentTrailer, 0);
}

TEST_F(TrailerTest, HitchingHoldsTheTruckForHalfASecondOfGameTime) {
    // The player's truck is re-linked by its tag, whatever the controller last held.
    pm().playerIns = {};
    const double start = GameClock::time();
    hitch();
    EXPECT_EQ(pm().playerIns.get(), &obj("Truck"));
    EXPECT_TRUE(kinematic("Truck"));
    EXPECT_TRUE(active("Truck/Trailer"));

    // Pushed while held, the truck stays where it is.
    const glm::vec3 held = obj("Truck").position();
    // Stops just short of the half second, while the hold must still be on. A kinematic body does
    // not answer to forces, so the pushes must leave no movement.
    while (GameClock::time() - start < 0.48) {
        component<RigidBody>("Truck").addForce({0, 0, 600000.0f});
        frames(1);
    }
    EXPECT_TRUE(kinematic("Truck"));
    EXPECT_LT(glm::length(obj("Truck").position() - held), 1e-4f);

    // At least 0.48 + 0.05 = 0.53 seconds have now passed since the hitch, so the hold must be
    // over. The same push then has to move the truck, which shows that it is really free and not
    // just flagged so.
    runFor(0.05);
    EXPECT_FALSE(kinematic("Truck"));
    for (int i = 0; i < 30; ++i) {
        component<RigidBody>("Truck").addForce({0, 0, 600000.0f});
        frames(1);
    }
    EXPECT_GT(obj("Truck").position().z, held.z + 0.1f);
}

TEST_F(TrailerTest, APausedGameKeepsTheTruckHeld) {
    hitch();
    GameClock::setTimeScale(0.0f);
    for (int i = 0; i < 120; ++i)
        frames(1);
    EXPECT_TRUE(kinematic("Truck"));
    GameClock::setTimeScale(1.0f);
    runFor(0.45);
    EXPECT_TRUE(kinematic("Truck"));
    runFor(0.1);
    EXPECT_FALSE(kinematic("Truck"));
}

TEST_F(TrailerTest, HitchingHidesTheTutorialOnlyWhileItIsOn) {
    for (int tutorial : {0, 1}) {
        SCOPED_TRACE("Tutorial " + std::to_string(tutorial));
        // Shown again on each pass, so that the result comes from this pass's TutorialOn: 0 leaves
        // it showing, 1 hides it.
        obj("UI/TrailerTut").setActive(true);
        pm().TutorialOn = tutorial;
        pm().TrailerLoad();
        EXPECT_EQ(active("UI/TrailerTut"), tutorial == 0);
    }
}

// The fixture has no truck 3, which costs one log line. The hold still lands on the scene's truck
// and ends on time, so a bad selection cannot leave it frozen.
TEST_F(TrailerTest, AHitchWithTheSelectedTruckMissingStillHoldsAndReleases) {
    pm().CurrentTruck = 3;
    Log::clear();
    hitch();
    EXPECT_TRUE(kinematic("Truck"));
    EXPECT_EQ(Log::lines().size(), 1u);
    runFor(0.55);
    EXPECT_FALSE(kinematic("Truck"));
}

// HoltGo and PlayerHoltGo each undo PlayerHolt.
TEST_F(TrailerTest, FreezingAndReleasingTheTruck) {
    pm().PlayerHolt();
    EXPECT_TRUE(kinematic("Truck"));
    pm().HoltGo();
    EXPECT_FALSE(kinematic("Truck"));
    pm().PlayerHolt();
    pm().PlayerHoltGo();
    EXPECT_FALSE(kinematic("Truck"));
    // Without a truck there is nothing to freeze.
    pm().playerIns = {};
    // The truck is still in the scene, but PlayerHolt acts only through the controller's link and,
    // unlike hitching, does not look the truck up again.
    pm().PlayerHolt();
    EXPECT_FALSE(kinematic("Truck"));
}

// The type comes from the current city and the job's index within it: city 1, job 0 asks for type
// 3, so only the second waiting trailer changes. A missing job or waiting trailer changes neither
// and logs one line.
TEST_F(TrailerTest, AcceptingAJobGivesTheCitysWaitingTrailerTheJobsType) {
    struct Case {
        int city, job;
        std::vector<int> types; // of the two waiting trailers afterwards
        bool logged;
    };
    const Case cases[] = {
        {1, 0, {0, 3}, false},
        {0, 1, {2, 0}, false},
        {0, 5, {0, 0}, true}, // no such job
        {2, 0, {0, 0}, true}, // no waiting trailer for the city
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("city " + std::to_string(c.city) + ", job " + std::to_string(c.job));
        // Both rigs go back to type 0 so that no case inherits the last one's result. The log is
        // cleared after this, so it counts only what ActiveOnMissionTrailer writes.
        waiting(0).GetTrailer(0);
        waiting(1).GetTrailer(0);
        Log::clear();
        NewGameManager::instance->_currentCityNo = c.city;
        NewGameManager::instance->_currMissionIndex = c.job;
        pm().ActiveOnMissionTrailer();
        EXPECT_EQ((std::vector<int>{waiting(0).CurrentTrailer, waiting(1).CurrentTrailer}), c.types);
        EXPECT_EQ(loadsShown("Cities/Waiting1/Body"), std::vector<int>{c.types[1]});
        EXPECT_EQ(Log::lines().size(), c.logged ? 1u : 0u);
    }
}

// Unloading switches off the whole waiting trailer object, not just its body, and links the
// controller to the player's truck.
TEST_F(TrailerTest, UnloadingHidesOnlyTheCurrentCitysWaitingTrailer) {
    NewGameManager::instance->_currentCityNo = 1;
    pm().TrailerUnload();
    EXPECT_TRUE(active("Cities/Waiting0"));
    EXPECT_FALSE(active("Cities/Waiting1"));
    EXPECT_EQ(pm().playerIns.get(), &obj("Truck"));

    // A city without a waiting trailer is skipped with a line in the log.
    obj("Cities/Waiting1").setActive(true);
    NewGameManager::instance->_currentCityNo = 3;
    Log::clear();
    pm().TrailerUnload();
    EXPECT_TRUE(active("Cities/Waiting0"));
    EXPECT_TRUE(active("Cities/Waiting1"));
    EXPECT_EQ(Log::lines().size(), 1u);
}

TEST_F(TrailerTest, TheTrailerPanelOpens) {
    pm().TrailerPanelC();
    EXPECT_TRUE(active("UI/TrailerPanel"));
}

} // namespace
