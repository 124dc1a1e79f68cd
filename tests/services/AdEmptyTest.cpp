// The advertising wrapper's host calls, test-advert mode, native gating, platform switch and
// lifetime across scene loads.
#include "tests/services/AdFixture.h"
#include "tests/support/CaseName.h"

#include <functional>
#include <gmock/gmock.h>
#include <stdexcept>

using ::testing::ElementsAreArray;

namespace adtest {
namespace {

// A host whose every call fails, as a missing SDK or a crashing host method does.
class FailingHost : public HostActivity {
public:
    // The flag picks the kind of failure: HostError for something the host does not have, or a
    // plain runtime_error for a crash inside it. The wrapper has to cope with both.
    explicit FailingHost(bool hostErrors) : hostErrors_(hostErrors) {}
    void call(std::string_view method, const std::optional<std::string>&) override {
        // Counted before the throw, so a test can see that a call reached the host although it
        // failed.
        ++calls;
        if (hostErrors_) throw HostError("no method " + std::string(method));
        throw std::runtime_error("the host crashed");
    }
    // Reading a field fails in the same two ways but is not counted in calls.
    std::string getStaticString(std::string_view) override {
        if (hostErrors_) throw HostError("no such field");
        throw std::runtime_error("the host crashed");
    }
    int calls = 0;

private:
    bool hostErrors_;
};

// One row of a table: what to call and the exact log lines that must follow, in order.
struct HostCallCase {
    const char* name;
    std::function<void(AdFixture&)> act;
    // Everything the call writes to the log, the stand-in's own "host: ..." line included.
    std::vector<std::string> lines;
};

// Tests for the wrapper in the Menu scene, with helpers that turn an operation name or a static
// function into the same kind of callable, so one loop can run both.
class AdEmptyHost : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        load(Menu);
    }
    // Calls an operation of the wrapper by name, as a scene button does.
    static std::function<void(AdFixture&)> op(std::string name, Value arg = {}) {
        // The name and argument are copied into the lambda because it runs long after op() has
        // returned. The wrapper is looked up only at that moment, so a table can be built before
        // the instance it will act on is known.
        return [name, arg](AdFixture&) {
            Runtime& rt = Runtime::current();
            // The result of 1 means that exactly one component answered; a misspelt name fails
            // here instead of passing as an empty log.
            ASSERT_EQ(rt.callOperation(AdEmpty::Instance->object(), name, arg), 1) << name;
        };
    }
    static std::function<void(AdFixture&)> fn(void (*f)()) {
        return [f](AdFixture&) { f(); };
    }
    // The log is emptied before each case and then compared as a whole, so an extra line or a
    // changed order fails as much as a missing one.
    void runCases(const std::vector<HostCallCase>& cases) {
        for (const HostCallCase& c : cases) {
            SCOPED_TRACE(c.name);
            Log::clear();
            c.act(*this);
            EXPECT_THAT(Log::lines(), ElementsAreArray(c.lines));
        }
    }
};

