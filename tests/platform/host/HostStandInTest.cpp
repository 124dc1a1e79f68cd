// The desktop host stand-in and the bridge to it: every call logged and counted, rewarded adverts
// answered after a delay in unscaled time through the host-message queue, and the configuration
// that scripts and the command line set.
#include "platform/host/HostStandIn.h"
#include "platform/Platform.h"
#include "platform/host/AndroidBridge.h"
#include "tests/support/RuntimeFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// Stands where the game's wrapper stands: an object named as the host addresses it, recording the
// reports it gets and when.
class ReportSink : public Component {
public:
    // One delivered message. An empty text means the message carried no argument at all, which is
    // not the same as an empty string.
    struct Report {
        std::optional<std::string> text;
        double unscaledTime;
    };
    // Static, so reports outlive the component and its runtime. SetUp has to empty the list, or a
    // test would count what the one before it received.
    static inline std::vector<Report> reports;
    void ReceiveRewardFromAndroid(std::optional<std::string> text) {
        // Stamped with unscaled time because the tests set the time scale to zero, where scaled
        // time could not measure a delay.
        reports.push_back({std::move(text), GameClock::unscaledTime()});
    }
    static void describe(ComponentType<ReportSink>& t) {
        t.op("ReceiveRewardFromAndroid", &ReportSink::ReceiveRewardFromAndroid).host();
    }
};
REGISTER_COMPONENT(ReportSink);

class HostStandInTest : public RuntimeFixture {
public:
    static constexpr double kDt = 0.1;

    void SetUp() override {
        RuntimeFixture::SetUp();
        ReportSink::reports.clear();
        boot(fixtureData("core")).createObject("AdEmpty")->add<ReportSink>();
        standIn = &installHostStandIn(*rt_);
    }
    // The bridge is reached through static calls, so it is emptied here for the next test. This
    // also runs after the test that resets `rt_` itself, when the bridge is already without a
    // host.
    void TearDown() override {
        RuntimeFixture::TearDown();
        AndroidBridge::install(nullptr);
    }
    // Frames of a tenth of a second, coarse enough to count the frames a delay takes.
    void frames(int n) { RuntimeFixture::frames(n, kDt); }

    HostStandIn* standIn = nullptr;
};

// The log is compared whole, so one extra line from booting or installing would fail the test too.
// A call without an argument is logged with empty brackets, while an empty argument shows as a
// pair of quotes.
TEST_F(HostStandInTest, EveryCallIsLoggedAndCountedPerMethod) {
    AndroidBridge::call("ADShowBanner");
    AndroidBridge::call("ADShowNative");
    AndroidBridge::call("ADShowBanner");
    AndroidBridge::call("ADShowReward", "Reward");
    AndroidBridge::call("MoreExciting", "");
    EXPECT_THAT(Log::lines(),
                ElementsAre("host: ADShowBanner()", "host: ADShowNative()", "host: ADShowBanner()",
                            "host: ADShowReward(\"Reward\")", "host: MoreExciting(\"\")"));
    struct Count {
        const char* method;
        int n;
    };
    // A method that was not called counts as 0 rather than raising an error, and names match by
    // case: two calls of "ADShowBanner" leave "adshowbanner" at 0.
    for (const Count& c : {Count{"ADShowBanner", 2}, Count{"ADShowNative", 1}, Count{"ADShowReward", 1},
                           Count{"MoreExciting", 1}, Count{"ADShowChaPing", 0}, Count{"adshowbanner", 0}})
        EXPECT_EQ(standIn->callCount(c.method), c.n) << c.method;
    standIn->clearCounts();
    EXPECT_EQ(standIn->callCount("ADShowBanner"), 0);
}

