#include "platform/audio/AudioSource.h"

#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioOutput.h"

#include <algorithm>

REGISTER_COMPONENT(AudioSource);

namespace {
constexpr double kTimeSlack = 1e-6;
constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;
} // namespace

void AudioSource::describe(ComponentType<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("playOnCreation", &AudioSource::playOnCreation)
        .field("loop", &AudioSource::loop)
        .field("length", &AudioSource::length)
        .field("pitch", &AudioSource::pitch)
        .field("playing", &AudioSource::playing)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("setVolume", &AudioSource::setVolume);
}

float AudioSource::clipLength() const {
    if (AudioOutput* out = Audio::output())
        if (auto known = out->clipLength(clip)) return *known;
    return length;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        // Nothing would keep its timeline going or stop it again; the caller has the wrong source.
        Log::write("AudioSource on '" + object().path() + "': cannot play while disabled or inactive");
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    startedAt_ = GameClock::unscaledTime();
    playing = true;
    sentVolume_ = volume;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    sentPitch_ = pitch;
    if (AudioOutput* out = Audio::output()) {
        out->play(handleId(), clip, volume, loop);
        if (pitch != 1.0f) out->setPitch(handleId(), pitch);
    }
}

void AudioSource::Stop() {
    if (!playing) return;
    playing = false;
    if (AudioOutput* out = Audio::output()) out->stop(handleId());
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    refresh();
}

bool AudioSource::isPlaying() {
    refresh();
    return playing;
}

void AudioSource::refresh() {
    if (!playing) return;
    if (!loop && GameClock::unscaledTime() - startedAt_ + kTimeSlack >= clipLength()) {
        // The output ends the clip by itself; only the flag needs to follow.
        playing = false;
        return;
    }
    // Scenes and settings write the volume field directly (the settings sliders do, every physics
    // step), so the output is told of changes here rather than only through setVolume.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume != sentVolume_) {
        sentVolume_ = volume;
        if (AudioOutput* out = Audio::output()) out->setVolume(handleId(), volume);
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (pitch != sentPitch_) {
        sentPitch_ = pitch;
        if (AudioOutput* out = Audio::output()) out->setPitch(handleId(), pitch);
    }
}

void AudioSource::onEnable() {
    if (playOnCreation) Play();
}

void AudioSource::onDisable() {
    Stop();
}

void AudioSource::onFrame() {
    refresh();
}
