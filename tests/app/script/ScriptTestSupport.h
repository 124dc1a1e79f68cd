// A runtime on the script fixture data with its own settings store, and a way to run script text.
#pragma once
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/Platform.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Screen.h"
#include "tests/app/script/ScriptProbe.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

inline std::filesystem::path scriptFixtures() {
    return std::filesystem::path(HAULAGE_FIXTURES) / "script";
}

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptProbe::created = 0;
        console_ = Log::consoleOutput();
        Log::setConsoleOutput(false);
        Log::clear();
        Input::reset();
        Screen::reset();
        store_ = SettingsStore::open(dir_.path());
        Settings::install(store_.get());
        rt_ = std::make_unique<Runtime>(RuntimeOptions{scriptFixtures()});
    }
    void TearDown() override {
        rt_.reset();
        Settings::install(nullptr);
        store_.reset();
        LocalClock::useSystemClock();
        Input::reset();
        ImmediateGui::setEnabled(true);
        Log::setConsoleOutput(console_);
    }

    ScriptOutcome run(const std::string& text, ScriptHostHooks* host = nullptr) {
        Script script = parseScript(text, "test.script", host);
        ScriptRunner runner(*rt_, ScriptRunOptions{1.0 / 60.0, host, &out_});
        return runner.run(script);
    }

    storetest::TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Runtime> rt_;
    std::ostringstream out_;
    bool console_ = true;
};
