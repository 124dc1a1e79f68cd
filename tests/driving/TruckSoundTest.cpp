// The truck's sound through the real mixer, rendered offline: the engine's note climbs with the
// speed, and the settings' volume sliders reach the horn by the next physics step.
#include "menus/SoundManager.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MixerOutput.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/garage/DrivingYardFixture.h"

#include <cmath>

namespace {

constexpr int kRate = 48000;

class TruckSoundTest : public DrivingYardFixture {
protected:
    TruckSoundTest() : DrivingYardFixture("controls") {}
    void SetUp() override {
        for (AudioClip& c : ClipSynth::renderFile(ClipSynth::gameClips(), kRate))
            mixer_.addClip(std::move(c));
        Audio::install(&output_);
        DrivingYardFixture::SetUp();
    }
    void TearDown() override {
        DrivingYardFixture::TearDown();
        Audio::install(nullptr);
    }
    // Sign changes per second over a stretch of the mix: proportional to the engine's pitch.
    struct Heard {
        double rate = 0.0;
        float peak = 0.0f;
    };
    Heard listen(double seconds) {
        std::vector<float> buf(static_cast<size_t>(seconds * kRate) * 2);
        mixer_.render(buf.data(), static_cast<int>(buf.size() / 2));
        Heard h;
        int crossings = 0;
        for (size_t i = 2; i < buf.size(); i += 2) {
            if ((buf[i] >= 0.0f) != (buf[i - 2] >= 0.0f)) ++crossings;
            h.peak = std::max(h.peak, std::fabs(buf[i]));
        }
        h.rate = crossings / seconds;
        return h;
    }
    Mixer mixer_{kRate};
    MixerOutput output_{mixer_};
};

TEST_F(TruckSoundTest, TheEngineNoteClimbsWithSpeed) {
    runFor(1.0);
    listen(0.5); // what played while settling
    const Heard idle = listen(0.5);
    ASSERT_GT(idle.peak, 0.01f) << "a running engine is heard at a standstill";
    component<VehicleController>("Truck").gasInput = 1.0f;
    runFor(8.0);
    ASSERT_GT(component<VehicleController>("Truck").speed, 30.0f);
    listen(0.5);
    const Heard fast = listen(0.5);
    EXPECT_GT(fast.rate, idle.rate * 1.5) << "idle " << idle.rate << " /s, fast " << fast.rate << " /s";
    EXPECT_GT(fast.peak, idle.peak);

    component<VehicleController>("Truck").engineRunning = false;
    frames(1);
    listen(0.1);
    EXPECT_EQ(listen(0.2).peak, 0.0f) << "the engine off is silent";
}

TEST_F(TruckSoundTest, TheEffectSliderMutesTheHornByTheNextPhysicsStep) {
    component<VehicleController>("Truck").engineRunning = false; // only the horn to hear
    component<AudioSource>("Truck/Sounds/Music").Stop();
    frames(1);
    listen(0.1);
    pm().HornPlay();
    frames(1);
    EXPECT_GT(listen(0.2).peak, 0.05f);
    component<SliderView>("UI/SettingPanel/Effect").setValue(0.0f);
    frames(2);
    listen(0.05);
    EXPECT_EQ(listen(0.2).peak, 0.0f);
}

} // namespace
