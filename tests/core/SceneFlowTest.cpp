// Moving between the real scenes: what each scene change stores before it loads, where it lands,
// the loading dots, resuming, leaving the exit page, quitting and the black camera.
#include "CoreFixture.h"

#include "platform/camera/Camera.h"
#include "platform/tween/TweenAnimation.h"

#include <chrono>
#include <functional>
#include <optional>

using namespace coretest;
using ::testing::IsEmpty;

namespace {

// One row is one trip between scenes: load "from", call "op", expect "to". The operation is a
// pointer to a member of PlayManager, so a single test body can serve every button that changes
// scene.
struct FlowCase {
    const char* name;
    Scene from;
    void (PlayManager::*op)();
    Scene to;
    std::optional<int> previewBefore; // the stored "Preview" before; nothing: absent
    // An absent key and a stored 0 are different results. A first start of the driving scene
    // leaves "Preview" at 0, so ResultToMenu goes from absent to 0, while ShowroomToMenu, which
    // never enters the drive, stays absent.
    std::optional<int> previewAfter;  // the stored "Preview" when the load is asked; nothing: absent
    // A row that sets this must also give previewAfter, because the test then reads that value
    // without checking that it is there.
    bool writesPreview = false;       // the operation sets the controller's preview flag as it stores it
};

class Flow : public CoreFixture, public ::testing::WithParamInterface<FlowCase> {};

} // namespace

TEST_P(Flow, StoresTheSceneThenLoadsIt) {
    const FlowCase& c = GetParam();
    // Stored ahead of the load so that the scene already finds it when it starts. An empty value
    // writes nothing, which leaves the key absent.
    if (c.previewBefore) store().setInt("Preview", *c.previewBefore);
    load(c.from);
    // Raised by hand so that its clearing can be seen, either by the operation itself or by the
    // arrival of the new scene.
    pm().MissionActive = true;
    (pm().*c.op)();

    // Written before the switch, which comes at the next frame.
    EXPECT_EQ(store().getInt("ThisScene"), static_cast<int>(c.to));
    EXPECT_EQ(pm().ActiveScene, static_cast<int>(c.to));
    EXPECT_TRUE(pm().LoadingScreen->activeSelf());
    EXPECT_EQ(store().hasKey("Preview"), c.previewAfter.has_value());
    if (c.previewAfter) {
        EXPECT_EQ(store().getInt("Preview"), *c.previewAfter);
    }
    if (c.writesPreview) {
        EXPECT_EQ(pm().ShowPreview, *c.previewAfter);
    }
    // Only the trip from the drive to the showroom drops the job at once. In DriveToMenu, for
    // example, the flag is still true here and goes false only after the arrival.
    bool showroomFromDrive = c.from == PlayOne && c.to == Home;
    EXPECT_EQ(pm().MissionActive, !showroomFromDrive);
    EXPECT_EQ(SceneLoader::activeSceneIndex(), static_cast<int>(c.from));

    // The menu loads on a worker thread, so its arrival is a matter of wall-clock time.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each pass runs a frame, so the game can complete the switch. If the deadline passes, the
    // loop ends and the scene check below fails instead of the test hanging. Where "from" equals
    // "to", as in the retries, the loop does not run at all.
    while (SceneLoader::activeSceneIndex() != static_cast<int>(c.to) &&
           std::chrono::steady_clock::now() < giveUp)
        frames(1);
    // For a row that reloads its own scene, these are the frames in which the reload takes place.
    frames(2);
    EXPECT_EQ(SceneLoader::activeSceneIndex(), static_cast<int>(c.to));
    // In the rows that stay in one scene the index cannot show a reload, but this flag can: it was
    // still true before the switch.
    EXPECT_FALSE(pm().MissionActive) << "a new scene starts with no job";
    EXPECT_FALSE(pm().LoadingScreen->activeSelf());
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_THAT(faultLines(), IsEmpty());
}

