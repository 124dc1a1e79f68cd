// Where sound goes. Runs install nothing and stay silent until the window brings an output that
// plays the clips. Sources keep their own timeline either way, so game logic that
// reads whether a sound is playing behaves the same with and without speakers.
#pragma once
#include "platform/Ref.h"

#include <optional>
#include <string>

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // source identifies the AudioSource for the calls that follow; a new play replaces the last one.
    virtual void play(HandleId source, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(HandleId source) = 0;
    virtual void setVolume(HandleId source, float volume) = 0;
    // 1 plays the clip as it is; 2 an octave up and twice as fast. An output without pitch ignores it.
    virtual void setPitch(HandleId /*source*/, float /*pitch*/) {}
    // The clip's real length in seconds, when the output knows it; sources then use it in place of
    // their length field.
    virtual std::optional<float> clipLength(const std::string& /*clip*/) { return std::nullopt; }
};

namespace Audio {
// The installed output, or null. The caller keeps ownership and uninstalls before destroying it.
AudioOutput* output();
void install(AudioOutput* output);
} // namespace Audio
