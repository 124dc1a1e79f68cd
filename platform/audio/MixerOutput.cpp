/*
 * Connects the audio interface to the mixer and chooses what drives it. GameAudio renders the
 * clips, wraps the mixer in a MixerOutput and, if asked for speakers, opens an SDL device whose
 * callback pulls the mix. Without a device, a SilentAudioDevice pulls it once or more per frame
 * and discards it, so the command ring is drained either way.
 */
#include "platform/audio/MixerOutput.h"

#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/audio/ClipSynth.h"

#include <SDL.h>
#include <algorithm>

namespace {
uint64_t key(HandleId id) {
    // The generation fills the high 32 bits, so a handle that reuses an index under a new
    // generation does not match the old one's voice.
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}
} // namespace

void MixerOutput::play(HandleId source, const std::string& clip, float volume, bool loop) {
    const AudioClip* c = mixer_.clip(clip);
    if (!c) {
        // A missing clip is logged once per name, however often it is played.
        if (reported_.insert(clip).second) Log::error("Audio: there is no clip called \"" + clip + "\"");
        return;
    }
    mixer_.play(key(source), *c, volume, 1.0f, loop);
}

void MixerOutput::stop(HandleId source) {
    mixer_.stop(key(source));
}

void MixerOutput::setVolume(HandleId source, float volume) {
    mixer_.setVolume(key(source), volume);
}

void MixerOutput::setPitch(HandleId source, float pitch) {
    mixer_.setPitch(key(source), pitch);
}

std::optional<float> MixerOutput::clipLength(const std::string& clip) {
    if (const AudioClip* c = mixer_.clip(clip)) return static_cast<float>(mixer_.clipSeconds(*c));
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------

namespace {
constexpr int kRate = 48000;

void sdlCallback(void* mixer, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a request for 8192 bytes asks for 1024 frames.
    static_cast<Mixer*>(mixer)->render(reinterpret_cast<float*>(stream),
                                       bytes / static_cast<int>(sizeof(float) * 2));
}
} // namespace

GameAudio::GameAudio(Runtime& runtime, Device device) : mixer_(std::make_unique<Mixer>(kRate)) {
    for (AudioClip& clip : ClipSynth::renderFile(ClipSynth::gameClips(), kRate))
        mixer_->addClip(std::move(clip));
    output_ = std::make_unique<MixerOutput>(*mixer_);

    if (device == Device::Speakers) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = kRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            want.callback = sdlCallback;
            want.userdata = mixer_.get();
            // The final 0 allows no changes to the format, so SDL converts where the hardware
            // differs and render can count on stereo floats at kRate.
            sdlDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (sdlDevice_ == 0) {
            Log::write(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            // SDL opens a device paused; the callback starts running from here.
            SDL_PauseAudioDevice(sdlDevice_, 0);
        }
    }
    if (sdlDevice_ == 0) runtime.addSystem(std::make_unique<SilentAudioDevice>(*mixer_));
    Audio::install(output_.get());
}

GameAudio::~GameAudio() {
    // The output is uninstalled while it still exists, and the device is closed before the members
    // go, because the callback uses the mixer.
    Audio::install(nullptr);
    if (sdlDevice_ != 0) {
        SDL_CloseAudioDevice(sdlDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SilentAudioDevice::SilentAudioDevice(Mixer& mixer) : mixer_(mixer), scratch_(1024 * Mixer::kChannels) {}

void SilentAudioDevice::guiEnd() {
    // Fractions of a sample frame carry over to the next call, so the mix keeps pace with unscaled
    // time.
    owed_ += GameClock::unscaledDeltaTime() * mixer_.sampleRate();
    const int chunk = static_cast<int>(scratch_.size() / Mixer::kChannels);
    // At least one pass a frame, so commands never pile up in the ring, however short the frame.
    do {
        // A long frame is worked off in chunks: 2400 owed frames take passes of 1024, 1024 and
        // 352.
        const int frames = std::clamp(static_cast<int>(owed_), 0, chunk);
        mixer_.render(scratch_.data(), frames);
        owed_ -= frames;
    } while (owed_ >= 1.0);
}
