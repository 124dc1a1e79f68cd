// Plays arbitrary host messages into the real menu scene, as a hostile host app could send them:
// lines of "object operation [argument]". Whatever arrives, the game goes on and no operation but
// the host's own is reached (the store's gold must never move).
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSystem.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct Game {
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Runtime> rt;
    int gold = 0;

    Game() {
        Log::setConsoleOutput(false);
        const auto dir = std::filesystem::temp_directory_path() / ("haulage-fuzz-host-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        store = SettingsStore::open(dir);
        Settings::install(store.get());
        RuntimeOptions options;
        options.waitForAsyncLoads = true;
        rt = std::make_unique<Runtime>(options);
        PhysicsWorld::install(*rt);
        ensureUiSystem(*rt);
        installHostStandIn(*rt, {});
        rt->loadNow(0);
        rt->frame(1.0f / 60);
        gold = store->getInt("MyMoney");
    }
};

Game& game() {
    static Game g;
    return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& g = game();
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int messages = 0; start <= text.size() && messages < 8; ++messages) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t a = line.find(' ');
        std::string object = line.substr(0, a);
        std::string op, arg;
        if (a != std::string::npos) {
            size_t b = line.find(' ', a + 1);
            op = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
            if (b != std::string::npos) g.rt->postHostMessage(object, op, line.substr(b + 1));
            else g.rt->postHostMessage(object, op);
        } else {
            g.rt->postHostMessage(object, "");
        }
    }
    g.rt->frame(1.0f / 60);
    // A watched advert pays through the host's reward report; nothing else the host sends may.
    if (g.store->getInt("MyMoney") < g.gold) std::abort();
    g.gold = g.store->getInt("MyMoney");
    return 0;
}