TEST_F(AdEmptyHost, EachOperationLogsItsLineThenCallsItsHostMethod) {
    // ADShowNative called with false reaches the host only on MI, so the platform is fixed before
    // the table runs.
    AdEmpty::platform = platformName::MI;
    // Log line and host method do not always share a name: Btn_CloseNativeAd logs CloseNativeAd
    // and calls DestroyNativeAd, and ADShowMoreExciting calls MoreExciting.
    runCases({
        {"ADShowKaiPing", op("ADShowKaiPing"), {"ADShowKaiPing", "host: ADShowKaiPing()"}},
        {"ADShowBanner", op("ADShowBanner"), {"ADShowBanner", "host: ADShowBanner()"}},
        {"ADShowReward",
         op("ADShowReward", Value(std::string("Reward"))),
         {"ADShowReward:Reward", "host: ADShowReward(\"Reward\")"}},
        {"ADShowReward passes its award",
         op("ADShowReward", Value(std::string("Bonus"))),
         {"ADShowReward:Bonus", "host: ADShowReward(\"Bonus\")"}},
        {"ADShowNative on MI", op("ADShowNative", Value(false)), {"ADShowNative", "host: ADShowNative()"}},
        {"ADShowNative_IntervalTime",
         op("ADShowNative_IntervalTime"),
         {"ADShowNative_IntervalTime", "host: ADShowNative_IntervalTime()"}},
        {"ADShowNative_IntervalNumber",
         op("ADShowNative_IntervalNumber"),
         {"ADShowNative_IntervalNumber", "host: ADShowNative_IntervalNumber()"}},
        // The game's interstitial is a native advert on the host.
        {"ADShowChaPing", op("ADShowChaPing"), {"ADShowNative", "host: ADShowNative()"}},
        {"ADShowQuit writes no line", op("ADShowQuit"), {"host: ADShowQuit()"}},
        {"ADShowMoreExciting", op("ADShowMoreExciting"), {"ADShowMoreExciting", "host: MoreExciting()"}},
        {"ADShowMobileType", op("ADShowMobileType"), {"ADShowMobileType", "host: ADShowMobileType()"}},
        {"YinSiZhengCe", op("YinSiZhengCe"), {"YinSiZhengCe", "host: YinSiZhengCe()"}},
        {"Btn_DisableShowBanner",
         op("Btn_DisableShowBanner"),
         {"DisableShowBanner", "host: DisableShowBanner()"}},
        {"Btn_EnableShowBanner",
         op("Btn_EnableShowBanner"),
         {"EnableShowBanner", "host: EnableShowBanner()"}},
        {"Btn_CloseNativeAd", op("Btn_CloseNativeAd"), {"CloseNativeAd", "host: DestroyNativeAd()"}},
        {"SignoutOnlyAccount writes no line", op("SignoutOnlyAccount"), {"host: SignOutOnlyAccount()"}},
        {"ShowAdTestNative outside test mode", op("ShowAdTestNative"), {}},
    });
}

TEST_F(AdEmptyHost, StaticTwinsNeedNoWrapper) {
    // Clears the shared reference, so a static function that went through the instance would have
    // nothing to call.
    AdEmpty::Instance = {};
    runCases({
        {"ADShowKaiPing_Static",
         fn(&AdEmpty::ADShowKaiPing_Static),
         {"ADShowKaiPing", "host: ADShowKaiPing()"}},
        {"ADShowBanner_Static", fn(&AdEmpty::ADShowBanner_Static), {"ADShowBanner", "host: ADShowBanner()"}},
        {"ADShowNative_Static", fn(&AdEmpty::ADShowNative_Static), {"ADShowNative", "host: ADShowNative()"}},
        {"ADShowNative_IntervalTime_Static",
         fn(&AdEmpty::ADShowNative_IntervalTime_Static),
         {"ADShowNative_IntervalTime", "host: ADShowNative_IntervalTime()"}},
        {"ADShowNative_IntervalNumber_Static",
         fn(&AdEmpty::ADShowNative_IntervalNumber_Static),
         {"ADShowNative_IntervalNumber", "host: ADShowNative_IntervalNumber()"}},
        // Only the static twin reaches the host's own interstitial.
        {"ADShowChaPing_Static",
         fn(&AdEmpty::ADShowChaPing_Static),
         {"ADShowChaPing", "host: ADShowChaPing()"}},
        {"ADShowQuit_Static", fn(&AdEmpty::ADShowQuit_Static), {"host: ADShowQuit()"}},
        {"ADShowMoreExciting_Static",
         fn(&AdEmpty::ADShowMoreExciting_Static),
         {"ADShowMoreExciting", "host: MoreExciting()"}},
        {"ADShowMobileType_Static",
         fn(&AdEmpty::ADShowMobileType_Static),
         {"ADShowMobileType", "host: ADShowMobileType()"}},
        {"YinSiZhengCe_Static", fn(&AdEmpty::YinSiZhengCe_Static), {"YinSiZhengCe", "host: YinSiZhengCe()"}},
    });
}

