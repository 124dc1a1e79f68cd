#include "platform/Random.h"

#include <algorithm>
#include <random>

namespace {

// The engine's output is fixed by the standard; the distributions of <random> are not, so every
// mapping from raw output to a range below is written here and stays the same across libraries.
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}

uint32_t next32() {
    return static_cast<uint32_t>(engine()() >> 32);
}

// Lemire's multiply-and-reject: an unbiased draw from [0, span) for span > 0, which rarely needs
// a second draw and never a division on the common path.
uint32_t below(uint32_t span) {
    uint64_t m = uint64_t{next32()} * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            m = uint64_t{next32()} * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// Steps of the unit interval: 2^24 + 1 evenly spaced values, each exactly a float, 0 and 1 included.
constexpr uint32_t kUnitSteps = 1u << 24;

} // namespace

void Random::seed(uint64_t seed) {
    engine().seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The widest span, INT_MIN to INT_MAX, is 2^32 - 1 and still fits 32 bits.
    const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    return static_cast<int>(int64_t{minInclusive} + below(span));
}

float Random::value() {
    return static_cast<float>(below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

float Random::range(float min, float max) {
    const float t = value();
    // Interpolating in double keeps the ends exact; the clamp catches the last rounding to float.
    const auto v = static_cast<float>(double{min} + (double{max} - double{min}) * double{t});
    return std::clamp(v, std::min(min, max), std::max(min, max));
}
