/*
 * Stores each logged line in memory under one mutex, then echoes it to the console after letting
 * go, so slow output does not hold up other threads. Echoed lines may therefore appear in another
 * order than captured ones. The console switches are atomics, read without the mutex.
 */
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {
std::atomic<bool> g_console{true};
std::atomic<bool> g_verbose{false};
// A run that never clears keeps at most this many lines, so a long session cannot grow without bound.
constexpr size_t kMaxCaptured = 200000;
} // namespace

// Built on first use, so logging during another file's static initialisation still finds a live
// mutex.
std::mutex& Log::mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& Log::capture() {
    static std::vector<std::string> c;
    return c;
}

void Log::write(std::string_view line) {
    {
        std::lock_guard lock(mutex());
        auto& c = capture();
        // Dropping the older half at once keeps the costly shift rare: at 200000 lines the first
        // 100000 go, and this line makes 100001.
        if (c.size() >= kMaxCaptured) c.erase(c.begin(), c.begin() + kMaxCaptured / 2);
        c.emplace_back(line);
    }
    if (g_console.load(std::memory_order_relaxed) || g_verbose.load(std::memory_order_relaxed)) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}

void Log::error(std::string_view line) {
    {
        std::lock_guard lock(mutex());
        capture().emplace_back(line);
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

std::vector<std::string> Log::lines() {
    std::lock_guard lock(mutex());
    // The copy is complete before the lock is released.
    return capture();
}

size_t Log::count(std::string_view line) {
    std::lock_guard lock(mutex());
    auto& c = capture();
    return static_cast<size_t>(std::count(c.begin(), c.end(), line));
}

void Log::clear() {
    std::lock_guard lock(mutex());
    capture().clear();
}

void Log::setConsoleOutput(bool on) {
    g_console.store(on, std::memory_order_relaxed);
}
bool Log::consoleOutput() {
    return g_console.load(std::memory_order_relaxed);
}

void Log::setVerbose(bool on) {
    g_verbose.store(on, std::memory_order_relaxed);
}
bool Log::verbose() {
    return g_verbose.load(std::memory_order_relaxed);
}
