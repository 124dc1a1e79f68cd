// A runtime on the garage fixture data (one showroom file listed under every scene name) with a
// settings store of its own, so each test starts from a store it filled itself.
#pragma once
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace garagetest {

// Build indices of the fixture's scene list.
enum Scene { Garage = 0, PlayOne = 1, Home = 2, Lobby = 3 };

class GarageFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        boot(fixtureData("garage"));
    }

    // Loads and runs the first frame, so every component has started.
    void load(Scene scene) { loadAndStart(static_cast<int>(scene)); }

    PlayManager& pm() { return *PlayManager::instance; }
    bool click(std::string_view path) { return component<ButtonView>(path).click(); }
    std::string label(std::string_view path) { return component<Label>(path).text; }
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
};

// The catalogue prices the fixture's showroom gives its five trucks.
inline const std::vector<int> kScenePrices{0, 1500, 4000, 9000, 20000};

} // namespace garagetest
