// The game's real scenes (data/) on a runtime with a settings store of its own and the desktop host
// stand-in, so each test starts from a store it filled itself and can count the adverts asked for.
#pragma once
#include "core/PlayManager.h"
#include "menus/UIAnimation.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace coretest {

// Build indices of the scene list.
enum Scene { Garage = 0, PlayOne = 1, Home = 2 };

inline const char* sceneName(Scene s) {
    switch (s) {
    case Garage:
        return "garage";
    case PlayOne:
        return "PlayOne";
    case Home:
        return "Home";
    }
    return "?";
}

// The panels the layouts route, by PlayManager field name.
inline const std::vector<std::string>& routedPanels() {
    static const std::vector<std::string> names{
        "PlayPanel",          "TimerPanel",  "MiniMap",           "MiniButton",   "GoodsPanel",
        "TimeOutPanel",       "PausePanel",  "SettingPanel",      "InfoPanel",    "StorePanel",
        "CompletePanel",      "HomeGarage",  "GarageMiddlePanel", "JobPanel",     "ProfileTopPanel",
        "ProfileBottomPanel", "FinePanel",   "GoodsInfoPanel",    "CityMapPanel", "LoadingScreen",
        "MinMapObj",          "SettingBack", "TruckPanel",        "TrailerPanel"};
    return names;
}

class CoreFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Application::resetQuit();
        PlayManager::isCallBack = false;
        boot(gameData());
        host_ = &installHostStandIn(*rt_);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Application::resetQuit();
        PlayManager::isCallBack = false;
    }

    // Loads and runs the first frame, so every component has started.
    void load(Scene scene) { loadAndStart(static_cast<int>(scene)); }

    PlayManager& pm() { return *PlayManager::instance; }
    UIAnimation& pages() { return *UIAnimation::instance; }
    HostStandIn& host() { return *host_; }
    // A PlayManager panel by field name.
    SceneObject& panel(const std::string& field) {
        const FieldInfo* f = pm().type().field(field);
        if (!f) throw std::runtime_error("no field " + field);
        auto* ref = static_cast<Ref<SceneObject>*>(f->address(&pm()));
        if (!*ref) throw std::runtime_error("field " + field + " is empty");
        return **ref;
    }
    // The routed panels that are switched on, in the order of routedPanels().
    std::vector<std::string> panelsOn() {
        std::vector<std::string> on;
        for (const std::string& name : routedPanels())
            if (panel(name).activeSelf()) on.push_back(name);
        return on;
    }
    int adverts() { return host().callCount("ADShowNative"); }

    // Log lines that tell of a fault in a callback: an empty reference or an error thrown.
    std::vector<std::string> faultLines() {
        std::vector<std::string> out;
        for (const std::string& line : Log::lines())
            if (line.find("' in ") != std::string::npos) out.push_back(line);
        return out;
    }

    // Every key in the store with its value as text, read from the file the store writes, so the
    // check sees what a later run would see.
    std::map<std::string, std::string> storedKeys() {
        std::map<std::string, std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(session_->store().path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("cannot open the store file");
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM kv", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    HostStandIn* host_ = nullptr;
};

} // namespace coretest
