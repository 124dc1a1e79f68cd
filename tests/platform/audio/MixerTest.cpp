// The mix rendered offline into a buffer: its level, its pitch, silence when muted, and the
// game's own clips made from their recipes.
#include "platform/audio/Mixer.h"
#include "platform/TypeDesc.h"
#include "platform/audio/ClipSynth.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int kRate = 48000;

// Interleaved stereo: each frame is two floats, left then right.
struct Mix {
    std::vector<float> buffer;
    float rms() const {
        double sum = 0.0;
        for (float s : buffer)
            sum += static_cast<double>(s) * s;
        // The max keeps an empty buffer from dividing by zero; its level is then 0.
        return static_cast<float>(std::sqrt(sum / std::max<size_t>(buffer.size(), 1)));
    }
    float peak() const {
        float p = 0.0f;
        for (float s : buffer)
            p = std::max(p, std::fabs(s));
        return p;
    }
    // Sign changes of the left channel per second: proportional to the pitch, whatever the wave.
    double crossingsPerSecond() const {
        int crossings = 0;
        // Steps by two to stay on the left channel, comparing each sample with the one a frame
        // earlier. Zero counts as positive, so silence has no crossings.
        for (size_t i = 2; i < buffer.size(); i += 2)
            if ((buffer[i] >= 0.0f) != (buffer[i - 2] >= 0.0f)) ++crossings;
        // Half the buffer size is the number of frames, so 96000 floats at 48000 frames per second
        // are one second.
        return crossings / (static_cast<double>(buffer.size() / 2) / kRate);
    }
};

// Renders in callback-sized pieces, as the device does.
Mix render(Mixer& m, double seconds) {
    Mix mix;
    const int frames = static_cast<int>(seconds * kRate);
    mix.buffer.resize(static_cast<size_t>(frames) * 2);
    // The last piece may be short: half a second is 24000 frames, which makes 46 pieces of 512 and
    // one of 448.
    for (int done = 0; done < frames; done += 512)
        m.render(mix.buffer.data() + static_cast<size_t>(done) * 2, std::min(512, frames - done));
    return mix;
}

class MixerTest : public ::testing::Test {
protected:
    // Gives each test a mixer that already holds the game's clips, rendered from their recipes at
    // the mixer's own rate.
    void SetUp() override {
        for (AudioClip& c : ClipSynth::renderFile(ClipSynth::gameClips(), kRate))
            mixer_.addClip(std::move(c));
    }
    const AudioClip& clip(const char* name) {
        const AudioClip* c = mixer_.clip(name);
        // A misspelt name ends the test with a message that names the clip, instead of a null
        // dereference.
        if (!c) throw std::runtime_error(std::string("no clip ") + name);
        return *c;
    }
    Mixer mixer_{kRate};
};

TEST_F(MixerTest, EveryGameClipIsMadeAndAudible) {
    for (const char* name :
         {"engine", "horn", "tick", "click", "hitch", "thud", "menu-music", "drive-music"}) {
        SCOPED_TRACE(name);
        const AudioClip& c = clip(name);
        ASSERT_FALSE(c.samples.empty());
        mixer_.play(1, c, 1.0f, 1.0f, false);
        const Mix mix = render(mixer_, std::min(0.5, mixer_.clipSeconds(c)));
        EXPECT_GT(mix.peak(), 0.05f);
        EXPECT_LE(mix.peak(), 1.0f);
        // Stop is only a queued command. The short render after it lets the mixer act on it before
        // the next clip plays under the same source number.
        mixer_.stop(1);
        render(mixer_, 0.01);
    }
}

TEST_F(MixerTest, LevelFollowsVolumeAndMutedIsSilence) {
    mixer_.play(1, clip("engine"), 1.0f, 1.0f, true);
    const float loud = render(mixer_, 0.5).rms();
    mixer_.setVolume(1, 0.5f);
    const float half = render(mixer_, 0.5).rms();
    EXPECT_GT(loud, 0.05f);
    // Level is linear in volume, so half the volume gives half the RMS. The tolerance is there
    // because the two renders hear different stretches of the loop.
    EXPECT_NEAR(half / loud, 0.5f, 0.02f);
    mixer_.setVolume(1, 0.0f);
    // The peak covers the whole render, so silence must hold from its first sample on, with no
    // fade left over.
    EXPECT_EQ(render(mixer_, 0.5).peak(), 0.0f);
    mixer_.stop(1);
    mixer_.setVolume(1, 1.0f); // a stopped source cannot come back by a volume change
    EXPECT_EQ(render(mixer_, 0.2).peak(), 0.0f);
    EXPECT_EQ(mixer_.playingVoices(), 0);
}