TEST_F(HostStandInTest, ARewardedAdvertIsAnsweredAsConfiguredAfterItsDelay) {
    struct Case {
        HostAnswer answer;
        double delay;
        std::optional<std::string> report; // none: no report at all
    };
    // The words differ in case, "Reward" against "fail", and the reports must carry them exactly
    // so. A zero delay is allowed and still goes through the queue.
    const std::vector<Case> cases{
        {HostAnswer::Reward, 0.5, "Reward"},   {HostAnswer::Fail, 0.5, "fail"},
        {HostAnswer::None, 0.5, std::nullopt}, {HostAnswer::Reward, 0.0, "Reward"},
        {HostAnswer::Fail, 2.0, "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(hostAnswerText(c.answer)) + " after " + std::to_string(c.delay));
        ReportSink::reports.clear();
        standIn->setAnswer(c.answer);
        standIn->setDelay(c.delay);
        // The game pauses while the advert plays; the delay runs in unscaled time all the same.
        GameClock::setTimeScale(0.0f);
        const double asked = GameClock::unscaledTime();
        AndroidBridge::call("ADShowReward", "Reward");
        // Runs past the latest moment allowed below. A delay of 0.5 gives 5 + 3 = 8 frames, 2.0
        // gives 23 and 0 gives 3. Rounding to the nearest whole keeps a quotient such as 4.999
        // from losing a frame.
        frames(static_cast<int>(std::lround(c.delay / kDt)) + 3);
        // With no answer configured, the request must not stay behind as pending either, or it
        // could hold up later ones.
        if (!c.report) {
            EXPECT_TRUE(ReportSink::reports.empty());
            EXPECT_EQ(standIn->pendingAnswers(), 0u);
            continue;
        }
        ASSERT_EQ(ReportSink::reports.size(), 1u);
        EXPECT_EQ(ReportSink::reports[0].text, c.report);
        // For a delay of 0.5 the report may arrive from 0.5 to 0.7 seconds after the request. The
        // 1e-9 absorbs the rounding error of adding up steps of 0.1, which has no exact binary
        // form.
        const double after = ReportSink::reports[0].unscaledTime - asked;
        EXPECT_GE(after, c.delay - 1e-9) << "never before the delay";
        EXPECT_LE(after, c.delay + 2 * kDt + 1e-9) << "delivered at the frame after it is due";
        EXPECT_TRUE(Log::contains("host: AdEmpty.ReceiveRewardFromAndroid(\"" + *c.report + "\")"));
    }
}

TEST_F(HostStandInTest, OnlyTheRewardedAdvertGetsAnAnswer) {
    for (const char* method : {"ADShowNative", "ADShowChaPing", "ADShowQuit", "ADShowKaiPing"})
        AndroidBridge::call(method);
    // Checked before any frame runs, so a queued answer would be seen here; the 30 frames, three
    // seconds, then show that none turns up later.
    EXPECT_EQ(standIn->pendingAnswers(), 0u);
    frames(30);
    EXPECT_TRUE(ReportSink::reports.empty());
}

TEST_F(HostStandInTest, AnswersComeInTheOrderTheAdvertsWereAskedFor) {
    standIn->setDelay(0.3);
    AndroidBridge::call("ADShowReward", "Reward");
    standIn->setAnswer(HostAnswer::Fail);
    standIn->setDelay(0.1); // due earlier, but not allowed to overtake
    AndroidBridge::call("ADShowReward", "Reward");
    frames(10);
    ASSERT_EQ(ReportSink::reports.size(), 2u);
    EXPECT_EQ(ReportSink::reports[0].text, "Reward");
    EXPECT_EQ(ReportSink::reports[1].text, "fail");
}

TEST_F(HostStandInTest, InTheWindowThePlayerAnswersTheAdvertAsAConfiguredAnswerWould) {
    // Changes a copy and hands it back whole, so the other settings keep their values.
    HostConfig c = standIn->config();
    c.askPlayer = true;
    standIn->setConfig(c);
    struct Case {
        bool watched;
        const char* report;
    };
    for (const Case& k : {Case{true, "Reward"}, Case{false, "fail"}}) {
        SCOPED_TRACE(k.report);
        ReportSink::reports.clear();
        GameClock::setTimeScale(0.0f); // the game waits paused, however long the player takes
        AndroidBridge::call("ADShowReward", "Reward");
        // Five seconds of frames pass without an answer: an advert the player must answer has no
        // time limit here.
        frames(50);
        EXPECT_EQ(standIn->openAdverts(), 1u);
        EXPECT_TRUE(ReportSink::reports.empty()) << "no answer before the player's";
        ASSERT_TRUE(standIn->answerAdvert(k.watched));
        // Answering closes the advert at once, but the report still travels through the message
        // queue, which is why frames must run before it is looked for.
        EXPECT_EQ(standIn->openAdverts(), 0u);
        frames(2);
        ASSERT_EQ(ReportSink::reports.size(), 1u);
        EXPECT_EQ(ReportSink::reports[0].text, k.report);
        EXPECT_TRUE(Log::contains("host: AdEmpty.ReceiveRewardFromAndroid(\"" + std::string(k.report) + "\")"));
    }
    // With nothing open the call returns false and queues nothing, so the one report left from the
    // last case stays the only one.
    EXPECT_FALSE(standIn->answerAdvert(true)) << "nothing open to answer";
    frames(2);
    EXPECT_EQ(ReportSink::reports.size(), 1u);
}

// Sending only queues. Both messages arrive in the same frame in the order sent, and the call
// without a text is delivered as no text rather than an empty one.
TEST_F(HostStandInTest, AMessageSentAsTheHostArrivesAtTheNextFrame) {
    standIn->send("AdEmpty", "ReceiveRewardFromAndroid", std::string("Reward"));
    standIn->send("AdEmpty", "ReceiveRewardFromAndroid");
    EXPECT_TRUE(ReportSink::reports.empty());
    frames(1);
    ASSERT_EQ(ReportSink::reports.size(), 2u);
    EXPECT_EQ(ReportSink::reports[0].text, "Reward");
    EXPECT_EQ(ReportSink::reports[1].text, std::nullopt);
}

TEST_F(HostStandInTest, ABadDelayIsRefusedAndChangesNothing) {
    standIn->setDelay(1.5);
    standIn->setAnswer(HostAnswer::Fail);
    // NaN needs a check of its own kind, since every ordering comparison with it is false and a
    // plain test for less than zero would let it through.
    for (double bad :
         {-0.1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(standIn->setDelay(bad), std::invalid_argument);
        // The answer and object name in this configuration are valid, yet neither may be taken
        // over: the delay has to be checked before anything is stored.
        EXPECT_THROW(standIn->setConfig(HostConfig{HostAnswer::None, bad, "Other"}), std::invalid_argument);
        EXPECT_EQ(standIn->config().delaySeconds, 1.5);
        EXPECT_EQ(standIn->config().answer, HostAnswer::Fail);
        EXPECT_EQ(standIn->config().gameObject, "AdEmpty");
    }
}

TEST_F(HostStandInTest, StaticStrings) {
    EXPECT_EQ(AndroidBridge::getStaticString("isTestAd"), "false");
    standIn->setStaticString("isTestAd", "true");
    EXPECT_EQ(AndroidBridge::getStaticString("isTestAd"), "true");
    // An unknown field raises an error instead of giving an empty string, so a misspelt name
    // cannot pass for a value.
    EXPECT_THROW(AndroidBridge::getStaticString("noSuchField"), HostError);
}

TEST_F(HostStandInTest, InstallingAgainReconfiguresTheSameStandIn) {
    AndroidBridge::call("ADShowBanner");
    // Only the configuration is replaced. The same object must come back because the fixture's
    // `standIn` and the bridge both still point at it.
    HostStandIn& again = installHostStandIn(*rt_, HostConfig{HostAnswer::None, 4.0});
    EXPECT_EQ(&again, standIn);
    EXPECT_EQ(&AndroidBridge::currentActivity(), standIn);
    EXPECT_EQ(again.config().answer, HostAnswer::None);
    EXPECT_EQ(again.config().delaySeconds, 4.0);
    EXPECT_EQ(again.callCount("ADShowBanner"), 1) << "what the game asked so far is kept";
}

TEST_F(HostStandInTest, TheBridgeWithoutAHostRaisesHostError) {
    rt_.reset(); // the stand-in goes with its runtime and leaves the bridge
    EXPECT_FALSE(AndroidBridge::installed());
    EXPECT_THROW(AndroidBridge::call("ADShowBanner"), HostError);
    EXPECT_THROW(AndroidBridge::call("ADShowReward", "Reward"), HostError);
    EXPECT_THROW(AndroidBridge::getStaticString("isTestAd"), HostError);
}

// Parsing does no trimming and no case folding: "reward", "FAIL" and "Reward " with its trailing
// space all give no answer, as does an empty text.
TEST(HostAnswerWords, OnlyTheExactWordsParse) {
    struct Case {
        const char* text;
        std::optional<HostAnswer> answer;
    };
    for (const Case& c :
         {Case{"Reward", HostAnswer::Reward}, Case{"fail", HostAnswer::Fail}, Case{"none", HostAnswer::None},
          Case{"reward", std::nullopt}, Case{"FAIL", std::nullopt}, Case{"Reward ", std::nullopt},
          Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseHostAnswer(c.text), c.answer);
        // Only words that parse have an answer to turn back into text; for those, the two
        // functions must be exact inverses.
        if (c.answer) {
            EXPECT_EQ(hostAnswerText(*c.answer), c.text);
        }
    }
}

} // namespace
