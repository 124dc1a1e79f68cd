// Trigger volumes as the job board and the drop point use them: enter, stay and exit to both
// sides, steady across frame rates and sleep, and silent or exact when things are switched off,
// frozen or removed in the middle of a frame.
#include "PhysicsFixture.h"

namespace {

const char* const kWheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// A truck parked inside an 8 m pad, and a crate beside it that goes to sleep on the ground.
class PhysicsTrigger : public PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        loadScene("flat_ground");
        pad = &addBox("Pad", {0, 1.5f, 0}, {8, 3, 8}, false);
        pad->get<BoxCollider>()->isTrigger = true;
        truck = &spawn("TestTruck", {0, 0.55f, 0});
        for (const char* w : kWheels)
            truck->findChild(w)->add<PhysicsProbe>();
        crate = &addBox("Crate", {3.0f, 0.6f, 0}, {1, 1, 1}, false);
        crate->add<RigidBody>().mass = 50.0f;
    }
    uint64_t steps() { return world().stepsTotal(); }

    SceneObject* pad = nullptr;
    SceneObject* truck = nullptr;
    SceneObject* crate = nullptr;
};

class PhysicsParkedInTrigger : public PhysicsTrigger, public ::testing::WithParamInterface<int> {};

TEST_P(PhysicsParkedInTrigger, OneEnterThenAStayEveryStepAndNoExit) {
    const int stepsPerFrame = GetParam();
    runSeconds(10.0, 0.02 * stepsPerFrame);
    ASSERT_EQ(steps(), 500u);
    for (const char* w : kWheels) {
        SCOPED_TRACE(w);
        EXPECT_EQ(PhysicsProbe::countFrom("enter", "Pad", w), 1);
        EXPECT_EQ(PhysicsProbe::countFrom("stay", "Pad", w), 499);
        EXPECT_EQ(PhysicsProbe::countFrom("enter", w, "Pad"), 1); // the wheel's side hears it too
        EXPECT_EQ(PhysicsProbe::countFrom("stay", w, "Pad"), 499);
    }
    EXPECT_EQ(PhysicsProbe::countFrom("enter", "Pad", "Body"), 1);
    EXPECT_EQ(PhysicsProbe::countFrom("stay", "Pad", "Body"), 499);
    // The crate fell asleep long ago and is still reported every step.
    EXPECT_TRUE(crate->get<RigidBody>()->sleeping());
    EXPECT_EQ(PhysicsProbe::countFrom("enter", "Pad", "Crate"), 1);
    EXPECT_EQ(PhysicsProbe::countFrom("stay", "Pad", "Crate"), 499);
    EXPECT_EQ(PhysicsProbe::count("exit", "Pad"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Pad"), 6); // four wheels, the truck's body and the crate
}

INSTANTIATE_TEST_SUITE_P(PhysicsStepsPerFrame, PhysicsParkedInTrigger, ::testing::Values(1, 2, 4));

// As the job board does: its own stay callback switches it off. It forgets what it held, hears
// nothing more, and when it is switched on again everything inside enters anew.
TEST_F(PhysicsTrigger, SwitchedOffInItsOwnCallbackForgetsAndSeesEverythingEnterAgain) {
    runSeconds(1.0);
    pad->get<PhysicsProbe>()->hook = [&](PhysicsProbe&, const ProbeEvent& e) {
        if (e.kind == "stay" && e.otherTag == "mainTruck") pad->setActive(false);
    };
    PhysicsProbe::log().clear();
    frames(1, 0.08);
    const size_t heard = PhysicsProbe::log().size();
    runSeconds(1.0);
    EXPECT_EQ(PhysicsProbe::log().size(), heard) << "an inactive trigger got callbacks";
    EXPECT_EQ(PhysicsProbe::count("exit", "Pad"), 0);
    for (const char* w : kWheels)
        EXPECT_EQ(PhysicsProbe::countFrom("exit", w, "Pad"), 0) << w;

    pad->get<PhysicsProbe>()->hook = nullptr;
    PhysicsProbe::log().clear();
    pad->setActive(true);
    frames(1, 0.02);
    EXPECT_EQ(PhysicsProbe::count("enter", "Pad", "WheelObj"), 4);
    EXPECT_EQ(PhysicsProbe::count("enter", "Pad", "mainTruck"), 1);
    EXPECT_EQ(PhysicsProbe::countFrom("enter", "Pad", "Crate"), 1);
    EXPECT_EQ(PhysicsProbe::count("stay", "Pad"), 0);
}

TEST_F(PhysicsTrigger, DeactivatedTruckReportsEachWheelLeavingAtOnce) {
    runSeconds(1.0);
    PhysicsProbe::log().clear();
    truck->setActive(false);
    EXPECT_EQ(PhysicsProbe::count("exit", "Pad", "WheelObj"), 4);
    EXPECT_EQ(PhysicsProbe::count("exit", "Pad", "mainTruck"), 1);
    EXPECT_EQ(PhysicsProbe::countFrom("exit", "Pad", "Crate"), 0);
    runSeconds(1.0);
    EXPECT_EQ(PhysicsProbe::count("stay", "Pad", "WheelObj"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Pad", "WheelObj"), 0);
    truck->setActive(true);
    frames(1, 0.02);
    EXPECT_EQ(PhysicsProbe::count("enter", "Pad", "WheelObj"), 4);
}

TEST_F(PhysicsTrigger, KinematicFreezeAndReleaseReportNothingButStays) {
    runSeconds(1.0);
    PhysicsProbe::log().clear();
    const uint64_t before = steps();
    truck->get<RigidBody>()->setKinematic(true);
    runSeconds(1.0);
    truck->get<RigidBody>()->setKinematic(false);
    runSeconds(1.0);
    const int stepped = static_cast<int>(steps() - before);
    EXPECT_EQ(PhysicsProbe::count("enter", "Pad"), 0);
    EXPECT_EQ(PhysicsProbe::count("exit", "Pad"), 0);
    EXPECT_EQ(PhysicsProbe::count("stay", "Pad", "WheelObj"), 4 * stepped);
    EXPECT_EQ(PhysicsProbe::count("stay", "Pad", "mainTruck"), stepped);
    EXPECT_EQ(PhysicsProbe::count("collision", "TestTruck"), 0);
}

// Removal at the end of the frame: from the step that asked for it, the object gets no more
// callbacks in the frame's later steps; its removal then reports the exit (or, for the trigger
// itself, nothing).
struct RemovalCase {
    const char* removed;
    int staysOfRemovedAfterward; // in the rest of the frame, from either side
    int exitsAtRemoval;
};

class PhysicsRemovalInFrame : public PhysicsTrigger, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PhysicsRemovalInFrame, DueForRemovalIsSilentForTheRestOfTheFrame) {
    const RemovalCase& c = GetParam();
    runSeconds(1.0);
    SceneObject* doomed = rt_->findPath(c.removed).get();
    ASSERT_NE(doomed, nullptr);
    Ref<SceneObject> doomedRef = doomed->self();
    uint64_t askedAt = 0;
    pad->get<PhysicsProbe>()->hook = [&](PhysicsProbe&, const ProbeEvent& e) {
        if (e.kind == "stay" && e.other == "Crate" && !askedAt) {
            askedAt = e.step;
            rt_->destroy(doomedRef);
        }
    };
    PhysicsProbe::log().clear();
    frames(1, 0.08); // four steps; the request comes in the first
    ASSERT_FALSE(doomedRef) << "not removed at the end of the frame";
    int later = 0, exits = 0;
    for (const ProbeEvent& e : PhysicsProbe::log()) {
        const bool involves = e.self == c.removed || e.other == c.removed;
        if (involves && e.step > askedAt && e.kind != "exit") ++later;
        if (e.kind == "exit") ++exits;
    }
    EXPECT_EQ(later, c.staysOfRemovedAfterward);
    EXPECT_EQ(exits, c.exitsAtRemoval);
}

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.removed;
}

INSTANTIATE_TEST_SUITE_P(PhysicsWhoGoes, PhysicsRemovalInFrame,
                         ::testing::Values(RemovalCase{"Crate", 0, 1}, RemovalCase{"Pad", 0, 0}),
                         [](const auto& info) { return std::string(info.param.removed); });

// A box turned 45° has bounds reaching well past its corners; a sphere there is not inside.
TEST_F(PhysicsTest, OverlapCountsOnlyWithContactNotBounds) {
    SceneObject& zone = addBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    zone.setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    SceneObject& ball = *rt_->createObject("Ball");
    ball.setPosition({2.3f, 0, 2.3f}); // in the bounds' corner, 0.4 m outside the face
    ball.add<SphereCollider>().radius = 0.2f;
    auto& body = ball.add<RigidBody>();
    body.isKinematic = true;
    frames(10);
    EXPECT_EQ(PhysicsProbe::count("enter", "Zone"), 0);
    ball.setPosition({1.0f, 0, 1.0f});
    frames(2);
    EXPECT_EQ(PhysicsProbe::count("enter", "Zone"), 1);
}

// A trigger carried by the truck (a pickup sensor, say) sees other things, not the truck itself.
TEST_F(PhysicsTrigger, TriggerOnABodyIgnoresThatBodysOwnColliders) {
    SceneObject& sensor = addBox("Sniffer", {0, 1.0f, 6.0f}, {3, 2, 12}, true, truck->self());
    runSeconds(1.0);
    EXPECT_EQ(PhysicsProbe::count("enter", "Sniffer"), 0);
    crate->setPosition({0, 0.6f, 9.0f});
    runSeconds(0.5);
    EXPECT_EQ(PhysicsProbe::countFrom("enter", "Sniffer", "Crate"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", sensor.name()), 1);
}

} // namespace
