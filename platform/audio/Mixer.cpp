/*
 * Calls from the game thread become Commands in the ring; render, on the audio thread, first
 * applies those waiting to the voices and then mixes the active voices into the buffer. The ring
 * needs no lock because push alone stores head_ and render alone stores tail_, so each side must
 * stay on a single thread. Voices are touched only from render's side.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

const AudioClip& Mixer::addClip(AudioClip clip) {
    if (const AudioClip* known = this->clip(clip.name)) return *known;
    clips_.push_back(std::move(clip));
    const AudioClip& stored = clips_.back();
    byName_[stored.name] = &stored;
    return stored;
}

const AudioClip* Mixer::clip(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void Mixer::push(const Command& c) {
    const size_t head = head_.load(std::memory_order_relaxed);
    const size_t next = (head + 1) % kRing;
    // One slot stays empty so that a full ring can be told from an empty one, which leaves room
    // for 1023 commands. When full, the new command is dropped rather than making the game wait.
    if (next == tail_.load(std::memory_order_acquire)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    ring_[head] = c;
    // The release store publishes the slot filled just above; it pairs with the acquire load in
    // render, which must not see the new head before the command itself.
    head_.store(next, std::memory_order_release);
}

void Mixer::play(uint64_t source, const AudioClip& clip, float volume, float pitch, bool loop) {
    Command c;
    c.kind = Command::Kind::Play;
    c.source = source;
    c.clip = &clip;
    c.volume = volume;
    c.pitch = pitch;
    c.loop = loop;
    push(c);
}

void Mixer::stop(uint64_t source) {
    Command c;
    c.kind = Command::Kind::Stop;
    c.source = source;
    push(c);
}

void Mixer::setVolume(uint64_t source, float volume) {
    Command c;
    c.kind = Command::Kind::Volume;
    c.source = source;
    c.volume = volume;
    push(c);
}

void Mixer::setPitch(uint64_t source, float pitch) {
    Command c;
    c.kind = Command::Kind::Pitch;
    c.source = source;
    c.pitch = pitch;
    push(c);
}

Mixer::Voice* Mixer::voiceOf(uint64_t source) {
    for (Voice& v : voices_)
        if (v.active && v.source == source) return &v;
    return nullptr;
}

void Mixer::apply(const Command& c) {
    Voice* v = voiceOf(c.source);
    switch (c.kind) {
    case Command::Kind::Play:
        // A source that already has a voice reuses it and starts again from position 0; otherwise
        // the first idle voice is taken.
        if (!v)
            for (Voice& free : voices_)
                if (!free.active) {
                    v = &free;
                    break;
                }
        if (!v) return; // every voice busy: the newest sound is the one left out
        *v = Voice{true, c.loop, c.source, c.clip, 0.0, c.volume, c.pitch};
        break;
    case Command::Kind::Stop:
        if (v) v->active = false;
        break;
    case Command::Kind::Volume:
        if (v) v->volume = c.volume;
        break;
    case Command::Kind::Pitch:
        if (v) v->pitch = c.pitch;
        break;
    }
}

void Mixer::render(float* out, int frames) {
    for (size_t tail = tail_.load(std::memory_order_relaxed); tail != head_.load(std::memory_order_acquire);
         tail = (tail + 1) % kRing) {
        apply(ring_[tail]);
        // The slot is given back only after apply has read it, because push may overwrite it from
        // then on.
        tail_.store((tail + 1) % kRing, std::memory_order_release);
    }
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    int playing = 0;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const std::vector<float>& s = v.clip->samples;
        const double length = static_cast<double>(s.size());
        // A negative pitch counts as 0, so position never runs backwards out of the clip.
        const double step = std::max(0.0f, v.pitch);
        if (s.empty()) {
            v.active = false;
            continue;
        }
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                // Keeping the overshoot holds the loop in time: position 101.5 in a clip of 100
                // samples goes on at 1.5.
                v.position = std::fmod(v.position, length);
            }
            const size_t i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Past the last sample a loop blends into its first one, and a single play blends into
            // silence.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            // Position 10.25 mixes three quarters of sample 10 with one quarter of sample 11.
            const float sample = (s[i] + (next - s[i]) * frac) * v.volume;
            out[f * kChannels] += sample;
            out[f * kChannels + 1] += sample;
            v.position += step;
        }
        if (v.active) ++playing;
    }
    // Clamping waits until all voices are summed, so loud ones can still cancel each other out.
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    playing_.store(playing, std::memory_order_relaxed);
}
