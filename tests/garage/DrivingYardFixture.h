// A small driving scene on a fixture data folder: a fresh settings store, a runtime with its
// physics world, and the scene named "PlayOne" loaded and started, so the central controller acts
// as it does in the drive. The fixtures' controller is disabled: its start-up belongs to other
// tests, and only the operations under test run.
#pragma once
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

class DrivingYardFixture : public RuntimeFixture {
protected:
    static constexpr int kPlayOne = 1; // build index in the fixtures' scene lists

    explicit DrivingYardFixture(std::string dataFolder) : folder_(std::move(dataFolder)) {}

    void SetUp() override {
        RuntimeFixture::SetUp();
        PlayManager::isCallBack = false;
        PhysicsWorld::install(boot(fixtureData(folder_)));
        loadAndStart(kPlayOne);
    }

    PlayManager& pm() { return *PlayManager::instance; }
    bool kinematic(std::string_view path) { return component<RigidBody>(path).kinematic(); }

private:
    std::string folder_;
};
