// The window's frame time: measured on a steady clock, clamped so that a hitch (a window drag, a
// debugger stop, a slow first frame) never hands the game one enormous step, and a frame that took
// no measurable time still moves the clock.
#pragma once
#include <algorithm>
#include <chrono>

class FrameTimer {
public:
    static constexpr double kMinSeconds = 1.0 / 1000.0;
    // The physics catches up at most five 0.02 s steps a frame; a longer frame would only drop them.
    static constexpr double kMaxSeconds = 0.1;

    static double clamp(double seconds) { return std::clamp(seconds, kMinSeconds, kMaxSeconds); }

    // Seconds since the last call (or since construction), clamped.
    double next() {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return clamp(seconds);
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};
