// The audio source's timeline: playing from Play until the clip's length has passed (unless it
// loops), on unscaled time, and what a front end's output hears.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"

using ::testing::ElementsAre;

namespace {
// Turns each call into a line of text, so one list comparison checks the calls, their arguments
// and their order.
class RecordingOutput : public AudioOutput {
public:
    std::vector<std::string> calls;
    void play(HandleId, const std::string& clip, float volume, bool loop) override {
        // to_string writes six decimals, so 0.5 becomes "0.500000" and its first four characters
        // "0.50".
        calls.push_back("play " + clip + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    }
    void stop(HandleId) override { calls.push_back("stop"); }
    void setVolume(HandleId, float volume) override {
        calls.push_back("volume " + std::to_string(volume).substr(0, 4));
    }
};

class AudioTest : public RuntimeTest {
public:
    // The installed output and the time scale are global. Left as they are, they would carry over
    // into later tests.
    void TearDown() override {
        Audio::install(nullptr);
        GameClock::setTimeScale(1.0f);
        RuntimeTest::TearDown();
    }
    AudioSource& addSource(const std::string& clip) {
        AudioSource& s = rt_->createObject("Horn")->add<AudioSource>();
        s.clip = clip;
        return s;
    }
    // Quarter-second frames: four make one second, and 0.25 is exact in binary, so no rounding
    // builds up at the clip's end.
    void step(int n) {
        for (int i = 0; i < n; ++i)
            rt_->frame(0.25);
    }
};
} // namespace

TEST_F(AudioTest, PlayingLastsTheClipsLengthUnlessLooping) {
    struct Case {
        bool loop;
        float timeScale;
        bool playingAfterThree, playingAfterFour;
    };
    // The horn must still sound at 0.75 seconds and be over at 1 second.
    const Case cases[] = {
        {false, 1.0f, true, false},
        {false, 0.0f, true, false}, // a paused game does not hold the sound
        {true, 1.0f, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << k.loop << " scale " << k.timeScale);
        AudioSource& s = addSource("horn");
        s.loop = k.loop;
        step(1);
        GameClock::setTimeScale(k.timeScale);
        s.Play();
        EXPECT_TRUE(s.playing);
        step(3);
        EXPECT_EQ(s.playing, k.playingAfterThree);
        step(1);
        EXPECT_EQ(s.playing, k.playingAfterFour);
        GameClock::setTimeScale(1.0f);
    }
}

TEST_F(AudioTest, PlayStartsAgainFromTheBeginning) {
    AudioSource& s = addSource("horn");
    s.Play();
    // Six frames run in all, 1.5 seconds after the first Play. The horn would have ended on the
    // fourth if the second Play had not restarted its time.
    step(3);
    s.Play();
    step(3);
    EXPECT_TRUE(s.playing);
    step(1);
    EXPECT_FALSE(s.playing);
}

TEST_F(AudioTest, PlayOnCreationAndStoppingWithTheObject) {
    RecordingOutput out;
    Audio::install(&out);
    Ref<SceneObject> o = rt_->createObject("Music");
    // Inactive during setup, so the clip, loop, volume and playOnCreation are in place when
    // activation starts the sound.
    o->setActive(false);
    AudioSource& s = o->add<AudioSource>();
    s.clip = "theme";
    s.loop = true;
    s.volume = 0.5f;
    s.playOnCreation = true;
    o->setActive(true);
    EXPECT_TRUE(s.playing);
    s.volume = 0.25f; // written directly, as the settings sliders do
    step(1);
    o->setActive(false);
    EXPECT_FALSE(s.playing);
    s.Play(); // an inactive source cannot start
    EXPECT_FALSE(s.playing);
    // The list is exact: the direct volume write reaches the output once, and the refused Play
    // adds no second "play".
    EXPECT_THAT(out.calls, ElementsAre("play theme 0.50 loop", "volume 0.25", "stop"));
}

TEST_F(AudioTest, TheOutputsClipLengthWins) {
    // Reports half a second for every clip, so two frames end the horn, which without this output
    // still plays after three.
    class KnowsLengths : public RecordingOutput {
    public:
        std::optional<float> clipLength(const std::string&) override { return 0.5f; }
    } out;
    Audio::install(&out);
    AudioSource& s = addSource("horn");
    s.Play();
    step(2);
    EXPECT_FALSE(s.playing);
}
