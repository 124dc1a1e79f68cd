// The reward and loop offers: what the dialogs show, when the game pauses, and which host reports
// pay the pending reward (once, and only for a watched video), through to the wallet's top-up.
#include "tests/services/AdFixture.h"

#include <gmock/gmock.h>
#include <stdexcept>

namespace adtest {
namespace {

const std::string kYes = std::string(kRewardDialog) + "/Button_Yes";
const std::string kNo = std::string(kRewardDialog) + "/Button_No";
const std::string kLoopYes = std::string(kLoopDialog) + "/Button_Yes";
const std::string kLoopNo = std::string(kLoopDialog) + "/Button_No";

class RewardFlow : public AdFixture {
public:
    // AdFixture::SetUp puts the platform back to VIVO, so MI has to be set after it.
    void SetUp() override {
        AdFixture::SetUp();
        load(Menu);
        AdEmpty::platform = platformName::MI;
    }
    // An offer whose action counts how often it paid.
    void offer(int& paid, const std::string& text = "offer") {
        // The action holds a reference to the caller's counter and can stay pending after the test
        // step that made it. The counter must therefore outlive every report that could still pay
        // this offer.
        wrapper().ShowRewardPanel(text, [&paid] { ++paid; });
    }
    std::string dialogText() {
        return obj(std::string(kRewardDialog) + "/Text_Dialog").get<Label>()->text;
    }
};

// ---------------------------------------------------------------- the dialogs

TEST_F(RewardFlow, AnOfferWithTextAsksThePlayerFirst) {
    int paid = 0;
    offer(paid, "观看广告增加25000金币");
    EXPECT_TRUE(shown(kRewardDialog));
    EXPECT_EQ(dialogText(), "观看广告增加25000金币");
    EXPECT_EQ(calls("ADShowReward"), 0);
    // Opening the dialog does not pause; the pause begins with the tap on Yes below.
    EXPECT_EQ(GameClock::timeScale(), 1.0f);

    EXPECT_TRUE(tap(kYes));
    EXPECT_FALSE(shown(kRewardDialog));
    EXPECT_EQ(GameClock::timeScale(), 0.0f);
    EXPECT_EQ(calls("ADShowReward"), 1);
    EXPECT_TRUE(Log::contains("host: ADShowReward(\"Reward\")"));
    EXPECT_EQ(paid, 0) << "nothing is paid before the host reports";
}

TEST_F(RewardFlow, AnOfferWithoutTextAsksForTheVideoAtOnceWithoutPausing) {
    int paid = 0;
    offer(paid, "");
    EXPECT_FALSE(shown(kRewardDialog));
    EXPECT_EQ(calls("ADShowReward"), 1);
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    runRealFor(host().config().delaySeconds + 0.1);
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardFlow, AnOfferWithoutAnActionShowsTheDialogAndAsksAtOnce) {
    int paid = 0;
    offer(paid);
    // The scene's button form: the text only.
    callOp("AdEmpty", "ShowRewardPanel", Value(std::string("free video")));
    EXPECT_TRUE(shown(kRewardDialog));
    EXPECT_EQ(dialogText(), "free video");
    // The one request comes from the text-only call: the first offer had text and an action, so it
    // only opened its dialog and waited for a tap.
    EXPECT_EQ(calls("ADShowReward"), 1);
    report("Reward");
    EXPECT_EQ(paid, 0) << "the offer without an action replaced the pending one";
}

TEST_F(RewardFlow, NoClosesTheOfferWithAnInterstitial) {
    int paid = 0;
    offer(paid);
    EXPECT_TRUE(tap(kNo));
    EXPECT_FALSE(shown(kRewardDialog));
    EXPECT_EQ(calls("ADShowNative"), 1);
    EXPECT_EQ(calls("ADShowReward"), 0);
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
}

TEST_F(RewardFlow, EachTapCallsItsHandlerOnceHoweverOftenTheDialogIsLookedUp) {
    int paid = 0;
    for (int i = 0; i < 3; ++i)
        offer(paid);
    // These lookups come on top of the three offers. If finding the dialog attached the handlers
    // again, the single tap below would ask for more than one video.
    wrapper().RewardDialog();
    wrapper().DialogText();
    EXPECT_TRUE(tap(kYes));
    EXPECT_EQ(calls("ADShowReward"), 1);
    wrapper().ShowLoopDialog(); // scene 0: nothing, but the loop dialog is not wired twice either
    SceneLoader::loadScene(Drive);
    frames(2);
    wrapper().ShowLoopDialog();
    wrapper().ShowLoopDialog();
    EXPECT_TRUE(tap(kLoopNo));
    // Traced: the loop call in scene 0 adds 0, the two calls in scene 1 add 1 each, and the tap on
    // No adds 1, which makes 3. A second handler on No would make it 4.
    EXPECT_EQ(calls("ADShowNative"), 3) << "two loop offers and one interstitial";
}

TEST_F(RewardFlow, TheLoopOfferOnlyRunsOutsideTheFirstScene) {
    // Undoes the MI of SetUp, so that the count at the end shows the loop offer's native advert
    // does not depend on that platform.
    AdEmpty::platform = platformName::VIVO;
    wrapper().ShowLoopDialog();
    EXPECT_FALSE(shown(kLoopDialog));
    EXPECT_EQ(calls("ADShowNative"), 0);

    SceneLoader::loadScene(Drive);
    // The frames let the scene change take effect before the wrapper is asked again. wrapper()
    // reads AdEmpty::Instance at every call, so no reference from the old scene is kept.
    frames(2);
    wrapper().ShowLoopDialog();
    EXPECT_TRUE(shown(kLoopDialog));
    EXPECT_EQ(calls("ADShowNative"), 1) << "shown even off MI";
}

TEST_F(RewardFlow, TheLoopButtons) {
    SceneLoader::loadScene(Drive);
    frames(2);
    int paid = 0;

    // Leaves a reward pending on purpose: the last part of the test needs one that the loop offer
    // can replace.
    offer(paid);
    wrapper().ShowLoopDialog();
    EXPECT_TRUE(tap(kLoopNo));
    EXPECT_FALSE(shown(kLoopDialog));
    EXPECT_EQ(calls("ADShowNative"), 2) << "the loop offer's native advert, then the interstitial";
    EXPECT_EQ(GameClock::timeScale(), 1.0f);

    wrapper().ShowLoopDialog();
    EXPECT_TRUE(tap(kLoopYes));
    EXPECT_FALSE(shown(kLoopDialog));
    EXPECT_EQ(GameClock::timeScale(), 0.0f);
    EXPECT_EQ(calls("ADShowReward"), 1);
    report("Reward");
    EXPECT_EQ(paid, 0) << "the loop offer grants nothing and replaced the pending reward";
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
}

// ---------------------------------------------------------------- the host's reports

TEST_F(RewardFlow, OnlyAWatchedVideoPaysAndEveryReportResumes) {
    struct Case {
        const char* name;
        std::optional<std::string> report;
        int paid;
    };
    // Only the exact text pays. "Rewarded" and "Reward fail" would pass a test for a prefix, "
    // Reward" would pass a search or a trimmed comparison, and "reward" one that ignores case. The
    // empty text and the absent argument are separate cases because the report is optional.
    const std::vector<Case> cases{
        {"Reward", "Reward", 1},
        {"fail", "fail", 0},
        {"Reward with fail", "Reward fail", 0},
        {"Rewardfail", "Rewardfail", 0},
        {"longer word", "Rewarded", 0},
        {"lower case", "reward", 0},
        {"padded", " Reward", 0},
        {"empty", "", 0},
        {"no argument", std::nullopt, 0},
    };
    host().setAnswer(HostAnswer::None); // only the reports the case sends
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int paid = 0;
        // After a refused report the old action still refers to the counter of the finished round.
        // This offer replaces it before the next report is sent, so only the current counter can
        // be raised.
        offer(paid);
        EXPECT_TRUE(tap(kYes));
        // Without this check the resume below would prove nothing, since a game that was never
        // paused also has scale 1.
        ASSERT_EQ(GameClock::timeScale(), 0.0f);
        report(c.report);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(GameClock::timeScale(), 1.0f);
        EXPECT_EQ(static_cast<bool>(wrapper().onReward), c.paid == 0) << "a refused report leaves it pending";
    }
}

TEST_F(RewardFlow, PendingRewardsAcrossReportsAndOffers) {
    struct Case {
        const char* name;
        std::function<void(RewardFlow&, int& first, int& second)> steps;
        int first, second;
    };
    const std::vector<Case> cases{
        {"two reports pay once",
         [](RewardFlow& f, int& a, int&) {
             // The first report uses the pending reward up, so the second finds nothing to pay.
             f.offer(a);
             f.tap(kYes);
             f.report("Reward");
             f.report("Reward");
         },
         1, 0},
        {"No leaves the reward pending for a later report",
         [](RewardFlow& f, int& a, int&) {
             // Declining closes the dialog but does not cancel the action, so a report that comes
             // afterwards still pays it.
             f.offer(a);
             f.tap(kNo);
             f.report("Reward");
         },
         1, 0},
        {"a fail then a watched video pays once",
         [](RewardFlow& f, int& a, int&) {
             f.offer(a);
             f.tap(kYes);
             f.report("fail");
             f.report("Reward");
             f.report("Reward");
         },
         1, 0},
        {"the loop offer replaces a pending reward",
         [](RewardFlow& f, int& a, int&) {
             f.offer(a);
             f.tap(kNo);
             // Called by name because scene 0 does not open the loop dialog, so there is no button
             // to tap.
             f.callOp("AdEmpty", "Btn_YesLoop");
             f.report("Reward");
         },
         0, 0},
        {"a later offer replaces an earlier one",
         [](RewardFlow& f, int& a, int& b) {
             f.offer(a);
             f.offer(b);
             f.tap(kYes);
             f.report("Reward");
         },
         0, 1},
        {"an offer made by the reward itself stays pending",
         [](RewardFlow& f, int& a, int& b) {
             // The action makes a new offer while it is itself being paid. The wrapper must let go
             // of the old action before running it: clearing the pending reward afterwards would
             // also drop the new one, and the result would be 1 and 0 instead of 1 and 1. The
             // empty text skips the dialog, so no tap is needed.
             f.wrapper().ShowRewardPanel("", [&f, &a, &b] {
                 ++a;
                 f.wrapper().ShowRewardPanel("", [&b] { ++b; });
             });
             f.report("Reward");
             f.report("Reward");
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops whatever an earlier case left pending, so the counts come from this case's steps
        // alone.
        wrapper().onReward = nullptr;
        host().setAnswer(HostAnswer::None); // only the reports the case sends
        int first = 0, second = 0;
        c.steps(*this, first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(GameClock::timeScale(), 1.0f);
    }
}

TEST_F(RewardFlow, AFailingRewardStillResumesAndCannotPayTwice) {
    int runs = 0;
    wrapper().ShowRewardPanel("offer", [&runs] {
        // Counted before the throw, so a second run would show as 2 although neither run finishes.
        ++runs;
        throw std::runtime_error("label gone");
    });
    host().setAnswer(HostAnswer::None);
    tap(kYes);
    report("Reward");
    report("Reward");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
}

TEST_F(RewardFlow, TheGameStaysPausedUntilTheHostAnswers) {
    struct Case {
        HostAnswer answer;
        int paid;
        float scaleAfter;
    };
    const std::vector<Case> cases{
        {HostAnswer::Reward, 1, 1.0f},
        {HostAnswer::Fail, 0, 1.0f},
        {HostAnswer::None, 0, 0.0f}, // a host that never reports leaves the game paused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(hostAnswerText(c.answer)));
        // The unanswered case ends with the scale at 0. Setting it here keeps a case independent
        // of the one before, whatever their order in the table.
        GameClock::setTimeScale(1.0f);
        host().setAnswer(c.answer);
        host().setDelay(2.0);
        int paid = 0;
        offer(paid);
        tap(kYes);
        // Taken after the tap, when the scale is already 0, so the later comparison can ask for
        // exactly the same time.
        const double gameTime = GameClock::time();
        // With a delay of 2.0 s, this stops just before the answer at 1.9 s, and the 0.2 s further
        // down ends just after it at 2.1 s.
        runRealFor(1.9);
        EXPECT_EQ(GameClock::timeScale(), 0.0f);
        EXPECT_EQ(GameClock::time(), gameTime) << "game time stands still while the advert plays";
        EXPECT_EQ(paid, 0);
        runRealFor(0.2);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(GameClock::timeScale(), c.scaleAfter);
        // The long wait shows that no second payment follows and that no timeout resumes the game
        // when the host stays silent.
        runRealFor(10.0);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(GameClock::timeScale(), c.scaleAfter);
    }
}

// ---------------------------------------------------------------- missing dialogs

class MissingDialogs : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        load(Bare);
    }
};

TEST_F(MissingDialogs, AnOfferThatCannotBeShownPaysNothingAndIsLookedForAgain) {
    int paid = 0;
    wrapper().ShowRewardPanel("offer", [&paid] { ++paid; });
    EXPECT_FALSE(wrapper().RewardDialog());
    // An offer whose dialog is missing is not kept as pending, which is why the report below has
    // nothing to pay.
    EXPECT_FALSE(wrapper().onReward);
    EXPECT_EQ(calls("ADShowReward"), 0);
    report("Reward");
    EXPECT_EQ(paid, 0);

    // The dialog turns up later (a designer's scene that builds it at run time).
    Ref<SceneObject> panel = obj("AdEmpty/CustomCanvas/Panel").self();
    // Built under the names the wrapper looks for, and hidden, so that being active afterwards is
    // the wrapper's doing.
    Ref<SceneObject> dialog = rt_->createObject("RewardDialog", panel);
    dialog->setActive(false);
    rt_->createObject("Text_Dialog", dialog)->add<Label>();
    rt_->createObject("Button_Yes", dialog)->add<ButtonView>();
    wrapper().ShowRewardPanel("offer", [&paid] { ++paid; });
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(dialog->find("Text_Dialog")->get<Label>()->text, "offer");
    // The test attaches no handler to this button. The request that follows shows that the wrapper
    // wired it when it found the dialog, and that the earlier failed lookup was not remembered.
    EXPECT_TRUE(dialog->find("Button_Yes")->get<ButtonView>()->click());
    EXPECT_EQ(calls("ADShowReward"), 1);
}

TEST_F(MissingDialogs, TheLoopOfferStillAsksForItsNativeAdvert) {
    wrapper().ShowLoopDialog(); // scene 2
    EXPECT_EQ(calls("ADShowNative"), 1);
    EXPECT_FALSE(wrapper().LoopDialog());
}

// ---------------------------------------------------------------- the wallet's top-up

class GoldReward : public RewardFlow {
public:
    void SetUp() override {
        RewardFlow::SetUp();
        session_->store().setInt("MyMoney", 700);
    }
    void addGold() { callOp("Manager", "AddGold"); }
    std::string goldLabel() { return obj("Canvas/Gold").get<Label>()->text; }
};

TEST_F(GoldReward, AWatchedVideoPays25000OncePerAcceptedAdvert) {
    struct Case {
        HostAnswer answer;
        int gold;
    };
    for (const Case& c : std::vector<Case>{{HostAnswer::Reward, 25700}, {HostAnswer::Fail, 700}}) {
        SCOPED_TRACE(std::string(hostAnswerText(c.answer)));
        // The paid case leaves 25700 in the store, so the refused case needs its 700 back.
        session_->store().setInt("MyMoney", 700);
        host().setAnswer(c.answer);
        // Otherwise the message looked for below could be left over from the previous case.
        Log::clear();
        addGold();
        EXPECT_TRUE(Log::contains("加金钱"));
        EXPECT_TRUE(shown(kRewardDialog));
        EXPECT_EQ(dialogText(), "观看广告增加25000金币");
        EXPECT_EQ(session_->store().getInt("MyMoney"), 700) << "nothing before the player accepts";
        tap(kYes);
        EXPECT_EQ(GameClock::timeScale(), 0.0f);
        runRealFor(host().config().delaySeconds + 0.1);
        EXPECT_EQ(session_->store().getInt("MyMoney"), c.gold);
        EXPECT_EQ(GameClock::timeScale(), 1.0f);
        // The label is checked only after a payment: the reset above writes to the store alone, so
        // in the refused case the label may still show the earlier 25700.
        if (c.gold != 700) {
            EXPECT_EQ(goldLabel(), std::to_string(c.gold));
        }
    }
}

TEST_F(GoldReward, TwoWatchedVideosAddToTheStoredBalanceEachTime) {
    addGold();
    tap(kYes);
    runRealFor(1.5);
    // Spent meanwhile elsewhere: the next reward adds to what is stored, not to the label's copy.
    session_->store().setInt("MyMoney", session_->store().getInt("MyMoney") - 5000);
    addGold();
    tap(kYes);
    runRealFor(1.5);
    // Traced: 700 + 25000 = 25700, less 5000 is 20700, plus 25000 is 45700. Adding to the label's
    // old 25700 would give 50700.
    EXPECT_EQ(session_->store().getInt("MyMoney"), 700 + 25000 - 5000 + 25000);
    EXPECT_EQ(goldLabel(), "45700");
}

TEST_F(GoldReward, DecliningAndAcceptingLaterPaysOnce) {
    addGold();
    tap(kNo);
    EXPECT_EQ(session_->store().getInt("MyMoney"), 700);
    // The declined reward is still pending at this point. The new offer replaces it, so the one
    // report pays 25000 and not 50000.
    addGold();
    tap(kYes);
    runRealFor(1.5);
    EXPECT_EQ(session_->store().getInt("MyMoney"), 25700);
}

TEST_F(GoldReward, TheRewardArrivesAfterTheSceneChanged) {
    addGold();
    tap(kYes);
    // The change is requested while the game is paused and the answer outstanding. The reward made
    // in scene 0 must still reach the store, so the balance is checked and the gold label of the
    // old scene is not.
    SceneLoader::loadScene(Drive);
    runRealFor(1.5);
    EXPECT_EQ(session_->store().getInt("MyMoney"), 25700);
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
}

} // namespace
} // namespace adtest