// Two switches decide about native adverts. Outside test mode, ADShowNative with false shows only
// on MI, while true shows on the other two platforms as well; ADShowChaPing behaves like the true
// form. In test mode both stop before the host and only ShowAdTestNative gets through. Banner,
// splash, reward and the static interstitial ignore test mode.
TEST_F(AdEmptyHost, NativeAdvertsFollowThePlatformAndTestMode) {
    struct Case {
        const char* name;
        bool testMode;
        platformName platform;
        std::function<void(AdFixture&)> act;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> shows{"ADShowNative", "host: ADShowNative()"};
    // The log line says that native adverts are disabled on this platform; no host line follows
    // it.
    const std::vector<std::string> notMi{"非小米平台，原生已禁用"};
    // The log line says that the real advert is not called, again with no host line after it.
    const std::vector<std::string> testLine{"正式广告不被调用!"};
    const std::vector<Case> cases{
        {"native on MI", false, platformName::MI, op("ADShowNative", Value(false)), shows},
        {"native on VIVO", false, platformName::VIVO, op("ADShowNative", Value(false)), notMi},
        {"native on OPPO", false, platformName::OPPO, op("ADShowNative", Value(false)), notMi},
        {"native applied on VIVO", false, platformName::VIVO, op("ADShowNative", Value(true)), shows},
        {"native applied on OPPO", false, platformName::OPPO, op("ADShowNative", Value(true)), shows},
        {"interstitial on VIVO", false, platformName::VIVO, op("ADShowChaPing"), shows},
        {"interstitial on OPPO", false, platformName::OPPO, op("ADShowChaPing"), shows},
        {"test native outside test mode", false, platformName::MI, op("ShowAdTestNative"), {}},
        {"native in test mode", true, platformName::MI, op("ADShowNative", Value(true)), testLine},
        {"interstitial in test mode", true, platformName::VIVO, op("ADShowChaPing"), testLine},
        {"test native in test mode", true, platformName::VIVO, op("ShowAdTestNative"), shows},
        {"banner in test mode",
         true,
         platformName::MI,
         op("ADShowBanner"),
         {"ADShowBanner", "host: ADShowBanner()"}},
        {"splash in test mode",
         true,
         platformName::MI,
         op("ADShowKaiPing"),
         {"ADShowKaiPing", "host: ADShowKaiPing()"}},
        {"reward in test mode",
         true,
         platformName::MI,
         op("ADShowReward", Value(std::string("Reward"))),
         {"ADShowReward:Reward", "host: ADShowReward(\"Reward\")"}},
        {"host interstitial in test mode",
         true,
         platformName::MI,
         fn(&AdEmpty::ADShowChaPing_Static),
         {"ADShowChaPing", "host: ADShowChaPing()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are static and keep the value of the previous row, so each row sets both.
        AdEmpty::isCallTestAD = c.testMode;
        AdEmpty::platform = c.platform;
        Log::clear();
        c.act(*this);
        EXPECT_THAT(Log::lines(), ElementsAreArray(c.lines));
    }
}

// Runs the same steps against both kinds of failure: host calls, reading the test mode, then
// accepting a reward offer. In each step the wrapper must swallow the error and keep its state.
TEST_F(AdEmptyHost, HostErrorsAreDroppedAndChangeNothing) {
    for (bool hostErrors : {true, false}) {
        SCOPED_TRACE(hostErrors ? "HostError" : "other exception");
        FailingHost failing(hostErrors);
        // The bridge holds a pointer to this local object, so the fixture's own host has to be put
        // back before the loop body ends.
        AndroidBridge::install(&failing);
        AdEmpty::platform = platformName::MI;
        bool paid = false;
        // The offer is made before the failing calls, so that a failure that paid it out or
        // dropped it would show.
        wrapper().ShowRewardPanel("offer", [&] { paid = true; });
        Log::clear();
        for (const char* name :
             {"ADShowKaiPing", "ADShowBanner", "ADShowChaPing", "ADShowQuit", "ADShowMoreExciting",
              "ADShowMobileType", "YinSiZhengCe", "Btn_DisableShowBanner", "Btn_EnableShowBanner",
              "Btn_CloseNativeAd", "SignoutOnlyAccount", "ADShowNative_IntervalTime",
              "ADShowNative_IntervalNumber"})
            op(name)(*this);
        op("ADShowReward", Value(std::string("Reward")))(*this);
        AdEmpty::ADShowChaPing_Static();
        // Thirteen operations from the list, ADShowReward and the static interstitial make 15.
        // Making the offer did not call the host.
        EXPECT_EQ(failing.calls, 15);
        // Only the wrapper's own lines: nothing about the failures.
        for (const std::string& line : Log::lines()) {
            EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("crashed")));
            EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("no method")));
        }
        EXPECT_EQ(AdEmpty::platform, platformName::MI);
        // A test mode that cannot be read stays as it was.
        AdEmpty::isCallTestAD = true;
        // The mode was set to true just before, so a fallback to false on a failed read would be
        // noticed.
        wrapper().InitTestAD();
        EXPECT_TRUE(AdEmpty::isCallTestAD);
        // The second round needs test mode off, or ADShowChaPing would stop before the host and
        // the count would be 14.
        AdEmpty::isCallTestAD = false;
        // The failed ADShowReward call above must leave the offer open.
        ASSERT_TRUE(wrapper().onReward);
        EXPECT_FALSE(paid);
        // Accepting an offer the host cannot show must not freeze the game: no report would come.
        EXPECT_TRUE(tap(std::string(kRewardDialog) + "/Button_Yes"));
        // A scale of 1 means the game keeps running. The dialog closes all the same, but the offer
        // is not used up.
        EXPECT_EQ(GameClock::timeScale(), 1.0f);
        EXPECT_FALSE(shown(kRewardDialog));
        EXPECT_TRUE(wrapper().onReward) << "the offer stays pending";
        AndroidBridge::install(&host());
    }
}

