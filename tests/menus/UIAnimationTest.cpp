// The page transitions: what each one leaves showing once its tweens have run, which controller
// panels and flags it switches, the page number it records and the time scale it leaves; the Back
// key in each scene; the exit page's random background; quitting through the advert wrapper.
#include "tests/menus/MenuFixture.h"
#include "tests/support/CaseName.h"

#include "platform/host/AndroidBridge.h"

#include <set>
#include <vector>

using namespace menutest;

namespace {

// Written into screenNum before the transition: a transition that leaves the page number alone
// leaves this.
constexpr int kUntouched = 7;

// One row is one operation in one scene. Pages and panels that expect does not name are not
// checked, so a row lists just what its transition is about.
struct TransitionCase {
    const char* label;
    int scene;
    const char* before; // a transition run (and its tweens run out) first; "" for none
    const char* op;
    bool actions;       // the fades and the first settings and job tweens have completion actions
    float scaleBefore;  // time scale set before anything runs
    // The stored choice decides whether the steering wheel returns with the driving page: after
    // JobPageToGame or CompleteToGame, 1 expects SteeringGet=on, while 2 and 3 expect it off.
    int controlsSet;    // the stored "ControlsSet"
    const char* expect; // page and controller states once the tweens have run
    // kUntouched here states that the operation must not write a page number at all.
    int screenNum;
    // Opening the settings toggles the pause instead of setting it: from scale 1 the row ends at
    // 0, but from 0 it ends at 1.
    float scaleAfter;
    const char* logLine; // a line the transition must have written; "" for none
};

// Before every transition the fixture shows the home page and its fade ("in"); every other page
// is hidden; of the controller's panels only HomeGarage and MiniMap are on. HomeGarage=off with
// SettingBack=on is the mark of the reset (layout 25).
const TransitionCase kTransitions[] = {
    {"home page comes back", Garage, "GarageToCityMap", "HomeToPage", false, 1, 0, "HomePage=in", 0, 1, ""},
    {"page to home", Garage, "", "PageToHome", false, 1, 0,
     "HomePage=out FadePanel=out HomeGarage=off SettingBack=on", kUntouched, 1, ""},
    {"page to home, fade with action", Garage, "", "PageToHome", true, 1, 0, "HomePage=out FadePanel=hidden",
     kUntouched, 1, ""},

    {"settings in the menu", Garage, "", "GarageToSettings", false, 1, 0,
     "PauseGame=on HomePage=hidden FadeSettingPanel=in SettingPanel=on SettingsPage=in PausePanel=off "
     "SettingBack=on HomeGarage=off",
     2, 0, ""},
    {"settings when already paused", Garage, "", "GarageToSettings", false, 0, 0,
     "PauseGame=on SettingPanel=on", 2, 1, ""},
    {"settings while driving", PlayOne, "", "GarageToSettings", false, 1, 0,
     "PauseGame=on HomePage=hidden SettingPanel=on SettingsPage=in PausePanel=on MiniMap=off SettingBack=off "
     "FadeSettingPanel=in",
     2, 0, ""},
    // The settings tween's own action pauses at step 5; the toggle at the end turns that back.
    {"settings while driving, tween with action", PlayOne, "", "GarageToSettings", true, 1, 0,
     "SettingPanel=on PausePanel=on MiniMap=off SettingBack=off", 2, 1, "Done Pause"},

    {"settings back in the menu", Garage, "GarageToSettings", "SettingsToGarage", false, 1, 0,
     "PauseGame=off SettingsPage=out FadeSettingPanel=out HomePage=in", 0, 1, ""},
    {"settings back in the menu, fade with action", Garage, "GarageToSettings", "SettingsToGarage", true, 1,
     0, "PauseGame=off FadeSettingPanel=hidden HomePage=in", 0, 1, ""},
    {"settings back while driving", PlayOne, "GarageToSettings", "SettingsToGarage", false, 1, 0,
     "PauseGame=off FadeSettingPanel=hidden MiniMap=on HomePage=in SettingsPage=out", 0, 1, ""},
    {"settings back while driving, fade with action", PlayOne, "GarageToSettings", "SettingsToGarage", true,
     1, 0, "FadeSettingPanel=hidden MiniMap=on PausePanel=off HomePage=in", 0, 1, ""},

    {"store in the menu", Garage, "", "GarageToStore", false, 1, 0,
     "HomePage=out FadeSettingPanel=in Store=in StorePanel=off HomeGarage=off SettingBack=on", 1, 1, ""},
    {"store in the showroom", Home, "", "GarageToStore", false, 1, 0, "HomePage=out Store=in", 1, 1, ""},
    // While driving the driving page is not taken out; the reset's restart brings it back in.
    {"store while driving", PlayOne, "", "GarageToStore", false, 1, 0,
     "HomePage=in Store=in FadeSettingPanel=in PlayPanel=off", 1, 1, ""},

    {"store back in the menu", Garage, "GarageToStore", "StoreToGarage", false, 1, 0,
     "Store=in FadeSettingPanel=out HomePage=in HomeGarage=on GarageMiddlePanel=on ProfileTopPanel=on "
     "ProfileBottomPanel=on SettingBack=on",
     0, 1, ""},
    {"store back in the menu, fade with action", Garage, "GarageToStore", "StoreToGarage", true, 1, 0,
     "FadeSettingPanel=hidden HomePage=in", 0, 1, ""},
    {"store back in the showroom", Home, "GarageToStore", "StoreToGarage", false, 1, 0,
     "ProfileTopPanel=on HomeGarage=off GarageMiddlePanel=off HomePage=in", 0, 1, ""},
    {"store back while driving", PlayOne, "GarageToStore", "StoreToGarage", false, 1, 0,
     "PlayPanel=on TimerPanel=on MiniMap=on MiniButton=on MinMapObj=on HomeGarage=off HomePage=in", 0, 1, ""},
    {"store back in another scene keeps the reset", Lobby, "GarageToStore", "StoreToGarage", false, 1, 0,
     "HomeGarage=off ProfileTopPanel=off PlayPanel=off MiniMap=off SettingBack=on HomePage=in", 0, 1, ""},

    {"city map", Garage, "", "GarageToCityMap", false, 1, 0,
     "CityMapPanel=on HomePage=out FadePanel=in CityMap=in HomeGarage=on", 3, 1, ""},
    {"city map, fade with action", Garage, "", "GarageToCityMap", true, 1, 0,
     "CityMapPanel=on FadePanel=hidden CityMap=in", 3, 1, ""},
    {"city map back", Garage, "GarageToCityMap", "CityMapToGarage", false, 1, 0,
     "CityMap=out FadePanel=in HomePage=in CityMapPanel=on", 0, 1, ""},
    {"city map back, fade with action", Garage, "GarageToCityMap", "CityMapToGarage", true, 1, 0,
     "CityMapPanel=off CityMap=hidden FadePanel=hidden HomePage=in", 0, 1, ""},
    {"map to the store", Garage, "GarageToCityMap", "MapToGarage", false, 1, 0,
     "CityMap=out CityMapPanel=on FadePanel=in Store=hidden HomePage=out", kUntouched, 1, ""},
    {"map to the store, fade with action", Garage, "GarageToCityMap", "MapToGarage", true, 1, 0,
     "CityMapPanel=off FadePanel=hidden Store=hidden", kUntouched, 1, ""},

    {"job page", PlayOne, "", "GameToJobPage", false, 1, 0, "HomePage=out JobPanel=on JobPage=in", 4, 1, ""},
    {"job page, tween with action", PlayOne, "", "GameToJobPage", true, 1, 0, "JobPanel=off JobPage=hidden",
     4, 1, ""},
    {"job page back, steering wheel", PlayOne, "GameToJobPage", "JobPageToGame", false, 1, 1,
     "SteeringGet=on JobPanel=off JobPage=hidden PlayPanel=on MinMapObj=on HomePage=in", 0, 1, ""},
    {"job page back, touch buttons", PlayOne, "GameToJobPage", "JobPageToGame", false, 1, 2,
     "SteeringGet=off PlayPanel=on HomePage=in", 0, 1, ""},
    {"job result", PlayOne, "JobPageToGame", "CompleteJob", false, 1, 1,
     "SteeringGet=off CompletePanel=on JobCompletePage=in HomePage=out", 5, 1, ""},
    {"job result back", PlayOne, "CompleteJob", "CompleteToGame", false, 1, 1,
     "SteeringGet=on CompletePanel=off JobCompletePage=hidden PlayPanel=on MinMapObj=on HomePage=in", 0, 1,
     ""},
    {"job result back, touch buttons", PlayOne, "CompleteJob", "CompleteToGame", false, 1, 3,
     "SteeringGet=off", 0, 1, ""},

    {"exit page", Garage, "", "ExitOnButton", false, 1, 0,
     "ExitPanel=on FadeSettingPanel=in HomeGarage=off SettingBack=on", kUntouched, 1, ""},
    {"exit page in the menu, fade with action", Garage, "", "ExitOnButton", true, 1, 0, "ExitPanel=on",
     kUntouched, 1, ""},
    {"exit page while driving, fade with action", PlayOne, "", "ExitOnButton", true, 1, 0,
     "ExitPanel=on FadeSettingPanel=in", kUntouched, 0, "unknown read"},
    {"information", Garage, "", "InfoActive", false, 1, 0, "InfoPanel=in HomePage=in", kUntouched, 1, ""},
    {"reset", Garage, "GarageToCityMap", "DoReset", false, 1, 0,
     "CityMapPanel=off CityMap=hidden HomePage=in HomeGarage=off SettingBack=on MiniMap=off", kUntouched, 1,
     ""},
};

// Operations are called by name, as the table stores them, and exactly one component on the UI
// object must answer. A misspelled name gives a count of 0 and is reported with the name.
class TransitionTest : public MenuFixture {
protected:
    void call(const char* op) {
        SceneObject& uiObject = ui().object();
        ASSERT_EQ(rt_->callOperation(uiObject, op, Value()), 1) << op;
    }
};

} // namespace

