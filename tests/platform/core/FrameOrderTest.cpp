// The order of callbacks through a frame, recorded by components that write down what they get.
#include "RuntimeFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// The tests load Recorder components, run frames and compare the lines these leave in the shared
// CallLog. The log is cleared after the setup, so that a list covers just the step being tested.
// To change the scene in the middle of a pass, a test puts a hook on A's Recorder, which runs from
// inside A's callbacks. A comes before B in each pass, and several expected lists depend on that.
const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "Recorder"}]},
  {"name": "Sleeper", "active": false, "components": [{"type": "Recorder"}]}
]})";
}

TEST_F(RuntimeTest, LoadCreatesEverythingBeforeAnythingStarts) {
    loadJson(kTwoObjects);
    // Creation and enabling run as a pair for one object before the next object's turn; onStart
    // waits for the first frame.
    EXPECT_THAT(CallLog::lines(), ElementsAre("A:onCreate", "A:onEnable", "B:onCreate", "B:onEnable"));
    CallLog::clear();
    frames(1);
    // Each pass goes through all components before the next pass begins, so B has started before A
    // gets its first onFrame.
    EXPECT_THAT(CallLog::lines(), ElementsAre("A:onStart", "B:onStart", "A:onFrame", "B:onFrame",
                                              "A:onLateFrame", "B:onLateFrame", "A:onGui", "B:onGui"));
    EXPECT_THAT(CallLog::of("Sleeper"), IsEmpty());
}

TEST_F(RuntimeTest, ObjectActivatedLaterIsCreatedAtOnceAndStartsNextFrame) {
    loadJson(kTwoObjects);
    frames(1);
    CallLog::clear();
    obj("Sleeper").setActive(true);
    // No frame has run since setActive, so both callbacks came from inside that call.
    EXPECT_THAT(CallLog::of("Sleeper"), ElementsAre("onCreate", "onEnable"));
    frames(1);
    EXPECT_THAT(CallLog::of("Sleeper"),
                ElementsAre("onCreate", "onEnable", "onStart", "onFrame", "onLateFrame", "onGui"));
    CallLog::clear();
    obj("Sleeper").setActive(false);
    obj("Sleeper").setActive(true);
    EXPECT_THAT(CallLog::of("Sleeper"), ElementsAre("onDisable", "onEnable")); // created once, started once
}

TEST_F(RuntimeTest, DisabledComponentGetsNoPassesButStillTriggersAndCalls) {
    loadJson(kTwoObjects);
    frames(1);
    Recorder* a = obj("A").get<Recorder>();
    a->setEnabled(false);
    CallLog::clear();
    frames(2);
    EXPECT_THAT(CallLog::of("A"), IsEmpty());
    // Triggers and operations are delivered directly, outside the frame passes, and do not look at
    // the enabled flag.
    rt_->sendTriggerEnter(obj("A"), obj("B"));
    EXPECT_EQ(rt_->callOperation(obj("A"), "Ping", {}), 1);
    EXPECT_THAT(CallLog::of("A"), ElementsAre("onTriggerEnter B", "Ping"));
}

TEST_F(RuntimeTest, ComponentAddedDuringAPassStartsNextFrame) {
    loadJson(kTwoObjects);
    frames(1);
    obj("A").get<Recorder>()->hook = [&](Recorder&, const std::string& what) {
        // The hook runs on every onFrame of A, so without the second check the next frame would
        // add another component.
        if (what == "onFrame" && !obj("B").get<EarlyRecorder>()) {
            auto& added = obj("B").add<EarlyRecorder>();
            added.label = "added";
        }
    };
    CallLog::clear();
    frames(1);
    // Created and enabled inside the pass (under B's name: the label is set after), and nothing else
    // this frame, not even the late pass.
    EXPECT_THAT(CallLog::of("B"), ElementsAre("onCreate", "onEnable", "onFrame", "onLateFrame", "onGui"));
    EXPECT_THAT(CallLog::of("added"), IsEmpty());
    CallLog::clear();
    frames(1);
    // Early in every pass from now on, by its execution order.
    EXPECT_THAT(CallLog::lines(),
                ElementsAre("added:onStart", "added:onFrame", "A:onFrame", "B:onFrame", "added:onLateFrame",
                            "A:onLateFrame", "B:onLateFrame", "added:onGui", "A:onGui", "B:onGui"));
}

