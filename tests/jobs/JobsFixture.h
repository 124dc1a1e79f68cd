// A runtime and a fresh settings store per test, on the jobs fixture data or on the game's own data.
#pragma once
#include "../platform/store/StoreTestSupport.h"
#include "platform/Platform.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/SceneLookup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class JobsTest : public ::testing::Test {
public:
    static std::filesystem::path fixtures() { return std::filesystem::path(HAULAGE_FIXTURES) / "jobs"; }
    static std::filesystem::path gameData() { return std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"; }

    void SetUp() override {
        Log::clear();
        store = SettingsStore::open(dir.path());
        Settings::install(store.get());
    }
    void TearDown() override {
        rt.reset();
        Settings::install(nullptr);
        store.reset();
    }

    // The jobs fixture scenes (garage, PlayOne, Home) unless another data root is given.
    void boot(std::filesystem::path dataRoot = fixtures()) {
        rt.reset();
        rt = std::make_unique<Runtime>(RuntimeOptions{std::move(dataRoot)});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->frame(1.0 / 60.0);
    }
    SceneObject& obj(std::string_view path) { return objectAt(*rt, path); }

    storetest::TempDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Runtime> rt;
};
