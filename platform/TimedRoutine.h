// Routines: C++20 coroutines that the frame loop resumes. A routine is a value; starting it on a
// component runs it at once up to its first wait and makes that component its owner.
//
//   TimedRoutine Blink::blink() {
//       while (true) { lamp->setActive(!lamp->activeSelf()); co_await seconds(0.5f); }
//   }
//
// Across every co_await anything may have gone: hold Refs, never raw pointers to other things.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

class TimedRoutine {
public:
    struct promise_type {
        enum class Wait { None, GameTime, RealTime, NextFrame, Until };
        Wait wait = Wait::None;
        double wakeTime = 0.0; // game time or real time, by wait kind
        uint64_t frame = 0;    // frame the wait began in
        std::function<bool()> predicate;
        std::exception_ptr error;

        TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    TimedRoutine(TimedRoutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() { destroy(); }

    explicit operator bool() const { return static_cast<bool>(h_); }
    // Hands the coroutine to the scheduler.
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit TimedRoutine(Handle h) : h_(h) {}
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Identifies a started routine, for stopping it.
using RoutineId = uint64_t;

namespace routine_detail {
double gameTime();
double realTime();
uint64_t frameCount();
} // namespace routine_detail

// Waits s seconds of scaled game time: stands still while the time scale is 0.
struct WaitSeconds {
    double s;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const {
        auto& p = h.promise();
        p.wait = TimedRoutine::promise_type::Wait::GameTime;
        p.wakeTime = routine_detail::gameTime() + s;
        p.frame = routine_detail::frameCount();
    }
    void await_resume() const noexcept {}
};
// Waits s seconds of unscaled time, for things that move while the game is paused.
struct WaitRealSeconds {
    double s;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const {
        auto& p = h.promise();
        p.wait = TimedRoutine::promise_type::Wait::RealTime;
        p.wakeTime = routine_detail::realTime() + s;
        p.frame = routine_detail::frameCount();
    }
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const {
        auto& p = h.promise();
        p.wait = TimedRoutine::promise_type::Wait::NextFrame;
        p.frame = routine_detail::frameCount();
    }
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(TimedRoutine::Handle h) {
        auto& p = h.promise();
        p.wait = TimedRoutine::promise_type::Wait::Until;
        p.predicate = std::move(predicate);
        p.frame = routine_detail::frameCount();
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) {
    return {s};
}
inline WaitRealSeconds realSeconds(double s) {
    return {s};
}
inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitUntil until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}
