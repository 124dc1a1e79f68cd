// A runtime on the garage fixture data (one showroom file listed under every scene name) with a
// settings store of its own, so each test starts from a store it filled itself.
#pragma once
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace garagetest {

// Build indices of the fixture's scene list.
enum Scene { Garage = 0, PlayOne = 1, Home = 2, Lobby = 3 };

class GarageFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        session_.emplace();
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "garage"});
    }
    void TearDown() override {
        rt_.reset();
        session_.reset();
    }

    // Loads and runs the first frame, so every component has started.
    void load(Scene scene) {
        rt_->loadNow(static_cast<int>(scene));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt_->frame(kDt);
    }

    SettingsStore& store() { return session_->store(); }
    PlayManager& pm() { return *PlayManager::instance; }
    SceneObject& obj(std::string_view path) { return objectAt(*rt_, path); }
    template <class T> T& component(std::string_view path) {
        T* c = obj(path).get<T>();
        if (!c) throw std::runtime_error("no component on " + std::string(path));
        return *c;
    }
    bool click(std::string_view path) { return component<ButtonView>(path).click(); }
    std::string label(std::string_view path) { return component<Label>(path).text; }
    bool active(std::string_view path) { return obj(path).activeSelf(); }
    bool driveUsable() { return pm().DriveButton->interactable; }

    // Cuts the scene's catalogue down to its first n trucks, as a scene with n trucks would be.
    void keepTrucks(size_t n) {
        for (size_t i = n; i < pm().playerTruck.size(); ++i)
            pm().playerTruck[i]->setActive(false);
        pm().playerTruck.resize(n);
        pm().TruckName.resize(n);
        pm().TruckPrice.resize(n);
    }
    // Which of the catalogue's trucks are active, by index.
    std::vector<int> activeTrucks() {
        std::vector<int> on;
        for (size_t i = 0; i < pm().playerTruck.size(); ++i)
            if (pm().playerTruck[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }

    std::optional<GameSession> session_; // made in SetUp, ended in TearDown after the runtime
    std::unique_ptr<Runtime> rt_;
};

// The catalogue prices the fixture's showroom gives its five trucks.
inline const std::vector<int> kScenePrices{0, 1500, 4000, 9000, 20000};

} // namespace garagetest
