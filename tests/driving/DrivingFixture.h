// The driving fixture scene: a central controller (switched off, so only what a test calls runs)
// with every panel it routes, one job whose drop point is the origin, and a truck with a driver.
#pragma once
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

class DrivingTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        boot(fixtureData("driving"));
        loadAndStart(0);
    }

    void frame(double dt) { rt_->frame(dt); }
    PlayManager& pm() { return *PlayManager::instance; }
    std::string text(std::string_view path) { return obj(path).get<Label>()->text; }
};
