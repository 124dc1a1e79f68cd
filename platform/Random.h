// The game's one source of chance: a process-wide generator that a seed makes repeatable, so a
// headless run or a script given the same seed plays out the same way on every machine.
#pragma once
#include <cstdint>

// Used from the game thread only.
class Random {
public:
    // Restarts the sequence. Until the first call the generator is seeded from the system, so
    // ordinary play differs from run to run.
    static void seed(uint64_t seed);

    // A whole number from minInclusive up to but not including maxExclusive, every value equally
    // likely. An empty range (max <= min) gives minInclusive.
    static int range(int minInclusive, int maxExclusive);
    // A number between min and max, both included; the bounds may come in either order.
    static float range(float min, float max);
    // A number from 0 to 1, both included.
    static float value();
};
