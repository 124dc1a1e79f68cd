// The driving fixture scene: a central controller (switched off, so only what a test calls runs)
// with every panel it routes, one job whose drop point is the origin, and a truck with a driver.
#pragma once
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

class DrivingTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_.emplace();
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "driving"});
        rt_->loadNow(0);
        frame(1.0 / 60.0);
    }
    void TearDown() override {
        rt_.reset();
        session_.reset();
    }

    void frame(double dt) { rt_->frame(dt); }
    PlayManager& pm() { return *PlayManager::instance; }
    SettingsStore& store() { return session_->store(); }
    SceneObject& obj(std::string_view path) { return objectAt(*rt_, path); }
    std::string text(std::string_view path) { return obj(path).get<Label>()->text; }

    std::optional<GameSession> session_;
    std::unique_ptr<Runtime> rt_;
};