class Transition : public TransitionTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(Transition, LeavesItsPagesPanelsPageNumberAndTimeScale) {
    const TransitionCase& c = GetParam();
    // Cleared before the load, so the error check at the end covers the scene start, the preparing
    // transition and the tested one alike.
    Log::clear();
    // Stored before the load, so the setting is in place whether it is read at scene start or only
    // when a transition runs.
    session_->store().setInt("ControlsSet", c.controlsSet);
    load(c.scene);
    // The completion flags and the time scale are set after the opening tweens have run out, so
    // the scene starts in the same way for every row and they affect only the transitions.
    setCompletionActions(c.actions);
    GameClock::setTimeScale(c.scaleBefore);
    // The preparing transition gets its own 60 frames, so the tested one begins from settled
    // pages. Its time scale is carried over on purpose: GarageToSettings leaves 0, and
    // SettingsToGarage has to bring that back to 1.
    if (*c.before) {
        call(c.before);
        frames(60);
    }
    // Written after the preparing transition, which may record a number of its own.
    // GarageToCityMap leaves 3, for example, and only because 7 replaces it can the MapToGarage
    // row show that the number is left alone.
    ui().screenNum = kUntouched;

    call(c.op);
    frames(60);

    // The states are read only now because a page counts as in or out at the very ends of its
    // tween; earlier it would read as moving.
    expectStates(c.expect);
    EXPECT_EQ(ui().screenNum, c.screenNum);
    EXPECT_EQ(GameClock::timeScale(), c.scaleAfter);
    if (*c.logLine) {
        EXPECT_TRUE(Log::contains(c.logLine)) << c.logLine;
    }
    expectNoCallbackErrors();
}
INSTANTIATE_TEST_SUITE_P(Pages, Transition, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<TransitionCase>& info) {
                             const TransitionCase& c = info.param;
                             // Label, operation and scene together form the test name, so that
                             // combination has to differ between rows.
                             return caseName(std::string(c.label) + " " + c.op + " in " + sceneName(c.scene));
                         });

