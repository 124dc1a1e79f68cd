// Tween timing: forwards, backwards from where it is, delays, the completion action, and time that
// runs on while the game is paused.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/tween/TweenAnimation.h"
#include "platform/ui/UiRect.h"

// Counts completion calls.
class TweenListener : public Component {
public:
    // A count rather than a flag, so that a second completion would show.
    int done = 0;
    void Done() { ++done; }
    // Gives the operation the name by which the binding in SetUp refers to it; the two strings
    // must match.
    static void describe(ComponentType<TweenListener>& t) { t.op("Done", &TweenListener::Done); }
};
REGISTER_COMPONENT(TweenListener);

namespace {
// Seconds per frame. With a duration of 1 second, ten frames make a full run and each moves x by
// 10. As 0.1 has no exact binary form, positions on the way are compared with a tolerance.
constexpr double kStep = 0.1;

// A page whose tween moves x from 0 to 100, so x reads as the percentage of the way covered.
// Nothing plays until a test asks for it.
class TweenTest : public RuntimeTest {
public:
    // The base class goes first, since rt_ is used right after it.
    void SetUp() override {
        RuntimeTest::SetUp();
        element = rt_->createObject("Page");
        rect = &element->add<UiRect>();
        tween = &element->add<TweenAnimation>();
        tween->fromOffset = {0, 0};
        tween->toOffset = {100, 0};
        tween->duration = 1.0f;
        listener = &rt_->createObject("Listener")->add<TweenListener>();
        tween->hasCompletionAction = true;
        // Bound by name to the listener, so done counts how often the tween reports completion.
        tween->onComplete = {OperationBinding{listener->self<TweenListener>(), "Done", {}}};
        step(1); // everything started
    }
    void TearDown() override {
        // The time scale is set through the class, not through this fixture, so a test that left
        // it at 0 could freeze the ones after it.
        GameClock::setTimeScale(1.0f);
        RuntimeTest::TearDown();
    }
    void step(int n) {
        for (int i = 0; i < n; ++i)
            rt_->frame(kStep);
    }
    float x() const { return rect->anchoredPosition.x; }

    Ref<SceneObject> element;
    UiRect* rect = nullptr;
    TweenAnimation* tween = nullptr;
    TweenListener* listener = nullptr;
};
} // namespace

TEST_F(TweenTest, ForwardRunsForItsDurationThenCompletesOnce) {
    tween->PlayForward();
    EXPECT_FLOAT_EQ(x(), 0.0f); // the start pose at once
    step(5);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
    EXPECT_TRUE(tween->playing);
    step(5);
    // The end pose is compared without the wider tolerance: the tween must land on toOffset
    // itself.
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_FALSE(tween->playing);
    EXPECT_EQ(listener->done, 1);
    step(5);
    tween->PlayForward(); // already at the end: nothing to play, no second completion
    step(2);
    EXPECT_EQ(listener->done, 1);
    EXPECT_FALSE(tween->playing);
}

// Four frames forward reach 40, two back give 20 and two more reach 0. Had it jumped to the end
// before reversing, x would be 80 after the first two.
TEST_F(TweenTest, BackwardReversesFromWhereItIs) {
    tween->PlayForward();
    step(4);
    tween->PlayBackward();
    step(2);
    EXPECT_NEAR(x(), 20.0f, 1e-3f);
    EXPECT_TRUE(tween->playing);
    step(2);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(tween->playing);
    EXPECT_EQ(listener->done, 0); // reaching the start is not completion
}

TEST_F(TweenTest, DelayComesBeforeTheMotionFromTheStartOnly) {
    // Five frames of waiting, during which the tween already counts as playing, then five frames
    // of motion to reach 50.
    tween->delay = 0.5f;
    tween->Restart();
    step(5);
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    EXPECT_TRUE(tween->playing);
    step(5);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
    tween->PlayBackward(); // no delay going back
    step(1);
    EXPECT_NEAR(x(), 40.0f, 1e-3f);
    tween->PlayForward(); // nor turning round mid-way
    step(1);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
}

