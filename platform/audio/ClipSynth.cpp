/*
 * Turns JSON recipes into mono sample buffers. renderFile parses the file and hands each entry to
 * render, which checks the fields first and then fills the buffer one sample at a time: a tune,
 * filtered noise or a chord, then the envelope, the volume and a clamp to -1..1. Recipe errors
 * raised through bad name the clip, and renderFile puts the file's path in front.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/TypeDesc.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

namespace ClipSynth {
namespace {

using nlohmann::json;
constexpr double kTau = 2.0 * std::numbers::pi;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

[[noreturn]] void bad(const std::string& clip, const std::string& what) {
    throw DataError("audio clip '" + clip + "': " + what);
}

double number(const json& r, const char* key, double fallback, const std::string& clip) {
    // A missing key is no error: the caller's fallback comes back, while a key that is present
    // must hold a finite number of zero or more.
    if (!r.contains(key)) return fallback;
    if (!r[key].is_number()) bad(clip, std::string(key) + " must be a number");
    const double v = r[key].get<double>();
    if (!std::isfinite(v) || v < 0.0) bad(clip, std::string(key) + " must be zero or more");
    return v;
}

std::vector<double> numbers(const json& r, const char* key, const std::string& clip) {
    std::vector<double> out;
    if (!r.contains(key)) return out;
    if (!r[key].is_array()) bad(clip, std::string(key) + " must be a list of numbers");
    for (const json& v : r[key]) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0)
            bad(clip, std::string(key) + " must hold numbers of zero or more");
        out.push_back(v.get<double>());
    }
    return out;
}

Wave waveOf(const json& r, const std::string& clip) {
    const std::string w = r.value("wave", "sine");
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    bad(clip, "no wave called \"" + w + "\" (sine, square, saw, triangle, noise)");
}

double oscillate(Wave w, double phase) {
    // Phase counts cycles and only its fraction shapes the wave. A phase of 2.25 gives p = 0.25:
    // sine 1, square 1, saw -0.5, triangle 0.
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(kTau * p);
    case Wave::Square:
        return p < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
        return 2.0 * p - 1.0;
    case Wave::Triangle:
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Noise:
        return 0.0;
    }
    return 0.0;
}

} // namespace

AudioClip render(const json& r, int rate) {
    if (!r.is_object() || !r.contains("name") || !r["name"].is_string())
        throw DataError("an audio clip recipe needs a name");
    AudioClip clip;
    clip.name = r["name"].get<std::string>();
    const std::string& n = clip.name;
    const Wave wave = waveOf(r, n);
    const double volume = number(r, "volume", 1.0, n);
    const double attack = number(r, "attack", 0.002, n);
    const double release = number(r, "release", 0.01, n);
    const double decay = number(r, "decay", 0.0, n);
    const std::vector<double> tones = numbers(r, "tones", n);
    const std::vector<double> notes = numbers(r, "notes", n);
    const double step = number(r, "step", 0.25, n);
    // A tune's length follows from its notes and a length field beside them is ignored: four notes
    // at a step of 0.25 last one second.
    const double length =
        notes.empty() ? number(r, "length", 0.0, n) : step * static_cast<double>(notes.size());
    if (tones.empty() && notes.empty()) bad(n, "needs tones or notes");
    // A step of 0 makes a tune's length 0 and is refused here, which also keeps the division by
    // step below from dividing by zero.
    if (length <= 0.0 || length > 60.0) bad(n, "length must be above 0 and at most 60 seconds");

    const size_t count = static_cast<size_t>(std::llround(length * rate));
    clip.samples.resize(count);
    // Noise is a fixed sequence, so a clip sounds the same every run.
    uint32_t noise = 0x9e3779b9u;
    double rumble = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0.0;
        double local = t; // time within the current note
        if (!notes.empty()) {
            // Rounding can put the last samples at or past the end of the final step, so the index
            // is held to the last note.
            const size_t k = std::min(static_cast<size_t>(t / step), notes.size() - 1);
            local = t - static_cast<double>(k) * step;
            if (notes[k] > 0.0) {
                // Each note rises over 10 ms, which softens the jump from the note before, then
                // falls to e^-3, about 5 percent, by the end of its step.
                const double env = std::min(1.0, local / 0.01) * std::exp(-3.0 * local / step);
                v = env * oscillate(wave, notes[k] * t);
            }
        } else if (wave == Wave::Noise) {
            // The sequence relies on unsigned arithmetic wrapping at 32 bits. The low 8 bits are
            // then dropped and the remaining 24 scaled to the range from -1 to just under 1.
            noise = noise * 1664525u + 1013904223u;
            const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            // A one-pole low-pass at the first tone gives the noise its weight.
            const double a = 1.0 - std::exp(-kTau * tones.front() / rate);
            // With a first tone of 100 at a rate of 48000, a is about 0.013, so rumble moves 1.3
            // percent of the way to each new white value. Smoothing makes the noise quieter, and
            // the factor of 3 raises it again.
            rumble += a * (white - rumble);
            v = rumble * 3.0;
        } else {
            for (double f : tones)
                v += oscillate(wave, f * t);
            // Averaging keeps a chord within -1..1 however many tones it has.
            v /= static_cast<double>(tones.size());
        }
        double env = 1.0;
        // A looping clip skips both ramps, since fading at its ends would be heard as a dip at
        // every repeat.
        if (!r.value("loop", false)) {
            if (attack > 0.0) env *= std::min(1.0, t / attack);
            // With length 1.2 and release 0.12 the fade starts at 1.08 seconds and is at half by
            // 1.14.
            if (release > 0.0) env *= std::min(1.0, (length - t) / release);
        }
        // local restarts with each note, so decay applies note by note in a tune and over the
        // whole clip otherwise.
        if (decay > 0.0) env *= std::exp(-decay * local);
        clip.samples[i] = static_cast<float>(std::clamp(v * env * volume, -1.0, 1.0));
    }
    return clip;
}

std::vector<AudioClip> renderFile(const std::filesystem::path& file, int rate) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be read (missing or no permission)");
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw DataError(file.string() + ": is not valid JSON: " + e.what());
    }
    if (!doc.contains("clips") || !doc["clips"].is_array())
        throw DataError(file.string() + ": needs a \"clips\" list");
    std::vector<AudioClip> out;
    try {
        for (const json& r : doc["clips"])
            out.push_back(render(r, rate));
    } catch (const DataError& e) {
        // One bad recipe fails the whole file; the clips rendered before it are discarded.
        throw DataError(file.string() + ": " + e.what());
    }
    return out;
}

std::filesystem::path gameClips() {
    return std::filesystem::path(HAULAGE_SOURCE_DIR) / "data" / "audio" / "clips.json";
}

} // namespace ClipSynth