class SceneStart : public TransitionTest, public ::testing::WithParamInterface<int> {};

TEST_P(SceneStart, FadesInAndBringsTheHomePage) {
    const int scene = GetParam();
    // loadNow is used instead of load, which would run 60 frames first. The checks right below
    // therefore show that the instance is published by the load itself.
    rt_->loadNow(scene);
    ASSERT_TRUE(UIAnimation::instance);
    EXPECT_EQ(UIAnimation::instance->object().name(), "UI");
    frames(60);
    // With the tweens run out, the start must have brought in the home page and its fade and left
    // the other pages inactive.
    expectStates("FadePanel=in HomePage=in Store=hidden SettingsPage=hidden");
    EXPECT_EQ(ui().screenNum, 0);
}
INSTANTIATE_TEST_SUITE_P(Pages, SceneStart, ::testing::Values(Garage, PlayOne, Home),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sceneName(info.param)); });

TEST_F(TransitionTest, MiniMapShowsExactlyWhenTheArgumentIsFalse) {
    load(PlayOne);
    // The argument works the opposite way to its name: true hides the map. The fixture starts with
    // the map on, so true comes first to make a visible change, then false brings it back and true
    // hides it again.
    for (bool active : {true, false, true}) {
        SCOPED_TRACE(active);
        ASSERT_EQ(rt_->callOperation(ui().object(), "miniMapActive", Value(active)), 1);
        EXPECT_EQ(state("MiniMap"), active ? "off" : "on");
    }
}