// Unlike PlayForward, Restart plays again from the end, so the action runs a second time.
TEST_F(TweenTest, RestartJumpsToTheStartAndPlays) {
    tween->PlayForward();
    step(10);
    tween->Restart();
    EXPECT_FLOAT_EQ(x(), 0.0f);
    step(10);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(listener->done, 2);
}

TEST_F(TweenTest, PausedGameStopsOnlyTweensThatFollowTheTimeScale) {
    struct Case {
        bool ignoreTimeScale;
        float expectedAfterHalfASecond;
    };
    // Half a second of frames at time scale 0: a tween that ignores the scale gets to 50, one that
    // follows it stays at 0.
    for (Case k : {Case{true, 50.0f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(k.ignoreTimeScale);
        // The pass before left the scale at 0.
        GameClock::setTimeScale(1.0f);
        tween->ignoreTimeScale = k.ignoreTimeScale;
        tween->Restart();
        GameClock::setTimeScale(0.0f);
        step(5);
        EXPECT_NEAR(x(), k.expectedAfterHalfASecond, 1e-3f);
    }
}

TEST_F(TweenTest, CompletionActionRunsOnlyWhenTheFlagIsSet) {
    tween->hasCompletionAction = false;
    // The binding from SetUp is still in place, so the flag alone must hold the action back.
    tween->PlayForward();
    step(10);
    EXPECT_FALSE(tween->playing);
    EXPECT_EQ(listener->done, 0);
}

TEST_F(TweenTest, EachKindDrivesItsOwnPropertyThroughTheEasing) {
    tween->easing = Easing("easeOutQuad");
    tween->kind = TweenKind::Fade;
    tween->fromAlpha = 0;
    tween->toAlpha = 1;
    tween->Restart();
    step(5);
    EXPECT_NEAR(rect->alpha, 0.75f, 1e-3f); // 1 - (1 - 0.5)^2
    // A fade must leave the position alone, although the offsets are still set to 0 and 100.
    EXPECT_FLOAT_EQ(x(), 0.0f);

    tween->kind = TweenKind::Scale;
    tween->fromScale = {1, 1};
    tween->toScale = {3, 2};
    // Back to linear, so half the time is half the way: 1 to 3 gives 2, and 1 to 2 gives 1.5.
    tween->easing = Easing("linear");
    tween->Restart();
    step(5);
    EXPECT_NEAR(rect->scale.x, 2.0f, 1e-3f);
    EXPECT_NEAR(rect->scale.y, 1.5f, 1e-3f);
}

// No frame runs before the first checks: the end pose and the completion must come from within
// PlayForward itself.
TEST_F(TweenTest, AZeroLengthTweenCompletesAtOnce) {
    tween->duration = 0;
    tween->PlayForward();
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_EQ(listener->done, 1);
    tween->PlayBackward();
    step(1);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(TweenTest, SceneFilesNameEasingsAndKinds) {
    loadJson(R"({"objects": [{"name": "Fade", "components": [
        {"type": "UiRect"},
        {"type": "TweenAnimation", "fields": {"kind": "fade", "easing": "easeInOutCubic", "playOnStart": true}}]}]})");
    auto* t = obj("Fade").get<TweenAnimation>();
    EXPECT_EQ(t->kind, TweenKind::Fade);
    EXPECT_EQ(t->easing.name(), "easeInOutCubic");
    // playOnStart takes effect only when a frame runs.
    step(1);
    EXPECT_TRUE(t->playing);

    // Each text is one field with an unknown name. The error must say which object is at fault and
    // list the known names, so a typing slip in a scene file can be found.
    for (const char* bad : {R"("easing": "easeOutQuadd")", R"("kind": "spin")"}) {
        try {
            loadJson(
                std::string(
                    R"({"objects": [{"name": "Bad", "components": [{"type": "TweenAnimation", "fields": {)") +
                bad + "}}]}]}");
            // Reached only when loading did not throw.
            ADD_FAILURE() << "loaded with " << bad;
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("object 'Bad'")) << bad;
            EXPECT_THAT(e.what(), ::testing::HasSubstr("known:")) << bad;
        }
    }
}
