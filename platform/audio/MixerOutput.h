// The audio sources' output onto the mixer, and the two devices that take the mix: SDL's audio
// device for a windowed run, and a silent device for headless runs, which mixes on the game
// thread into a scratch buffer and drops it, so a headless run goes through the same mixing as a
// windowed one without a sound card.
#pragma once
#include "platform/Runtime.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class MixerOutput : public AudioOutput {
public:
    explicit MixerOutput(Mixer& mixer) : mixer_(mixer) {}
    void play(HandleId source, const std::string& clip, float volume, bool loop) override;
    void stop(HandleId source) override;
    void setVolume(HandleId source, float volume) override;
    void setPitch(HandleId source, float pitch) override;
    std::optional<float> clipLength(const std::string& clip) override;

private:
    Mixer& mixer_;
    std::set<std::string> reported_;
};

// The game's sound for one run: the mixer with the game's clips, its output installed for the
// audio sources, and a device. Uninstalls itself when it goes.
class GameAudio {
public:
    enum class Device { Silent, Speakers };
    // Speakers falls back to silent, with one log line, when SDL has no audio device to give.
    // Registers the silent device's per-frame mix with the runtime when silent.
    GameAudio(Runtime& runtime, Device device);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    Mixer& mixer() { return *mixer_; }
    bool audible() const { return sdlDevice_ != 0; }

private:
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<MixerOutput> output_;
    uint32_t sdlDevice_ = 0;
};

// Mixes what one frame of real time would have played, into nothing. Runs at the end of the frame.
class SilentAudioDevice : public RuntimeSystem {
public:
    explicit SilentAudioDevice(Mixer& mixer);
    void guiEnd() override;

private:
    Mixer& mixer_;
    std::vector<float> scratch_;
    double owed_ = 0.0; // frames of sound not yet mixed
};