TEST_F(TransitionTest, PauseToggleTurnsStillTimeOnAndRunningTimeOff) {
    load(Garage);
    struct Case {
        float before, after;
    };
    // Only a scale of exactly 0 counts as paused and becomes 1. Any other scale counts as running,
    // so 0.5 goes to 0, and the next toggle would give 1, not 0.5.
    for (Case c : {Case{0.0f, 1.0f}, Case{1.0f, 0.0f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(c.before);
        GameClock::setTimeScale(c.before);
        ui().OnCompletePause();
        EXPECT_EQ(GameClock::timeScale(), c.after);
    }
}

// ---------------------------------------------------------------- the Back key

namespace {

// One row is one press of Back held for kHeldFrames. The two line counts are exact, so a 0 means
// that the line must not be written at all.
struct BackCase {
    const char* label;
    int scene;
    bool actions;
    // When set, Back in the menu resets the panels before it opens the exit page, which shows as
    // HomeGarage=off. The row without it keeps HomeGarage=on.
    bool resetFirst; // AdmoveRemove
    bool exitOpen;   // the exit panel is showing when the key goes down
    const char* expect;
    int screenNum;
    float scaleAfter;
    int donePause;   // "Done Pause" lines
    int unknownRead; // "unknown read" lines
};

// More than one frame, so that work done once per press can be told from work repeated while the
// key is down: the driving row with completion actions expects one "Done Pause" but three "unknown
// read" lines.
constexpr int kHeldFrames = 3;

// The scene decides what Back opens: the exit page in the menu and in Lobby, the settings while
// driving, no page in the showroom. With the exit panel already up, all three scenes tried end
// alike: the home page in, the settings fade hidden, the page number untouched and time running.
const BackCase kBack[] = {
    {"menu opens the exit page after a reset", Garage, false, true, false,
     "ExitPanel=on ExitMenu=in FadeSettingPanel=in HomeGarage=off SettingBack=on", kUntouched, 1, 0, 0},
    {"menu without the reset", Garage, false, false, false, "ExitPanel=on ExitMenu=in HomeGarage=on",
     kUntouched, 1, 0, 0},
    {"another scene behaves as the menu", Lobby, false, true, false,
     "ExitPanel=on ExitMenu=in HomeGarage=off", kUntouched, 1, 0, 0},
    {"showroom changes no page", Home, false, true, false,
     "ExitPanel=off ExitMenu=hidden FadeSettingPanel=in HomePage=in SettingPanel=off HomeGarage=on",
     kUntouched, 1, 0, 0},
    {"driving opens the settings and pauses", PlayOne, false, true, false,
     "SettingPanel=on SettingsPage=in PausePanel=on PauseGame=on MiniMap=off FadeSettingPanel=in "
     "ExitPanel=off",
     2, 0, 0, 0},
    // Opened once while held; the backdrop's hold repeats every held frame.
    {"driving with completion actions", PlayOne, true, true, false, "SettingPanel=on PausePanel=on", 2, 0, 1,
     kHeldFrames},
    {"menu with the exit page up", Garage, true, true, true,
     "FadeSettingPanel=hidden HomeGarage=on HomePage=in", kUntouched, 1, 0, 0},
    {"showroom with the exit page up", Home, true, true, true, "FadeSettingPanel=hidden HomePage=in",
     kUntouched, 1, 0, 0},
    {"driving with the exit page up", PlayOne, true, true, true,
     "SettingPanel=off FadeSettingPanel=hidden HomePage=in PauseGame=off", kUntouched, 1, 0, 0},
};

} // namespace

class BackKey : public MenuFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, InEachScene) {
    const BackCase& c = GetParam();
    load(c.scene);
    setCompletionActions(c.actions);
    ui().AdmoveRemove = c.resetFirst;
    // The panel is switched on directly and not through ExitOnButton, so no exit tween, reset or
    // background draw has happened before the key goes down.
    if (c.exitOpen) pm().ExitPanel->setActive(true);
    ui().screenNum = kUntouched;
    // Cleared after the set-up, so the line counts below belong to the key press alone.
    Log::clear();

    Input::hold("escape");
    frames(kHeldFrames);
    Input::release("escape");
    // These frames run with the key up. They let the tweens finish and would also reveal a page
    // that opens on the release.
    frames(60);

    expectStates(c.expect);
    EXPECT_EQ(ui().screenNum, c.screenNum);
    EXPECT_EQ(GameClock::timeScale(), c.scaleAfter);
    EXPECT_EQ(Log::count("Done Pause"), static_cast<size_t>(c.donePause));
    EXPECT_EQ(Log::count("unknown read"), static_cast<size_t>(c.unknownRead));
    expectNoCallbackErrors();
}
INSTANTIATE_TEST_SUITE_P(Pages, BackKey, ::testing::ValuesIn(kBack),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                             // The scene is part of the name, so a label may be used again in a
                             // different scene.
                             return caseName(std::string(info.param.label) + " " + sceneName(info.param.scene));
                         });

