// The game's sounds are made here, not recorded: each clip is a recipe in data/audio/clips.json
// (a wave, its tones or a tune of notes, a length and an envelope) rendered once at start.
//
//   {"name": "horn", "wave": "square", "tones": [349, 440], "length": 1.2,
//    "attack": 0.02, "release": 0.12, "decay": 0, "volume": 0.3, "loop": false}
//   {"name": "menu-music", "wave": "sine", "notes": [262, 330, 0, 392], "step": 0.25, "loop": true}
// Waves: sine, square, saw, triangle, noise (tones then shape its rumble). A note of 0 is a rest.
#pragma once
#include "platform/audio/Mixer.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace ClipSynth {
// One clip from its recipe; a bad recipe throws DataError naming the clip and the field.
AudioClip render(const nlohmann::json& recipe, int sampleRate);
// Every clip of a recipes file, in its order; a bad file throws DataError naming it.
std::vector<AudioClip> renderFile(const std::filesystem::path& file, int sampleRate);
// The game's own recipes file.
std::filesystem::path gameClips();
} // namespace ClipSynth
