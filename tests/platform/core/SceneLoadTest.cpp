// Scene switching: when it happens, what survives, what the scene reports about itself.
#include "RuntimeFixture.h"

#include <chrono>
#include <thread>

using ::testing::ElementsAre;

namespace {
struct LoadAsker : Recorder {};
} // namespace

TEST_F(RuntimeTest, SynchronousLoadSwitchesAtTheStartOfTheNextFrame) {
    rt_->loadNow(0);
    EXPECT_EQ(rt_->activeSceneName(), "garage");
    EXPECT_EQ(rt_->activeSceneIndex(), 0);
    frames(1);
    Ref<SceneObject> keeper = rt_->findByName("Keeper");
    Ref<SceneObject> one = rt_->findByName("One");
    ASSERT_TRUE(keeper && one);
    CallLog::clear();
    GameClock::setTimeScale(0.25f);
    SceneLoader::loadScene(1);
    EXPECT_TRUE(one); // the asking operation finishes in the old scene
    EXPECT_EQ(SceneLoader::activeSceneName(), "garage");
    frames(1);
    EXPECT_EQ(SceneLoader::activeSceneName(), "PlayOne");
    EXPECT_EQ(SceneLoader::activeSceneIndex(), 1);
    EXPECT_FALSE(one);
    EXPECT_TRUE(keeper); // survivor keeps its handle
    EXPECT_EQ(GameClock::timeScale(), 0.25f);
    EXPECT_TRUE(rt_->findWithTag("Player"));
    EXPECT_EQ(rt_->find<Recorder>(), keeper->get<Recorder>()); // survivors are searched too
    // The new scene's components are created, then started in the same frame, before its frame pass.
    EXPECT_THAT(CallLog::of("Two"),
                ElementsAre("onCreate", "onEnable", "onStart", "onFrame", "onLateFrame", "onGui"));
    EXPECT_THAT(CallLog::of("One"), ElementsAre("onDisable", "onDestroy"));
}

TEST_F(RuntimeTest, LoadByNameAndUnknownNames) {
    rt_->loadNow(0);
    SceneLoader::loadScene("Home");
    frames(1);
    EXPECT_EQ(SceneLoader::activeSceneIndex(), 2);
    EXPECT_THROW(SceneLoader::loadScene("Nowhere"), DataError);
    EXPECT_THROW(SceneLoader::loadScene(7), DataError);
}

TEST_F(RuntimeTest, AsynchronousLoadSwitchesOnceItHasFinished) {
    rt_->loadNow(0);
    frames(1);
    SceneLoader::loadSceneAsync(2);
    // The load runs on its own thread; on a busy machine it may take many frames, so the wait is
    // bounded by time rather than by a count of frames that a slow scheduler can run through.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (SceneLoader::activeSceneName() != "Home" && std::chrono::steady_clock::now() < giveUp) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(SceneLoader::activeSceneName(), "Home");
    EXPECT_FALSE(SceneLoader::loading());
    EXPECT_TRUE(rt_->findByName("Keeper"));
}

TEST_F(RuntimeTest, ASecondCopyOfASurvivorIsJustAnotherObject) {
    rt_->loadNow(0);
    frames(1);
    SceneLoader::loadScene(0); // the menu again: a second keeper arrives, the first stays
    frames(1);
    size_t keepers = 0;
    for (auto& r : rt_->roots())
        if (r->name() == "Keeper") ++keepers;
    EXPECT_EQ(keepers, 2u);
}

TEST(SceneLoadHeadless, AsynchronousLoadLandsOnTheNextFrameWhenWaitingIsAskedFor) {
    RuntimeOptions options{std::filesystem::path(HAULAGE_FIXTURES) / "core"};
    options.waitForAsyncLoads = true;
    Runtime rt(options);
    rt.loadNow(0);
    rt.frame(1.0 / 60);
    SceneLoader::loadSceneAsync(2);
    EXPECT_EQ(SceneLoader::activeSceneName(), "garage");
    rt.frame(1.0 / 60);
    EXPECT_EQ(SceneLoader::activeSceneName(), "Home");
}
