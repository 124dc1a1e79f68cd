// What every test of game components starts from: a quiet log, no held keys and a fresh settings
// store installed for the components to find; all undone, in reverse, when the test ends. The
// fixtures get one through RuntimeFixture, which ends its runtime first; a plain test may hold one.
#pragma once
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <memory>
#include <optional>

class GameSession {
public:
    GameSession() : console_(Log::consoleOutput()) {
        Log::setConsoleOutput(false);
        Log::clear();
        Input::reset();
        store_ = SettingsStore::open(dir_.path());
        Settings::install(store_.get());
    }
    ~GameSession() {
        Settings::install(nullptr);
        store_.reset();
        Input::reset();
        Log::setConsoleOutput(console_);
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    SettingsStore& store() { return *store_; }

private:
    bool console_;
    storetest::TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
};