// ---------------------------------------------------------------- creation

class AdEmptyCreation : public AdFixture {};

namespace {
// One way the host can answer when asked for its test mode, with the mode before the wrapper is
// created and the mode expected afterwards.
struct TestModeCase {
    const char* name;
    std::optional<std::string> isTestAd; // none: the host has no such field
    bool before;
    bool expected;
};
// Only the exact text "true" turns the mode on. Any other text, "True", "1" and the empty one
// included, turns it off, and a missing field leaves it as it was.
const TestModeCase testModeCases[]{
    {"true", "true", false, true},
    {"false", "false", true, false},
    {"capitalised", "True", false, false},
    {"one", "1", false, false},
    {"empty", "", true, false},
    {"field missing keeps the mode", std::nullopt, true, true},
    {"field missing keeps it off", std::nullopt, false, false},
};
} // namespace

// The base fixture does not load a scene by itself, so the test can prepare the host before the
// wrapper comes to life.
class TestModeAtCreation : public AdEmptyCreation, public ::testing::WithParamInterface<TestModeCase> {};

TEST_P(TestModeAtCreation, IsReadFromTheHost) {
    const TestModeCase& c = GetParam();
    // Stands for a host without the field: with true it answers a field read with HostError.
    FailingHost missing(true);
    // Something other than MI, so that finding MI after the load proves that creation set it.
    AdEmpty::platform = platformName::OPPO;
    AdEmpty::isCallTestAD = c.before;
    restart(c.isTestAd.has_value());
    if (c.isTestAd)
        host().setStaticString("isTestAd", *c.isTestAd);
    else
        AndroidBridge::install(&missing);
    // Drops the lines of the restart, so what is checked below was written while the scene loaded.
    Log::clear();
    load(Menu);
    EXPECT_EQ(AdEmpty::isCallTestAD, c.expected);
    EXPECT_EQ(AdEmpty::platform, platformName::MI) << "creation sets MI whatever the host says";
    // Other lines may appear too, so only the presence of these three is asked for: waking up,
    // claiming the instance and naming the platform.
    EXPECT_THAT(Log::lines(), ::testing::IsSupersetOf({"awake()...", "赋值自身instance", "MI"}));
    // Takes the pointer to the local host out of the bridge before that object goes out of scope.
    AndroidBridge::install(nullptr);
}
INSTANTIATE_TEST_SUITE_P(AdEmpty, TestModeAtCreation, ::testing::ValuesIn(testModeCases),
                         ByCaseName());