// Entering the drive from the menu or the showroom stores 1, and a restart inside the drive keeps
// what was stored, even when it is asked for through SceneTwo. The showroom stores 0 when reached
// from the drive and 1 otherwise. Going to the menu leaves an existing value alone.
INSTANTIATE_TEST_SUITE_P(
    Operations, Flow,
    ::testing::Values(
        FlowCase{"MenuToDrive", Garage, &PlayManager::SceneTwo, PlayOne, {}, 1, true},
        FlowCase{"ShowroomToDrive", Home, &PlayManager::SceneTwo, PlayOne, 0, 1, true},
        FlowCase{"RetryKeepsPreviewOff", PlayOne, &PlayManager::Retry, PlayOne, 0, 0},
        FlowCase{"RetryKeepsPreviewOn", PlayOne, &PlayManager::SceneTwo, PlayOne, 1, 1},
        FlowCase{"MenuToShowroom", Garage, &PlayManager::SceneThree, Home, {}, 1, true},
        FlowCase{"ShowroomToShowroom", Home, &PlayManager::PauseRetry, Home, 0, 1, true},
        FlowCase{"DriveToShowroom", PlayOne, &PlayManager::PauseRetry, Home, 1, 0, true},
        FlowCase{"DriveToShowroomAsSceneThree", PlayOne, &PlayManager::SceneThree, Home, {}, 0, true},
        FlowCase{"DriveToMenu", PlayOne, &PlayManager::HomeCall, Garage, 1, 1},
        FlowCase{"ResultToMenu", PlayOne, &PlayManager::Levelcomp_HomeCall, Garage, {}, 0},
        FlowCase{"ShowroomToMenu", Home, &PlayManager::HomeCall, Garage, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreFixture, ShowroomLogsGameStart) {
    load(Garage);
    pm().SceneThree();
    EXPECT_EQ(Log::count("游戏开始"), 1u);
}

// Going home from the pause page: the menu must not start frozen, and the menu loads while the
// loading dots keep going.
TEST_F(CoreFixture, HomeFromPauseRunsTimeAgainAndLoadsInTheBackground) {
    load(PlayOne);
    frames(60); // the scene's fade-in is over
    pm().PanelSettings(4);
    // Without stopped time here, the check for 1 after HomeCall would pass even if the call
    // restored nothing.
    ASSERT_EQ(GameClock::timeScale(), 0.0f);
    pm().HomeCall();
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_FALSE(pm().PauseGame);
    EXPECT_TRUE(pages().FadePanel->playing);
    frames(1);
    // A quick background load may already be finished after one frame, so both a running load and
    // a completed one are accepted.
    EXPECT_TRUE(SceneLoader::loading() || SceneLoader::activeSceneIndex() == Garage);
}

TEST_F(CoreFixture, GameContinueResumesWithoutTouchingPanels) {
    load(PlayOne);
    pm().PanelSettings(4);
    // Taken while paused and compared after the call: whatever the pause page put up must still be
    // up, since only the clock and the flag change.
    std::vector<std::string> paused = panelsOn();
    pm().GameContinue();
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_FALSE(pm().PauseGame);
    EXPECT_EQ(panelsOn(), paused);
}

// ---------------------------------------------------------------------------------------------
// The loading dots.

TEST_F(CoreFixture, LoadingDotsFillUpAndStartOver) {
    load(Garage);
    pm().LoadingScreen->setActive(true);
    pm().startRoutine(pm().LoadingImage());
    // Reads the dots in child order, so "110" means that the first two are lit and the third is
    // dark.
    auto dots = [&] {
        std::string d;
        for (size_t i = 0; i < 3; ++i)
            d += pm().LoadingScreen->child(i)->activeSelf() ? '1' : '0';
        return d;
    };
    struct Sample {
        double at; // game seconds since the start
        const char* dots;
    };
    double start = GameClock::time();
    // One round lasts five seconds: dots appear at 1, 2 and 4 seconds and all go dark at 5. The
    // samples sit a tenth of a second from these edges, with 3.9 and 4.1 on both sides of the
    // longer wait. The times after 5 check that the second round keeps the same rhythm.
    for (Sample s : {Sample{0.1, "000"}, Sample{0.9, "000"}, Sample{1.1, "100"}, Sample{2.1, "110"},
                     Sample{3.9, "110"}, Sample{4.1, "111"}, Sample{5.1, "000"}, Sample{6.1, "100"},
                     Sample{7.1, "110"}, Sample{9.1, "111"}, Sample{10.1, "000"}}) {
        // Runs up to a time counted from the start, not by a fixed step, so frame rounding does
        // not add up from sample to sample.
        runFor(start + s.at - GameClock::time());
        EXPECT_EQ(dots(), s.dots) << "at " << s.at;
    }

    // Waits are game time: paused, the dots stand still.
    GameClock::setTimeScale(0.0f);
    std::string held = dots();
    // The last sample was at 10.1, so the next dot would be due at 11. These frames last well
    // beyond that in real time, so a wait that ignored the pause would show.
    frames(240);
    EXPECT_EQ(dots(), held);
}

TEST_F(CoreFixture, LoadingDotsStopWithTheirScene) {
    load(Garage);
    pm().SceneTwo();
    frames(2);
    EXPECT_EQ(SceneLoader::activeSceneIndex(), PlayOne);
    // Longer than a full round of dots, so a routine that outlived the menu would have to touch
    // them and could leave a fault line.
    runFor(6);
    EXPECT_THAT(faultLines(), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Leaving the exit page brings back the page that was showing.

namespace {

struct ExitCase {
    int screenNum;
    const char* shown; // a panel or page element that the replayed page shows; "" for none
    // Differs from screenNum only for 2, which replays the garage page and so ends as 0.
    int screenAfter;
};

class ExitPage : public CoreFixture, public ::testing::WithParamInterface<ExitCase> {};

} // namespace

TEST_P(ExitPage, ReplaysThePageOfScreenNum) {
    const ExitCase& c = GetParam();
    load(Garage);
    pages().ExitOnButton();
    ASSERT_TRUE(pm().ExitPanel->activeSelf());
    // Time and the pause flag start in the opposite state to the one expected, so the checks at
    // the end prove that ExitToGame changed them.
    GameClock::setTimeScale(0.0f);
    pm().PauseGame = true;
    // Set directly, so that numbers no page has, such as 6 and -1, can be tried as well.
    pages().screenNum = c.screenNum;

    pm().ExitToGame();

    EXPECT_FALSE(pm().ExitPanel->activeSelf());
    EXPECT_EQ(pages().screenNum, c.screenAfter);
    if (*c.shown) {
        EXPECT_TRUE(obj(c.shown).activeSelf()) << c.shown;
    }
    // Numbers outside 0 to 5 replay no page. 4 and 5 lie inside the range, so they skip this exact
    // check although their rows name no element.
    if (c.screenNum < 0 || c.screenNum > 5) {
        EXPECT_EQ(panelsOn(), std::vector<std::string>{"SettingBack"}) << "the reset alone";
    }
    EXPECT_FALSE(pages().FadeSettingPanel->object().activeSelf());
    EXPECT_EQ(GameClock::timeScale(), 1.0f);
    EXPECT_FALSE(pm().PauseGame);
    EXPECT_THAT(faultLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ScreenNums, ExitPage,
                         ::testing::Values(ExitCase{0, "UI/HomeGarage", 0}, ExitCase{1, "UI/StorePage", 1},
                                           ExitCase{2, "UI/HomeGarage", 0}, ExitCase{3, "UI/CityMapPanel", 3},
                                           ExitCase{4, "", 4}, ExitCase{5, "", 5}, ExitCase{6, "", 6},
                                           ExitCase{-1, "", -1}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             // The space and the minus sign of "screen -1" are not allowed in a
                             // GoogleTest name, so the text goes through caseName.
                             return caseName("screen " + std::to_string(info.param.screenNum));
                         });

TEST_F(CoreFixture, ExitToGameInTheDriveRestoresWheelSteering) {
    for (int controls : {1, 2}) {
        store().setInt("ControlsSet", controls);
        load(PlayOne);
        // Starts false for both modes: stored mode 1, the wheel, must turn it on, and mode 2 must
        // leave it off.
        pm().SteeringGet = false;
        pm().ExitToGame();
        EXPECT_EQ(pm().SteeringGet, controls == 1);
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(CoreFixture, QuitAsksThePlatformThenLogs) {
    load(Garage);
    pm().QuitGame();
    EXPECT_TRUE(Application::quitRequested());
    std::vector<std::string> lines = Log::lines();
    auto quit = std::find_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("Application: quit"); });
    auto said = std::find(lines.begin(), lines.end(), "退出");
    // Both lines must be found before their order means anything: a missing second line would be
    // the end position, and the comparison would still pass.
    ASSERT_NE(quit, lines.end());
    ASSERT_NE(said, lines.end());
    EXPECT_LT(quit, said);
}

TEST_F(CoreFixture, SceneOneClearsTheMainCameraToBlack) {
    for (Scene s : {Garage, PlayOne, Home}) {
        load(s);
        pm().SceneOne();
        // Stops the test if the scene has no main camera, because the next line reads through the
        // pointer.
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_EQ(Camera::main()->clearColor, glm::vec4(0, 0, 0, 1)) << sceneName(s);
    }
}