TEST_F(MixerTest, PitchRaisesTheNoteInProportion) {
    mixer_.play(1, clip("engine"), 1.0f, 0.6f, true);
    const double low = render(mixer_, 1.0).crossingsPerSecond();
    mixer_.setPitch(1, 1.8f);
    const double high = render(mixer_, 1.0).crossingsPerSecond();
    // The pitch goes from 0.6 to 1.8, three times as high, so the wave crosses zero three times as
    // often.
    EXPECT_NEAR(high / low, 3.0, 0.3);
}

TEST_F(MixerTest, AOneShotEndsByItselfAndALoopGoesOn) {
    mixer_.play(1, clip("tick"), 1.0f, 1.0f, false);
    mixer_.play(2, clip("engine"), 1.0f, 1.0f, true);
    // Long enough for the tick to run out, which leaves the looping engine as the one voice
    // playing.
    render(mixer_, 2.5);
    EXPECT_EQ(mixer_.playingVoices(), 1);
    // A new play of the same source replaces what it played instead of stacking.
    mixer_.play(2, clip("engine"), 1.0f, 1.0f, true);
    render(mixer_, 0.1);
    EXPECT_EQ(mixer_.playingVoices(), 1);
}

TEST_F(MixerTest, AFloodOfCommandsIsCountedNotCrashed) {
    // Nothing is rendered meanwhile, so nothing empties the ring. Commands beyond its capacity are
    // dropped and counted.
    for (size_t i = 0; i < Mixer::kRing + 10; ++i)
        mixer_.setVolume(1, 0.5f);
    EXPECT_GT(mixer_.dropped(), 0u);
    render(mixer_, 0.01);
    mixer_.play(1, clip("tick"), 1.0f, 1.0f, false);
    EXPECT_GT(render(mixer_, 0.01).peak(), 0.0f) << "the ring drains and takes commands again";
}

TEST_F(MixerTest, MoreSoundsThanVoicesLeavesOutTheNewest) {
    // Each play uses a new source number, since a repeated one would replace its own voice and
    // never fill the mixer.
    for (uint64_t s = 1; s <= Mixer::kVoices + 4; ++s)
        mixer_.play(s, clip("engine"), 0.01f, 1.0f, true);
    // Plays take effect during a render, so the voices can be counted only after one.
    render(mixer_, 0.01);
    EXPECT_EQ(mixer_.playingVoices(), Mixer::kVoices);
}

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores. The error is compared as a whole, so rewording a message means changing it here
// too.
struct RecipeCase {
    const char* name;
    const char* recipe;
    const char* error;
};

class ClipRecipeTest : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(ClipRecipeTest, BadRecipesSayWhatIsWrong) {
    const RecipeCase& c = GetParam();
    try {
        // Must throw. If it returns, FAIL reports the recipe as accepted; an exception of another
        // type is not caught here and fails the test as well.
        ClipSynth::render(nlohmann::json::parse(c.recipe), kRate);
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
    }
}

// The nameless recipe has no length either, yet the name is what gets reported, so that check must
// come first.
INSTANTIATE_TEST_SUITE_P(
    Recipes, ClipRecipeTest,
    ::testing::Values(
        RecipeCase{"no_name", R"({"tones": [1]})", "an audio clip recipe needs a name"},
        RecipeCase{"no_sound", R"({"name": "x", "length": 1})", "audio clip 'x': needs tones or notes"},
        RecipeCase{"bad_wave", R"({"name": "x", "wave": "pulse", "tones": [1], "length": 1})",
                   "audio clip 'x': no wave called \"pulse\" (sine, square, saw, triangle, noise)"},
        RecipeCase{"endless", R"({"name": "x", "tones": [1], "length": 600})",
                   "audio clip 'x': length must be above 0 and at most 60 seconds"},
        RecipeCase{"negative_tone", R"({"name": "x", "tones": [-5], "length": 1})",
                   "audio clip 'x': tones must hold numbers of zero or more"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
