// A small driving scene on a fixture data folder: a fresh settings store, a runtime with its
// physics world, and the scene named "PlayOne" loaded and started, so the central controller acts
// as it does in the drive. The fixtures' controller is disabled: its start-up belongs to other
// tests, and only the operations under test run.
#pragma once
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

class DrivingYardFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;
    static constexpr int kPlayOne = 1; // build index in the fixtures' scene lists

    explicit DrivingYardFixture(std::string dataFolder) : folder_(std::move(dataFolder)) {}

    void SetUp() override {
        session_.emplace();
        PlayManager::isCallBack = false;
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / folder_});
        PhysicsWorld::install(*rt_);
        rt_->loadNow(kPlayOne);
        frames(1);
    }
    void TearDown() override {
        rt_.reset();
        session_.reset();
        GameClock::setTimeScale(1.0f);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt_->frame(kDt);
    }
    // Frames until at least `seconds` of game time more have passed.
    void runSeconds(double seconds) {
        const double end = GameClock::time() + seconds - 1e-9;
        while (GameClock::time() < end)
            rt_->frame(kDt);
    }

    PlayManager& pm() { return *PlayManager::instance; }
    SceneObject& obj(std::string_view path) { return objectAt(*rt_, path); }
    template <class T> T& component(std::string_view path) { return componentAt<T>(*rt_, path); }
    bool active(std::string_view path) { return obj(path).activeSelf(); }
    bool kinematic(std::string_view path) { return component<RigidBody>(path).kinematic(); }

    std::unique_ptr<Runtime> rt_;

private:
    std::string folder_;
    std::optional<GameSession> session_;
};
