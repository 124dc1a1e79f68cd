// The small presentation components: the splash timer, the exit advert picture draw, and the
// truck sounds that follow the volume sliders.
#include "tests/menus/MenuFixture.h"
#include "tests/support/CaseName.h"

#include "menus/RandomSelect.h"
#include "menus/SoundManager.h"
#include "menus/StartPromp.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SliderView.h"
#include "platform/ui/UiRect.h"

#include <set>

using namespace menutest;

namespace {
// One frame of the splash countdown: timer and scale are set just before a frame of dt seconds,
// and timerAfter and splashShowing are what must hold right after it.
struct SplashCase {
    const char* label;
    float timer;
    double dt;
    float scale;
    float timerAfter;
    bool splashShowing;
};
// The timer drops by dt times the time scale and stops at zero: 0.05 - 0.1 gives 0 rather than
// -0.05, 1.0 - 0.25 leaves 0.75, and scale 0 leaves 0.05 as it was. Zero itself counts as run out,
// so 0.1 - 0.1 must already hide the splash.
const SplashCase splashCases[] = {
    {"frame longer than what is left", 0.05f, 0.1, 1.0f, 0.0f, false},
    {"frame that ends it exactly", 0.1f, 0.1, 1.0f, 0.0f, false},
    {"time left", 1.0f, 0.25, 1.0f, 0.75f, true},
    {"game time standing still", 0.05f, 0.1, 0.0f, 0.05f, true},
    {"already run out", 0.0f, 0.1, 1.0f, 0.0f, false},
};
} // namespace

class SplashTimer : public MenuFixture, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTimer, RunsOutOnExactlyZeroAndHidesTheSplash) {
    const SplashCase& c = GetParam();
    Ref<SceneObject> splash = rt_->createObject("Splash");
    StartPromp& prompt = rt_->createObject("Prompt")->add<StartPromp>();
    prompt.splashScreen = splash;
    rt_->frame(0.0); // start: the splash goes at once
    ASSERT_FALSE(splash->activeSelf());
    splash->setActive(true); // brought back, as the advert start-up can
    // Timer and time scale are written after the start frame, so nothing the start does to them
    // can reach the frame under test.
    prompt.timer = c.timer;
    GameClock::setTimeScale(c.scale);
    rt_->frame(c.dt);
    EXPECT_FLOAT_EQ(prompt.timer, c.timerAfter);
    EXPECT_EQ(splash->activeSelf(), c.splashShowing);
}
INSTANTIATE_TEST_SUITE_P(Presentation, SplashTimer, ::testing::ValuesIn(splashCases),
                         [](const ::testing::TestParamInfo<SplashCase>& info) { return caseName(info.param.label); });

namespace {
// drawable is the exact set of pictures that must turn up over all seeds: one missing fails the
// case just as one too many does.
struct PictureCase {
    std::vector<std::string> pictures;
    std::set<std::string> drawable;
};
// The draw covers all but the last entry: three pictures give a or b, two always give a. A list of
// one has nothing before its last entry and still shows it.
const PictureCase pictureCases[] = {
    {{"a", "b", "c"}, {"a", "b"}},
    {{"a", "b"}, {"a"}},
    {{"only"}, {"only"}},
};
} // namespace

class ExitAdvertPicture : public MenuFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ExitAdvertPicture, IsNeverTheLastOfTheList) {
    const PictureCase& c = GetParam();
    Ref<SceneObject> ad = rt_->createObject("ExitAd");
    ad->add<UiRect>();
    ImageView& image = ad->add<ImageView>();
    Ref<SceneObject> page = rt_->createObject("ExitPage");
    // The page is inactive before RandomSelect is added, so the first activation comes in the loop
    // below, when the list and the image link are filled in.
    page->setActive(false);
    RandomSelect& select = page->add<RandomSelect>();
    for (const std::string& p : c.pictures)
        select.ExitAdImage.push_back(Picture{p});
    select.ExitAd = image.self<ImageView>();

    std::set<std::string> seen;
    // Fixed seeds make the outcome the same on every run, and thirty of them are enough to bring
    // up each drawable picture.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::seed(seed);
        page->setActive(true);
        seen.insert(image.picture.name);
        // Hiding the page again makes the next setActive(true) a real activation, and it is the
        // activation that draws.
        page->setActive(false);
    }
    EXPECT_EQ(seen, c.drawable);
}
INSTANTIATE_TEST_SUITE_P(Presentation, ExitAdvertPicture, ::testing::ValuesIn(pictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             // The name comes from the list length alone (of3, of2, of1), so a new
                             // row needs a length that no other row has.
                             return "of" + std::to_string(info.param.pictures.size());
                         });

