// A sound on an object: a named clip played from the start, once or looping, at a volume. Time runs
// unscaled, as sound does while the game is paused. Disabling the source or deactivating its object
// stops it.
//
// Scene fields: clip (name), volume (0..1, 1), playOnCreation (false), loop (false), length
// (seconds, 1; the output's own length for the clip wins when it knows one), pitch (1).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <string>

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool playOnCreation = false;
    bool loop = false;
    float length = 1.0f;
    float pitch = 1.0f; // 0.1..4; the engine's note follows the truck's speed through it
    // True from Play until a non-looping clip's length has passed, or Stop. Read it; the operations
    // set it.
    bool playing = false;

    // From the start; a source that is disabled or on an inactive object logs and stays silent.
    void Play();
    void Stop();
    // Clamped to 0..1; the output hears of it at once.
    void setVolume(float v);
    bool isPlaying();
    // The length the source goes by: the output's, if it knows the clip, else the field.
    float clipLength() const;

    static void describe(ComponentType<AudioSource>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void refresh();

    double startedAt_ = 0.0; // unscaled time of the last Play
    float sentVolume_ = -1.0f;
    float sentPitch_ = 1.0f;
};
