// A runtime for the advertising wrapper: the small scenes in tests/fixtures/services with the game's
// real wrapper prefab beside them, a fresh settings store and the host stand-in on the bridge.
// Scenes: 0 "garage" (wrapper, a disabled central controller with a gold label, an OPPO-only
// badge, an inactive game-over panel), 1 "PlayOne" (wrapper and badge), 2 "Home" (a wrapper whose
// dialogs are missing), 3 "Quiet" (the log switch and a game-over panel, no wrapper).
#pragma once
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "platform/host/AndroidBridge.h"
#include "platform/host/HostStandIn.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/Label.h"
#include "services/AdEmpty.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace adtest {

enum Scene { Menu = 0, Drive = 1, Bare = 2, Quiet = 3 };

inline constexpr const char* kRewardDialog = "AdEmpty/CustomCanvas/Panel/RewardDialog";
inline constexpr const char* kLoopDialog = "AdEmpty/CustomCanvas/Panel/LoopDialog";

// Copies the fixture scenes and the shipped wrapper prefab into one data folder, so the tests
// exercise the prefab the game loads.
inline void writeDataRoot(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "prefabs");
    fs::copy(fs::path(HAULAGE_FIXTURES) / "services" / "scenes", root / "scenes",
             fs::copy_options::recursive);
    fs::copy_file(fs::path(HAULAGE_SOURCE_DIR) / "data" / "prefabs" / "AdWrapper.json",
                  root / "prefabs" / "AdWrapper.json");
}

class AdFixture : public RuntimeFixture {
public:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The wrapper's statics outlive runtimes; every test starts from a process that has made none.
        AdEmpty::Instance = {};
        AdEmpty::platform = platformName::VIVO;
        AdEmpty::isCallTestAD = false;
        writeDataRoot(data_.path());
        restart(true);
    }
    // A new runtime on the same data, as a new run of the program; the wrapper's statics are kept,
    // as a process that went on would keep them. Without the stand-in nothing is on the bridge.
    void restart(bool withStandIn) {
        rt_.reset();
        standIn_ = nullptr;
        AdEmpty::Instance = {};
        boot(data_.path());
        if (withStandIn) standIn_ = &installHostStandIn(*rt_);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        AndroidBridge::install(nullptr);
    }

    // Loads at once and runs the first frame, so every component has started.
    void load(int index) { loadAndStart(index); }

    HostStandIn& host() { return *standIn_; }
    int calls(std::string_view method) const { return standIn_->callCount(method); }
    AdEmpty& wrapper() { return *AdEmpty::Instance; }
    bool shown(std::string_view path) { return obj(path).activeInHierarchy(); }
    // A tap as a player makes it; false when the button could not react.
    bool tap(std::string_view path) { return obj(path).get<ButtonView>()->click(); }
    // A call by name, as a scene button or the host makes it.
    void callOp(std::string_view path, std::string_view op, const Value& arg = {}) {
        ASSERT_EQ(rt_->callOperation(obj(path), op, arg), 1) << path << " has no operation " << op;
    }
    // The host's report, delivered at the start of the next frame as the host app's call is.
    void report(std::optional<std::string> text) {
        host().send("AdEmpty", "ReceiveRewardFromAndroid", std::move(text));
        frames(1);
    }

private:
    storetest::TempDir data_;
    HostStandIn* standIn_ = nullptr;
};

} // namespace adtest
