// A truck's on-board props: the sliding passenger door, the door that opens by itself while
// passengers walk, and goods damage charged per contact point when the truck hits something.
#include "passengers/ManagerOnTruck.h"
#include "passengers/SinglePlayer.h"
#include "platform/ui/SliderView.h"
#include "tests/garage/DrivingYardFixture.h"

#include <glm/geometric.hpp>
#include <optional>

namespace {

// Adds up the contact points of every collision its object is told of.
class ContactTally : public Component {
public:
    int points = 0;
    int collisions = 0;

protected:
    // Runs beside the truck's own handler for the same collision, so its total can be compared
    // with what the goods lost.
    void onCollision(const Collision& c) override {
        ++collisions;
        points += static_cast<int>(c.contacts.size());
    }
};
REGISTER_COMPONENT(ContactTally);

class ManagerOnTruckTest : public DrivingYardFixture {
protected:
    ManagerOnTruckTest() : DrivingYardFixture("passengers") {}

    ManagerOnTruck& props() { return component<ManagerOnTruck>("Truck"); }
    SliderView& goods() { return component<SliderView>("UI/Goods"); }
    glm::vec3 door() { return obj("Truck/Door").position(); }
    glm::vec3 marker(const char* name) { return obj(std::string("Truck/") + name).position(); }

    // Hands the truck a made-up collision directly, without the physics, so a case can pick the
    // exact number of contact points, even zero.
    void knock(int points) {
        Collision c;
        c.other = obj("Wall").self();
        c.contacts.resize(static_cast<size_t>(points));
        rt_->sendCollision(obj("Truck"), c);
    }
    // A passenger figure with an animation number, or none for a figure without the driver.
    Ref<SceneObject> passenger(const std::string& name, std::optional<int> clip) {
        SceneObject& figure = obj("Passengers/" + name);
        if (clip) {
            SinglePlayer* driver = figure.get<SinglePlayer>();
            if (!driver) driver = &figure.add<SinglePlayer>();
            driver->ClipNum = *clip;
        }
        return figure.self();
    }
};

TEST_F(ManagerOnTruckTest, PublishesItself) {
    EXPECT_EQ(ManagerOnTruck::instance.get(), &props());
}

TEST_F(ManagerOnTruckTest, TheDoorSlidesAtItsSpeedAndStopsExactlyOnTheMarker) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "opening" : "closing");
        props().DoorOn = open;
        // Read once before the door moves, so the truck has to stand still while it slides.
        const glm::vec3 goal = marker(open ? "DoorOpen" : "DoorClose");
        const float maxStep = props().DoorSpeed * static_cast<float>(kFrame);
        // Sixty frames cap the slide; a door that never arrives falls out of the loop and fails
        // the exact comparison below.
        for (int i = 0; i < 60 && door() != goal; ++i) {
            const float before = glm::length(goal - door());
            frames(1);
            const float after = glm::length(goal - door());
            // Only the last step may be shorter than a full one, because the door stops on the
            // marker instead of passing it.
            if (after > 0.0f) {
                EXPECT_NEAR(before - after, maxStep, 1e-4f);
            }
            EXPECT_LE(before - after, maxStep + 1e-4f);
        }
        EXPECT_EQ(door(), goal);
        // Further frames with the goal already reached show that the door neither overshoots nor
        // jitters around the marker.
        frames(5);
        EXPECT_EQ(door(), goal);
    }
}

