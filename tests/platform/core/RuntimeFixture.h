// A fresh runtime per test on the core fixture data, with a helper to write scene files.
#pragma once
#include "Recorder.h"
#include "tests/support/SceneLookup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

class RuntimeTest : public ::testing::Test {
public:
    static constexpr double kDt = 1.0 / 60.0;
    void SetUp() override {
        CallLog::clear();
        Log::clear();
        Input::reset();
        rt = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "core"});
    }
    void TearDown() override { rt.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->frame(kDt);
    }
    // Loads a scene given as JSON text (written to a temp file).
    void loadJson(const std::string& json) {
        auto dir = std::filesystem::temp_directory_path() / "haulage-core-tests";
        std::filesystem::create_directories(dir);
        std::string name =
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "." +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised tests are named "Kinds/Test/Case"
        auto file = dir / (name + ".json");
        std::ofstream(file) << json;
        rt->loadNow(file);
    }
    SceneObject& obj(std::string_view path) { return objectAt(*rt, path); }
    std::unique_ptr<Runtime> rt;
};
