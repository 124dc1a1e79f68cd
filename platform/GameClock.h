// Time as the game sees it: scaled frame time and game time (which stand still at time scale 0),
// unscaled time, real time since start-up and the fixed physics step.
#pragma once
#include "platform/physics/PhysicsTuning.h"

#include <cstdint>

class GameClock {
public:
    static float deltaTime() { return static_cast<float>(delta_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float timeScale() { return timeScale_; }
    // Negative scales make no sense for waits and physics; they are clamped to 0.
    static void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static constexpr float fixedDeltaTime() { return tuning::kFixedStep; }
    static uint64_t frameCount() { return frame_; }

    // The frame loop's side.
    static void beginFrame(double unscaledDt) {
        unscaledDelta_ = unscaledDt;
        delta_ = unscaledDt * timeScale_;
        time_ += delta_;
        unscaledTime_ += unscaledDt;
        ++frame_;
    }
    static void reset() {
        delta_ = unscaledDelta_ = time_ = unscaledTime_ = 0.0;
        timeScale_ = 1.0f;
        frame_ = 0;
    }

private:
    static inline double delta_ = 0.0, unscaledDelta_ = 0.0, time_ = 0.0, unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline uint64_t frame_ = 0;
};