TEST_F(ManagerOnTruckTest, TheDoorHoldsStillWithoutSpeedOrWhileTheGameIsPaused) {
    struct Case {
        const char* name;
        float speed;
        float timeScale;
    };
    // A negative speed must not push the door backwards, away from its marker.
    const Case cases[] = {{"speed 0", 0.0f, 1.0f}, {"speed below 0", -1.0f, 1.0f}, {"paused", 2.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        props().DoorSpeed = c.speed;
        props().DoorOn = true;
        GameClock::setTimeScale(c.timeScale);
        const glm::vec3 start = door();
        frames(30);
        EXPECT_EQ(door(), start);
        // The time scale is set through the static clock, not on the fixture, so each case puts it
        // back before it ends.
        GameClock::setTimeScale(1.0f);
    }
}

TEST_F(ManagerOnTruckTest, DoorActiveCallTogglesTheDoor) {
    ASSERT_FALSE(props().DoorOn);
    props().DoorActiveCall();
    EXPECT_TRUE(props().DoorOn);
    props().DoorActiveCall();
    EXPECT_FALSE(props().DoorOn);
}

TEST_F(ManagerOnTruckTest, TheAutomaticDoorOpensWhileTheLastPassengerWalks) {
    struct Case {
        const char* name;
        bool autoDoor, job;
        std::vector<std::pair<const char*, std::optional<int>>> slots; // figure, animation (none: no driver)
        bool firstSlotEmpty, lastSlotEmpty;
        bool opens;
    };
    // The last slot's animation number decides: 1 and 2 open the door, 4 and 5 leave it shut. The
    // first slot only has to be filled, so P0 at 5 with P1 at 1 still opens it, while P0 at 2 with
    // P2 at 5 does not.
    const Case cases[] = {
        {"walking", true, true, {{"P0", 2}, {"P1", 2}, {"P2", 2}}, false, false, true},
        {"waypoint animation", true, true, {{"P0", 5}, {"P1", 1}}, false, false, true},
        {"at the door", true, true, {{"P0", 2}, {"P1", 4}}, false, false, false},
        {"arrived", true, true, {{"P0", 2}, {"P2", 5}}, false, false, false},
        {"one passenger", true, true, {{"P0", 2}}, false, false, true},
        {"no job", true, false, {{"P0", 2}}, false, false, false},
        {"automatic door off", false, true, {{"P0", 2}}, false, false, false},
        {"no passengers", true, true, {}, false, false, false},
        {"first slot empty", true, true, {{"P0", 2}, {"P1", 2}}, true, false, false},
        {"last slot empty", true, true, {{"P0", 2}, {"P1", 2}}, false, true, false},
        {"last without animation driver",
         true,
         true,
         {{"P0", 2}, {"Bare", std::nullopt}},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shut by hand for each case, since the automatic door only opens and an earlier case
        // would leave it open.
        props().DoorOn = false;
        props().AutoDoor = c.autoDoor;
        pm().MissionActive = c.job;
        pm().PassangerNum.clear();
        for (const auto& [name, clip] : c.slots)
            pm().PassangerNum.push_back(passenger(name, clip));
        // Emptying a slot keeps the list's length, which differs from having no passengers. Both
        // flags need at least one slot in the case, as front and back of an empty list are
        // undefined.
        if (c.firstSlotEmpty) pm().PassangerNum.front() = {};
        if (c.lastSlotEmpty) pm().PassangerNum.back() = {};
        frames(1);
        EXPECT_EQ(props().DoorOn, c.opens);
    }
}

TEST_F(ManagerOnTruckTest, TheAutomaticDoorNeverClosesTheDoor) {
    props().AutoDoor = true;
    pm().MissionActive = true;
    pm().PassangerNum = {passenger("P0", 2)};
    frames(1);
    ASSERT_TRUE(props().DoorOn);
    // The slot already refers to this figure, so changing its number in place is enough and the
    // returned reference is not needed.
    passenger("P0", 5);
    frames(10);
    EXPECT_TRUE(props().DoorOn);
}

TEST_F(ManagerOnTruckTest, EachContactPointCostsOnePointOfGoodsDuringAJob) {
    struct Case {
        const char* name;
        bool job;
        float start;
        int points;
        float after;
        bool goodsGone; // the goods-destroyed layout came up
    };
    // The layout comes up when a point is charged with nothing left to pay it. Three points from 3
    // end at 0 without it; three from 2 use up the 2, and the third raises it while the value
    // stays at 0.
    const Case cases[] = {
        {"three points", true, 10, 3, 7, false},
        {"down to zero", true, 3, 3, 0, false},
        {"past zero", true, 2, 3, 0, true},
        {"already gone", true, 0, 1, 0, true},
        {"no points", true, 10, 0, 10, false},
        {"outside a job", false, 10, 3, 10, false},
        {"outside a job, gone", false, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that loses the goods leaves the clock stopped and the panels up, so all of that
        // is undone before the next one.
        GameClock::setTimeScale(1.0f);
        obj("UI/GoodsPanel").setActive(false);
        obj("UI/QualityPanel").setActive(false);
        pm().MissionActive = c.job;
        goods().setValue(c.start);
        // No frame runs between the knock and the checks, so the whole charge has to happen while
        // the collision is being delivered.
        knock(c.points);
        EXPECT_EQ(goods().value(), c.after);
        EXPECT_EQ(active("UI/GoodsPanel"), c.goodsGone);
        if (c.goodsGone) {
            // The goods-destroyed layout freezes a running job.
            EXPECT_EQ(GameClock::timeScale(), 0.0f);
            EXPECT_TRUE(active("UI/QualityPanel"));
            EXPECT_TRUE(active("UI/PlayPanel"));
        }
    }
}

TEST_F(ManagerOnTruckTest, OnceTheGoodsAreGoneEveryFurtherKnockRaisesTheLayoutAgain) {
    pm().MissionActive = true;
    goods().setValue(0.0f);
    for (int knockNo = 0; knockNo < 3; ++knockNo) {
        SCOPED_TRACE("knock " + std::to_string(knockNo));
        // Hidden again before each knock, otherwise the panel left up by the first would satisfy
        // the later checks.
        obj("UI/GoodsPanel").setActive(false);
        knock(1);
        EXPECT_TRUE(active("UI/GoodsPanel"));
        EXPECT_EQ(goods().value(), 0.0f);
    }
    // One advert for the lot, since no game time passed between them.
    EXPECT_EQ(Log::count("任务胜利/失败"), 1u);
}

// The truck body (its collider on a child of the truck root) driven into a wall: the points the
// truck is told of are the points it is charged for, once each, and only during a job.
TEST_F(ManagerOnTruckTest, ARealKnockIntoAWallCostsItsContactPoints) {
    for (bool job : {true, false}) {
        SCOPED_TRACE(job ? "during a job" : "outside a job");
        // Each pass reloads the scene, so the truck starts from its place again; the tally is
        // added after the load, to the new truck.
        rt_->loadNow(kPlayOne);
        frames(1);
        ContactTally& tally = obj("Truck").add<ContactTally>();
        pm().MissionActive = job;
        // Enough goods that the knock should not use them up: the value stops at 0, so the plain
        // subtraction below holds only up to 150 points. With 12 points, for example, 138 would
        // remain.
        goods().setValue(150.0f);
        component<RigidBody>("Truck").setVelocity({0.0f, 0.0f, -8.0f});
        runFor(3.0);
        // Without this check a truck that never reached the wall would pass, as both sides of the
        // goods comparison would be 150.
        ASSERT_GT(tally.points, 0);
        EXPECT_GE(tally.points, tally.collisions);
        EXPECT_EQ(goods().value(), job ? 150.0f - static_cast<float>(tally.points) : 150.0f);
        // It did not drive through the wall.
        EXPECT_GT(obj("Truck").position().z, -20.0f);
    }
}

} // namespace
