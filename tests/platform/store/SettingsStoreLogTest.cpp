// The write-ahead log beside the store: folded into the database by the background worker, so it stays
// small however many writes the game makes, and never folded on the game thread at a scene switch.
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

using storetest::TempDir;

namespace {

std::uintmax_t logBytes(const TempDir& dir) {
    std::error_code ec;
    auto size = std::filesystem::file_size(dir / "settings.db-wal", ec);
    return ec ? 0 : size;
}

// Waits, without a time limit that could fail a slow machine, for the worker to have folded more than
// `seen` times; gives up only after a long while so a worker that never runs fails instead of hanging.
bool waitForFoldAfter(const SettingsStore& store, int seen) {
    for (int i = 0; i < 3000; ++i) {
        if (store.backgroundFoldsForTesting() > seen) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A write adds a page (4 KiB and a frame header) to the log. Folding at 1,000 pages, starting the log
// again once a fold is done and cutting the file back to 4 MiB keeps it under 5 MiB; without the
// worker it grew by a page per write (40 MB here).
constexpr std::uintmax_t kLogBound = 5u << 20;

// The game writes in bursts (a purchase, a finished job) with frames between them. Here each burst
// of 50 is followed by the pause a frame gives the worker, stood for by waiting until a fold that
// began after the burst is done; every tenth burst also ends in a scene switch.
TEST(SettingsStoreLog, StaysSmallOverTenThousandWritesWithSceneSwitches) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    std::uintmax_t largest = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(store->setInt("key" + std::to_string(i % 50), i));
        largest = std::max(largest, logBytes(dir));
        if (i % 500 == 499) store->checkpoint();
        if (i % 50 == 49) store->waitForBackgroundFoldForTesting();
    }
    EXPECT_LT(largest, kLogBound) << "the log reached " << largest << " bytes";
    store.reset();
    auto reopened = SettingsStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("key49"), 9999);
}

TEST(SettingsStoreLog, SceneSwitchLeavesTheFoldToTheWorker) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->holdCheckpointsForTesting(true);
    ASSERT_TRUE(store->setInt("MyMoney", 200));
    int folds = store->backgroundFoldsForTesting();
    // Were the switch to wait for the fold, it would wait here for as long as the worker is held.
    store->checkpoint();
    EXPECT_TRUE(store->setInt("MyMoney", 300));
    EXPECT_EQ(store->backgroundFoldsForTesting(), folds);
    store->holdCheckpointsForTesting(false);
    EXPECT_TRUE(waitForFoldAfter(*store, folds));
    store.reset();
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("MyMoney"), 300);
}

TEST(SettingsStoreLog, AWriteIsFoldedSoonWithoutAnyRequest) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    int folds = store->backgroundFoldsForTesting();
    ASSERT_TRUE(store->setInt("MyMoney", 200));
    // Nothing asks: a single write is far below the threshold and no scene switches. The fold that
    // follows is what puts the write beyond a power cut.
    EXPECT_TRUE(waitForFoldAfter(*store, folds));
}

} // namespace