TEST_F(AdEmptyCreation, NoHostAtAllLeavesTheWrapperWorking) {
    // Here no host is installed afterwards, unlike in the test above, so calls have nowhere to go.
    restart(false);
    load(Menu);
    EXPECT_EQ(AdEmpty::platform, platformName::MI);
    wrapper().ADShowBanner();
    wrapper().ShowRewardPanel("", [] {});
    // Without a host the offer must not stop the clock, as no report could start it again.
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_TRUE(Log::contains("ADShowBanner"));
}

TEST_F(AdEmptyCreation, TheFirstWrapperLivesOnAndLaterOnesRemoveThemselves) {
    load(Menu);
    // Kept to compare with later: after each load the shared reference must still point to this
    // same wrapper.
    Ref<AdEmpty> first = AdEmpty::Instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->object().survivesLoads());
    // The host picks a store; a later scene's wrapper must not undo that.
    host().send("AdEmpty", "ChangePlatform", std::string("0"));
    // The host's message is handled during a frame, so one has to run before the platform is read.
    frames(1);
    // Creation sets MI, so a platform of OPPO is a marker: if the second scene's wrapper ran its
    // full setup, the value would go back to MI.
    ASSERT_EQ(AdEmpty::platform, platformName::OPPO);

    // Offer made in the first scene, looked up there.
    wrapper().ShowRewardPanel("offer", [] {});
    // From here on the log covers only the second load, which lets the counts below speak about
    // the newcomer alone.
    Log::clear();
    SceneLoader::loadScene(Drive);
    frames(2);

    EXPECT_EQ(AdEmpty::Instance, first);
    ASSERT_TRUE(first);
    EXPECT_EQ(findComponents<AdEmpty>(true).size(), 1u);
    EXPECT_EQ(rt_->findByName("AdEmpty"), first->objectRef());
    // The newcomer wakes up, finds the place taken and logs that it destroys itself.
    EXPECT_THAT(Log::lines(), ::testing::IsSupersetOf({"awake()...", "销毁自身"}));
    // The line for claiming the instance must be absent, as only the first wrapper may write it.
    EXPECT_EQ(Log::count("赋值自身instance"), 0u);
    EXPECT_EQ(AdEmpty::platform, platformName::OPPO);

    // The survivor's dialog still answers its buttons, once per tap, and host reports reach it.
    EXPECT_TRUE(shown(kRewardDialog));
    EXPECT_TRUE(tap(std::string(kRewardDialog) + "/Button_Yes"));
    // Exactly one call for one tap; a button wired a second time by the load would give two.
    EXPECT_EQ(calls("ADShowReward"), 1);
    host().send("AdEmpty", "ChangePlatform", std::string("1"));
    frames(1);
    // The platform was still OPPO, so MI shows that a message sent by object name finds the
    // survivor.
    EXPECT_EQ(AdEmpty::platform, platformName::MI);

    // And it survives a further load, back to where it came from.
    SceneLoader::loadScene(Menu);
    frames(2);
    EXPECT_EQ(AdEmpty::Instance, first);
    EXPECT_EQ(findComponents<AdEmpty>(true).size(), 1u);
}

TEST_F(AdEmptyCreation, StartSwitchesTheConsoleOffButKeepsTheCapture) {
    // Quiet is the scene that the game-over test below uses for having no wrapper, so the switch
    // must not depend on one.
    for (int scene : {Menu, Quiet}) {
        SCOPED_TRACE(scene);
        // Turned on again in each round, because the first scene has already switched it off.
        Log::setConsoleOutput(true);
        rt_->loadNow(scene);
        // Start code runs in the frame after the load, so the setting is checked only after this.
        frames(1);
        EXPECT_FALSE(Log::consoleOutput());
        Log::write("still captured");
        EXPECT_TRUE(Log::contains("still captured"));
    }
}