TEST_F(RuntimeTest, ComponentRemovedDuringAPassGetsNoFurtherCallback) {
    loadJson(kTwoObjects);
    frames(1);
    // Taken up front, because the test needs a handle that outlives the object to see it read
    // empty.
    Ref<SceneObject> b = obj("B").self();
    obj("A").get<Recorder>()->hook = [&](Recorder&, const std::string& what) {
        if (what == "onFrame") rt_->destroyNow(b);
    };
    CallLog::clear();
    frames(1);
    // There is no onFrame: B is destroyed during A's turn, before the pass reaches it.
    EXPECT_THAT(CallLog::of("B"), ElementsAre("onDisable", "onDestroy"));
    EXPECT_FALSE(b);
}

TEST_F(RuntimeTest, RemovalAtEndOfFrameLetsTheFrameFinish) {
    loadJson(kTwoObjects);
    frames(1);
    Ref<SceneObject> b = obj("B").self();
    obj("A").get<Recorder>()->hook = [&](Recorder&, const std::string& what) {
        // Unlike destroyNow, this only queues the removal, so B still gets the remaining passes
        // and its two closing callbacks come last.
        if (what == "onFrame") rt_->destroy(b);
    };
    CallLog::clear();
    frames(1);
    EXPECT_THAT(CallLog::of("B"), ElementsAre("onFrame", "onLateFrame", "onGui", "onDisable", "onDestroy"));
    EXPECT_FALSE(b);
}

TEST_F(RuntimeTest, PhysicsStepsFollowScaledTime) {
    loadJson(kTwoObjects);
    // The flag is static and applies to every Recorder, so the test must lower it again at the
    // end.
    Recorder::recordPhysics = true;
    // Sixty frames at 60 fps are one real second. With a step of 0.02 s that gives 50 steps at
    // scale 1, 25 at 0.5, none at 0 and 100 at 2.
    struct Case {
        float scale;
        int frames;
        int expectedSteps;
    } cases[] = {{1.0f, 60, 50}, {0.5f, 60, 25}, {0.0f, 60, 0}, {2.0f, 60, 100}};
    for (auto c : cases) {
        GameClock::setTimeScale(c.scale);
        CallLog::clear();
        frames(c.frames);
        auto steps = std::count(CallLog::lines().begin(), CallLog::lines().end(), "A:onPhysicsStep");
        // Time short of a full step can carry over from one case into the next, so the count may
        // be off by one.
        EXPECT_NEAR(static_cast<double>(steps), c.expectedSteps, 1) << "time scale " << c.scale;
    }
    Recorder::recordPhysics = false;
}

TEST_F(RuntimeTest, CatchUpIsCappedAndTheRestDropped) {
    loadJson(kTwoObjects);
    Recorder::recordPhysics = true;
    frames(1);
    CallLog::clear();
    rt_->frame(1.0); // a one-second hitch: 50 steps due, a handful taken
    auto steps = std::count(CallLog::lines().begin(), CallLog::lines().end(), "A:onPhysicsStep");
    EXPECT_EQ(steps, rt_->options().maxPhysicsStepsPerFrame);
    CallLog::clear();
    frames(1);
    steps = std::count(CallLog::lines().begin(), CallLog::lines().end(), "A:onPhysicsStep");
    // One frame adds about 0.0167 s, less than a step, so at most one is due. A kept backlog of
    // the 50 would give several.
    EXPECT_LE(steps, 1);
    Recorder::recordPhysics = false;
}
