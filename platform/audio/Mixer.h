// The sound mix: clips, voices and the hand-off between the game thread and the audio thread.
//
// The game thread owns the clip bank and sends play, stop, volume and pitch changes through a
// fixed ring that needs no lock; the audio thread (SDL's callback, or the game thread itself for
// the silent device and offline tests) drains it and mixes into the buffer it is given. Nothing on
// the mixing side allocates or locks, so a slow frame never makes the sound stutter.
//
// Clips are mono floats at the mixer's rate, played on both channels; pitch reads them faster or
// slower (linear interpolation). A clip once added stays until the mixer goes, so the audio
// thread can hold plain pointers to it.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct AudioClip {
    std::string name;
    std::vector<float> samples;
};

class Mixer {
public:
    static constexpr int kVoices = 32;
    static constexpr int kChannels = 2;
    static constexpr size_t kRing = 1024;

    explicit Mixer(int sampleRate = 48000) : rate_(sampleRate) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return rate_; }

    // ---- game thread ----
    // Adds or replaces nothing: a name already in the bank keeps its first clip.
    const AudioClip& addClip(AudioClip clip);
    const AudioClip* clip(const std::string& name) const;
    double clipSeconds(const AudioClip& c) const { return static_cast<double>(c.samples.size()) / rate_; }

    // source names the sound's owner; a new play for a source replaces what it played.
    void play(uint64_t source, const AudioClip& clip, float volume, float pitch, bool loop);
    void stop(uint64_t source);
    void setVolume(uint64_t source, float volume);
    void setPitch(uint64_t source, float pitch);
    // Commands that found the ring full and were dropped (a flood the audio side could not keep
    // up with); zero in a healthy run.
    uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

    // ---- audio thread ----
    // Interleaved stereo, frames × 2 floats, overwritten with the mix.
    void render(float* out, int frames);
    int playingVoices() const { return playing_.load(std::memory_order_relaxed); }

private:
    struct Command {
        enum class Kind : uint8_t { Play, Stop, Volume, Pitch } kind = Kind::Stop;
        bool loop = false;
        uint64_t source = 0;
        const AudioClip* clip = nullptr;
        float volume = 1.0f, pitch = 1.0f;
    };
    struct Voice {
        bool active = false;
        bool loop = false;
        uint64_t source = 0;
        const AudioClip* clip = nullptr;
        double position = 0.0;
        float volume = 1.0f, pitch = 1.0f;
    };

    void push(const Command& c);
    void apply(const Command& c);
    Voice* voiceOf(uint64_t source);

    int rate_;
    std::deque<AudioClip> clips_; // a deque never moves what it holds
    std::map<std::string, const AudioClip*, std::less<>> byName_;

    std::array<Command, kRing> ring_{};
    std::atomic<size_t> head_{0}; // next slot the game thread writes
    std::atomic<size_t> tail_{0}; // next slot the audio thread reads
    std::atomic<uint64_t> dropped_{0};

    std::array<Voice, kVoices> voices_{};
    std::atomic<int> playing_{0};
};