TEST_F(MenuFixture, ExitAdvertWithNoPicturesKeepsWhatTheImageShows) {
    Ref<SceneObject> ad = rt_->createObject("ExitAd");
    ad->add<UiRect>();
    ImageView& image = ad->add<ImageView>();
    image.picture = Picture{"placeholder"};
    Ref<SceneObject> page = rt_->createObject("ExitPage");
    page->setActive(false);
    RandomSelect& select = page->add<RandomSelect>();
    select.ExitAd = image.self<ImageView>();
    // ExitAdImage was left empty, so this activation has nothing to draw from and must not blank
    // the image.
    page->setActive(true);
    EXPECT_EQ(image.picture.name, "placeholder");
}

namespace {
class SoundTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The controller only as the holder of the sliders: its own start-up is not wanted here.
        Ref<SceneObject> manager = rt_->createObject("Manager");
        // Adding the component is enough to publish PlayManager::instance, which the slider links
        // below use before any frame has run.
        manager->add<PlayManager>().setEnabled(false);
        effect = &slider("Effect");
        music = &slider("Music");
        PlayManager::instance->EffectSlider = effect->self<SliderView>();
        PlayManager::instance->MusicSlider = music->self<SliderView>();

        Ref<SceneObject> truck = rt_->createObject("Truck");
        horn = &rt_->createObject("Horn", truck)->add<AudioSource>();
        bgm = &rt_->createObject("Music", truck)->add<AudioSource>();
        sounds = &truck->add<SoundManager>();
        sounds->Horn = horn->self<AudioSource>();
        sounds->BGMusic = bgm->self<AudioSource>();
        // A frame of no length starts the components once all links are in place, without moving
        // game time on.
        rt_->frame(0.0);
    }
    SliderView& slider(const char* name) {
        Ref<SceneObject> o = rt_->createObject(name);
        o->add<UiRect>();
        return o->add<SliderView>();
    }
    // A frame as long as one fixed step gives the physics update its turn, which is where the
    // volumes are brought up to date.
    void physicsStep() { rt_->frame(GameClock::fixedDeltaTime()); }

    SliderView* effect = nullptr;
    SliderView* music = nullptr;
    AudioSource* horn = nullptr;
    AudioSource* bgm = nullptr;
    SoundManager* sounds = nullptr;
};
} // namespace

TEST_F(SoundTest, VolumesFollowTheSlidersByTheNextPhysicsStep) {
    effect->setValue(0.3f);
    music->setValue(0.8f);
    physicsStep();
    EXPECT_FLOAT_EQ(horn->volume, 0.3f);
    EXPECT_FLOAT_EQ(bgm->volume, 0.8f);

    // Only the music slider moves this time, so the horn staying at 0.3 shows that each slider
    // drives its own source.
    music->setValue(0.1f);
    physicsStep();
    EXPECT_FLOAT_EQ(bgm->volume, 0.1f);
    EXPECT_FLOAT_EQ(horn->volume, 0.3f);
}

TEST_F(SoundTest, MissingSourceOrSliderIsLeftAlone) {
    // Each pair lacks a different half: the music has a slider but no source, the horn a source
    // but no slider. The horn must keep its 0.6, and neither gap may write to the log.
    sounds->BGMusic = {};
    PlayManager::instance->EffectSlider = {};
    horn->volume = 0.6f;
    music->setValue(0.2f);
    Log::clear();
    physicsStep();
    EXPECT_FLOAT_EQ(horn->volume, 0.6f);
    EXPECT_EQ(Log::lines().size(), 0u);
}

TEST_F(SoundTest, MusicButtonFlipsStartWithTheSceneButLeavesPlaybackAlone) {
    bgm->loop = true;
    bgm->Play();
    // Two presses take the flag from its initial false to true and back, while the music started
    // above has to keep playing through both.
    for (bool expected : {true, false}) {
        sounds->PlayMusic();
        EXPECT_EQ(bgm->playOnCreation, expected);
        EXPECT_TRUE(bgm->playing);
    }
}
