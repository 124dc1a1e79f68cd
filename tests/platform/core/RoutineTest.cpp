// Routines: when they start, when they resume under each time scale, and when they end.
#include "RuntimeFixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {
const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "Recorder"}]}
]})";

// Records the frame number at every resume; waits 0.1 s of game time three times.
TimedRoutine ticker(std::vector<uint64_t>& at) {
    // Runs inside startRoutine, before the first wait, so the list holds one entry at once and
    // four when the routine has finished.
    at.push_back(GameClock::frameCount());
    for (int i = 0; i < 3; ++i) {
        co_await seconds(0.1);
        at.push_back(GameClock::frameCount());
    }
}

// Has no end of its own, so a count that stops growing shows that the runtime ended it. The
// counter is held by reference and must outlive the routine.
TimedRoutine forever(int& resumes) {
    while (true) {
        co_await nextFrame();
        ++resumes;
    }
}
} // namespace

namespace {
struct ScaleCase {
    float scale;
    std::vector<uint64_t> expected; // frame numbers: start, then each resume
};
// At 0.5 a frame adds 0.025 s of game time, so each 0.1 s wait takes four frames: 1, 5, 9, 13. At
// 2 one frame covers a wait. At 0 game time stands still and only the entry made at the start
// remains.
const ScaleCase scaleCases[] = {
    {1.0f, {1, 3, 5, 7}},
    {0.5f, {1, 5, 9, 13}},
    {2.0f, {1, 2, 3, 4}},
    {0.0f, {1}},
};

} // namespace

class RoutineTimeline : public RuntimeTest, public ::testing::WithParamInterface<ScaleCase> {};

// Frame time 0.05 s: a 0.1 s wait is two frames of game time at scale 1.
TEST_P(RoutineTimeline, UnderTheTimeScale) {
    const ScaleCase& c = GetParam();
    loadJson(kScene);
    GameClock::setTimeScale(c.scale);
    std::vector<uint64_t> at;
    rt_->frame(0.05); // frame 1
    obj("A").get<Recorder>()->startRoutine(ticker(at));
    // These run up to frame 15, past the last resume expected in the slowest moving case, frame
    // 13, so a resume too many would show.
    for (int i = 0; i < 14; ++i)
        rt_->frame(0.05);
    EXPECT_THAT(at, ElementsAreArray(c.expected)) << "time scale " << c.scale;
}
INSTANTIATE_TEST_SUITE_P(Routines, RoutineTimeline, ::testing::ValuesIn(scaleCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             // Test names may not hold a dot, so the scale is written in tenths:
                             // 0.5 gives scale5tenths.
                             return "scale" + std::to_string(static_cast<int>(info.param.scale * 10)) + "tenths";
                         });

TEST_F(RuntimeTest, StartingRunsToTheFirstWaitAtOnce) {
    loadJson(kScene);
    frames(1);
    std::vector<uint64_t> at;
    obj("A").get<Recorder>()->startRoutine(ticker(at));
    // No frame has run since startRoutine, so the entry can only come from within that call.
    EXPECT_EQ(at.size(), 1u);
}

TEST_F(RuntimeTest, WaitEndsInStepSixOfTheFirstFrameThatReachesIt) {
    loadJson(kScene);
    frames(1);
    Recorder& a = *obj("A").get<Recorder>();
    a.hook = [](Recorder& self, const std::string& what) {
        // One frame has already run, so the next is number 2, and the check keeps later frames
        // from starting another routine. The recorder is passed as a parameter because the
        // coroutine keeps its parameters, while captures would go with the temporary lambda.
        if (what == "onFrame" && GameClock::frameCount() == 2)
            self.startRoutine([](Recorder& r) -> TimedRoutine {
                co_await seconds(0.0);
                r.rec("resumed");
            }(self));
    };
    CallLog::clear();
    frames(1);
    // Started in onFrame, a zero wait resumes in the routine step of the same frame, before the late pass.
    EXPECT_THAT(CallLog::of("A"), ElementsAre("onFrame", "resumed", "onLateFrame", "onGui"));
}