// ---------------------------------------------------------------- the exit page

TEST_F(MenuFixture, ExitBackgroundIsOneOfThreeAndTheOnlyOneShowing) {
    load(Garage);
    std::set<int> drawn;
    // Forty fixed seeds keep the test repeatable and are enough for each of the three backgrounds
    // to come up.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        Log::clear();
        // Nothing is closed between draws, so each call must also hide the picture that the one
        // before it showed. No frame runs either: the pictures have to be right as soon as the
        // call returns.
        ui().ExitOnButton();
        const int r = ui().rang;
        // The range is asserted first because the loop below compares rang with the picture
        // numbers 1 to 3, and a value outside them would match no picture.
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 3);
        drawn.insert(r);
        const bool shown[] = {ui().BgImg1->activeSelf(), ui().BgImg2->activeSelf(),
                              ui().BgImg3->activeSelf()};
        // i counts from 0 and rang from 1: a draw of 2 must show shown[1], which is BgImg2, and
        // neither of the others.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown[i], i + 1 == r) << "BgImg" << i + 1;
        // The log is cleared for each seed, so this line must come from the current draw; a draw
        // of 2 writes "rang2".
        EXPECT_TRUE(Log::contains("rang" + std::to_string(r)));
    }
    // The range is already checked inside the loop, so what this adds is that none of the three is
    // left out.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST_F(MenuFixture, ExitBackgroundRepeatsForTheSameSeed) {
    load(Garage);
    std::vector<int> first, second;
    for (std::vector<int>* run : {&first, &second}) {
        // The seed is set once per run and not before each draw, so the whole sequence of ten has
        // to repeat, not just its first value.
        Random::seed(99);
        for (int i = 0; i < 10; ++i) {
            ui().ExitOnButton();
            run->push_back(ui().rang);
        }
    }
    EXPECT_EQ(first, second);
}

namespace {
// Records the host calls the game makes.
class RecordingHost : public HostActivity {
public:
    // The method name is copied into a string, because the view need not stay valid after the call
    // returns. The argument is not recorded.
    void call(std::string_view method, const std::optional<std::string>&) override {
        calls.emplace_back(method);
    }
    std::string getStaticString(std::string_view) override { return ""; }
    std::vector<std::string> calls;
};
} // namespace

TEST_F(MenuFixture, ExitLogsAndAsksTheHostForTheQuitAdvert) {
    load(Garage);
    RecordingHost host;
    AndroidBridge::install(&host);
    ASSERT_EQ(rt_->callOperation(ui().object(), "Exit", Value()), 1);
    // The bridge was given the address of a local object, so it is taken out again before the test
    // ends. The recorded calls stay readable, since the test still owns the host.
    AndroidBridge::install(nullptr);
    // The logged text is Chinese for "exit" and is compared as written, so this file's encoding
    // has to match that of the logged string.
    EXPECT_TRUE(Log::contains("退出"));
    // Comparing the whole list demands exactly one host call: a second request, or another call
    // beside it, would fail as well.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ADShowQuit"}));
}