// ---------------------------------------------------------------- platform

class AdEmptyPlatform : public AdFixture {};

// The index is compared as exact text: "1" is MI, "2" is VIVO and anything else is OPPO. So " 1"
// with its leading space gives OPPO, as do an empty text and no argument at all.
TEST_F(AdEmptyPlatform, TheHostsChoiceDecidesWhatOppoOnlyElementsShow) {
    struct Case {
        const char* name;
        std::optional<std::string> index;
        platformName expected;
    };
    const std::vector<Case> cases{
        {"1 is MI", "1", platformName::MI},   {"2 is VIVO", "2", platformName::VIVO},
        {"0", "0", platformName::OPPO},       {"3", "3", platformName::OPPO},
        {"empty", "", platformName::OPPO},    {"no argument", std::nullopt, platformName::OPPO},
        {"a name", "MI", platformName::OPPO}, {"padded", " 1", platformName::OPPO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        // The host's call lands before the badge's first frame.
        rt_->loadNow(Menu);
        // Sent after the load, since creating a wrapper sets MI and would overwrite an earlier
        // choice.
        host().send("AdEmpty", "ChangePlatform", c.index);
        frames(2);
        EXPECT_EQ(AdEmpty::platform, c.expected);
        EXPECT_EQ(AdEmpty::CurrentPlateform(), c.expected);
        const bool oppo = c.expected == platformName::OPPO;
        EXPECT_EQ(shown("Canvas/OppoBadge"), oppo);
        // This line is logged once when the badge hides itself, so it is absent as long as the
        // badge stays.
        EXPECT_EQ(Log::count("成功设置"), oppo ? 0u : 1u);
    }
}

TEST_F(AdEmptyPlatform, AnOppoElementHidesOnceTheHostLeavesOppo) {
    rt_->loadNow(Drive);
    // "9" is not a known index and therefore means OPPO, which keeps the badge visible.
    host().send("AdEmpty", "ChangePlatform", std::string("9"));
    frames(3);
    ASSERT_TRUE(shown("Canvas/OppoBadge"));
    host().send("AdEmpty", "ChangePlatform", std::string("2"));
    // Several frames run on purpose: a badge that went on updating after hiding would log its line
    // more than once.
    frames(3);
    EXPECT_FALSE(shown("Canvas/OppoBadge"));
    EXPECT_EQ(Log::count("成功设置"), 1u) << "an inactive element gets no further frames";
}

// ---------------------------------------------------------------- game-over panels

class GameOverPanel : public AdFixture {};

TEST_F(GameOverPanel, EachTimeThePanelComesUpAnInterstitialIsAskedFor) {
    load(Menu);
    AdEmpty::platform = platformName::VIVO; // the interstitial is not gated by the store
    Log::clear();
    // The log and the host's call list are not cleared between rounds, so both counts grow by one
    // each time the panel is shown.
    for (int shownTimes = 1; shownTimes <= 2; ++shownTimes) {
        obj("Canvas/GameOverPanel").setActive(true);
        frames(1);
        // Hidden again so that the next round is a fresh activation; setting an active object
        // active would show nothing new.
        obj("Canvas/GameOverPanel").setActive(false);
        EXPECT_EQ(Log::count("游戏结束"), static_cast<size_t>(shownTimes));
        EXPECT_EQ(calls("ADShowNative"), shownTimes);
    }
}

TEST_F(GameOverPanel, WithoutAWrapperThePanelStillComesUp) {
    load(Quiet);
    Log::clear();
    obj("GameOverPanel").setActive(true);
    frames(1);
    // The panel writes its game-over line and nothing else: the request for an advert is skipped
    // when there is no wrapper.
    EXPECT_THAT(Log::lines(), ElementsAreArray({"游戏结束"}));
    EXPECT_EQ(calls("ADShowNative"), 0);
}

} // namespace
} // namespace adtest