TEST_F(RuntimeTest, RoutineEndsWithItsOwnerButNotWhenDisabled) {
    loadJson(kScene);
    frames(1);
    // Disabling only the component leaves its routines running; deactivating the object, or
    // removing either of them, ends them.
    struct Case {
        const char* what;
        std::function<void(RuntimeTest&)> act;
        bool keepsRunning;
    } cases[] = {
        {"owner disabled", [](RuntimeTest& t) { t.obj("A").get<Recorder>()->setEnabled(false); }, true},
        {"owner's object deactivated", [](RuntimeTest& t) { t.obj("A").setActive(false); }, false},
        {"owner removed", [](RuntimeTest& t) { t.rt_->destroyComponent(*t.obj("A").get<Recorder>()); }, false},
        {"owner's object removed", [](RuntimeTest& t) { t.rt_->destroyNow(t.obj("A").self()); }, false},
    };
    for (auto& c : cases) {
        // A new scene for each case, since the case before may have removed or deactivated A.
        loadJson(kScene);
        frames(1);
        int resumes = 0;
        obj("A").get<Recorder>()->startRoutine(forever(resumes));
        frames(2);
        c.act(*this);
        // Taken after the act, so only resumes in the three frames that follow count.
        int before = resumes;
        frames(3);
        EXPECT_EQ(resumes > before, c.keepsRunning) << c.what;
    }
}

TEST_F(RuntimeTest, ReactivatedObjectDoesNotResumeOldRoutines) {
    loadJson(kScene);
    frames(1);
    int resumes = 0;
    obj("A").get<Recorder>()->startRoutine(forever(resumes));
    obj("A").setActive(false);
    obj("A").setActive(true);
    frames(3);
    // The object was off and on again before any frame could end the first wait, so one resume
    // would mean that activation had revived the routine.
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(rt_->routineCount(), 0u);
}

TEST_F(RuntimeTest, ARoutineMayRemoveItsOwnObject) {
    loadJson(kScene);
    frames(1);
    Ref<SceneObject> a = obj("A").self();
    a->get<Recorder>()->startRoutine([](Ref<SceneObject> self) -> TimedRoutine {
        co_await nextFrame();
        // The owner goes while this body is still executing, so the coroutine has to last until
        // its next wait. Its own copy of the Ref stays valid to hold, though the object is gone.
        Runtime::current().destroyNow(self);
        // Past this point the owner is gone; the routine must simply end.
        co_await nextFrame();
        ADD_FAILURE() << "resumed after its owner was removed";
    }(a));
    frames(3);
    EXPECT_FALSE(a);
    EXPECT_EQ(rt_->routineCount(), 0u);
}

TEST_F(RuntimeTest, AnyComponentMayStartARoutineMadeElsewhere) {
    loadJson(kScene);
    frames(1);
    int resumes = 0;
    TimedRoutine made = forever(resumes); // made by one, started by another
    obj("B").get<Recorder>()->startRoutine(std::move(made));
    frames(2);
    EXPECT_EQ(resumes, 2);
    // The routine belongs to the component that started it, so removing B ends it.
    rt_->destroyNow(obj("B").self());
    frames(2);
    EXPECT_EQ(resumes, 2);
}

TEST_F(RuntimeTest, InvokeAfterAndUntil) {
    loadJson(kScene);
    frames(1);
    Recorder& a = *obj("A").get<Recorder>();
    bool fired = false, flag = false, seen = false;
    a.invokeAfter(0.5, [&] { fired = true; });
    a.startRoutine([](bool& flag, bool& seen) -> TimedRoutine {
        co_await until([&] { return flag; });
        seen = true;
    }(flag, seen));
    // 29 frames make about 0.483 s, just short of the 0.5 s asked for.
    frames(29);
    EXPECT_FALSE(fired);
    frames(1);
    EXPECT_TRUE(fired); // 30 frames of 1/60 s
    EXPECT_FALSE(seen);
    // Setting the flag resumes nothing by itself; the condition is looked at again during the next
    // frame.
    flag = true;
    frames(1);
    EXPECT_TRUE(seen);
}
