// What every test of a running scene starts from: a session (quiet log, no held keys, a fresh
// settings store), one runtime at a time on a data folder, and the ways a test moves time on and
// finds what it is about. TearDown ends the runtime before the session, then puts back the
// process-wide switches a test may have turned, so no test leaks into the next.
#pragma once
#include "platform/GameClock.h"
#include "platform/Runtime.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Screen.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A fixture for a table of cases adds ::testing::WithParamInterface<Case> to this or to a fixture on it.
class RuntimeFixture : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    static std::filesystem::path fixtureData(std::string_view folder) {
        return std::filesystem::path(HAULAGE_FIXTURES) / folder;
    }
    static std::filesystem::path gameData() { return std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"; }

protected:
    void SetUp() override { session_.emplace(); }
    void TearDown() override {
        rt_.reset();
        GameClock::setTimeScale(1.0f);
        ImmediateGui::setEnabled(true);
        Screen::reset();
        session_.reset();
    }

public:
    // A new runtime on a data folder, ending the one before: one runtime at a time.
    Runtime& boot(std::filesystem::path dataRoot) {
        rt_.reset();
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::move(dataRoot)});
        return *rt_;
    }
    // Loads a scene of the build list at once and runs its first frames, so every component has started.
    void loadAndStart(int sceneIndex, int startFrames = 1, double dt = kFrame) {
        rt_->loadNow(sceneIndex);
        frames(startFrames, dt);
    }
    // Loads a scene given as JSON text, written to a file named after the running test.
    void loadJson(const std::string& json) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/') c = '_'; // parameterised names hold slashes
        const auto dir = std::filesystem::temp_directory_path() / "haulage-scene-tests";
        std::filesystem::create_directories(dir);
        const auto file = dir / (name + ".json");
        std::ofstream(file) << json;
        rt_->loadNow(file);
    }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            rt_->frame(dt);
    }
    // Frames of dt until at least s more seconds of game time have passed. A clock that stands
    // still (time scale 0) fails the test instead of running for ever.
    void runFor(double s, double dt = kFrame) { runClock(&GameClock::time, s, dt); }
    // The same in unscaled time, as a player waiting through a pause sees it.
    void runRealFor(double s, double dt = kFrame) { runClock(&GameClock::unscaledTime, s, dt); }
    // Frames until done() holds after one, or maxSeconds of game time have passed: the game
    // seconds it took, or -1 if it never held.
    double runUntil(const std::function<bool()>& done, double maxSeconds, double dt = kFrame) {
        const double start = GameClock::time();
        while (GameClock::time() - start < maxSeconds) {
            rt_->frame(dt);
            if (done()) return GameClock::time() - start;
        }
        return -1.0;
    }

    SettingsStore& store() { return session_->store(); }
    SceneObject& obj(std::string_view path) { return objectAt(*rt_, path); }
    template <class T> T& component(std::string_view path) { return componentAt<T>(*rt_, path); }
    bool active(std::string_view path) { return obj(path).activeSelf(); }

    std::optional<GameSession> session_; // made in SetUp, ended in TearDown after the runtime
    std::unique_ptr<Runtime> rt_;

private:
    static constexpr int kMaxFrames = 1000000;
    void runClock(double (*clock)(), double s, double dt) {
        const double until = clock() + s - 1e-9;
        for (int i = 0; clock() < until; ++i) {
            if (i == kMaxFrames) {
                ADD_FAILURE() << "the clock stood still for " << kMaxFrames << " frames";
                return;
            }
            rt_->frame(dt);
        }
    }
};
