// A runtime on the script fixture data with its own settings store, and a way to run script text.
#pragma once
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/Platform.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Screen.h"
#include "tests/app/script/ScriptProbe.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

inline std::filesystem::path scriptFixtures() {
    return std::filesystem::path(HAULAGE_FIXTURES) / "script";
}

class ScriptFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // A static count outlives each test's runtime, and one script expects 0 before any load.
        ScriptProbe::created = 0;
        Screen::reset();
        boot(scriptFixtures());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        // Scripts can set and freeze the local clock, which would otherwise carry over into later
        // tests.
        LocalClock::useSystemClock();
    }

    // The host goes to the parser as well as the runner, and is borrowed, so it must outlive the
    // call. Echoed text gathers in out_ across runs within one test.
    ScriptOutcome run(const std::string& text, ScriptHostHooks* host = nullptr) {
        Script script = parseScript(text, "test.script", host);
        ScriptRunOptions options;
        options.host = host;
        options.out = &out_;
        ScriptRunner runner(*rt_, options);
        return runner.run(script);
    }

    std::ostringstream out_;
};
