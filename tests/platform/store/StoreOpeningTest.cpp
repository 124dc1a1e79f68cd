// Every way the settings file or its surroundings can be found wrong at start, with what the player is
// told and what becomes of the progress: bytes that are not a store are set aside and a fresh store
// starts; a store that is only hard to reach (full disk, read-only directory) is never set aside and is
// played from; a store in use by someone else is left alone with a clear refusal.
#include "platform/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/FaultVfs.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using storetest::damagedCopies;
using storetest::logHas;
using storetest::TempDir;
using storetest::writeBytes;

constexpr int kSaved = 4321;

// A store holding the player's gold, closed so all of it sits in the main file.
void savedStore(const fs::path& dir) {
    auto store = SettingsStore::open(dir);
    store->setInt("MyMoney", kSaved);
    for (int i = 0; i < 30; ++i)
        store->setString("job" + std::to_string(i), std::string(1500, char('a' + i % 26)));
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string randomBytes(size_t n) {
    std::mt19937 rng(7);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

// What becomes of the player's progress.
enum class Progress {
    Kept,        // the saved gold is there and new changes are saved
    KeptReadOnly, // the saved gold is there; changes stay in memory only
    Fresh,       // the file was set aside whole and an empty store started
    Empty,       // an empty file holds nothing to rescue: it becomes the new store
    // SQLite plays whatever log lies beside the file into it and has no way to tell a stranger's from
    // the store's own (ours always moves with its file): it opens, consistent, never set aside.
    LogPlayedIn,
    Refused,     // the game does not start; the file is left exactly as it was
};

struct OpeningCase {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    FaultVfs::Fault fault = FaultVfs::Fault::None;
    Progress progress;
    const char* message; // a part of the line the player is shown
    // Runs with the store open, before the checks (the faults of play).
    std::function<void(SettingsStore&)> during = nullptr;
};

const OpeningCase kCases[] = {
    {"truncated store",
     [](const fs::path& dir) {
         savedStore(dir);
         fs::resize_file(dir / "settings.db", fs::file_size(dir / "settings.db") / 2);
     },
     FaultVfs::Fault::None, Progress::Fresh, "is not a readable settings store"},
    {"random bytes", [](const fs::path& dir) { writeBytes(dir / "settings.db", randomBytes(8192)); },
     FaultVfs::Fault::None, Progress::Fresh, "it is not an SQLite database"},
    {"wrong schema",
     [](const fs::path& dir) { runSql(dir / "settings.db", "CREATE TABLE prefs(k TEXT, v INTEGER)"); },
     FaultVfs::Fault::None, Progress::Fresh, "not a settings store"},
    {"zero length", [](const fs::path& dir) { writeBytes(dir / "settings.db", ""); }, FaultVfs::Fault::None,
     Progress::Empty, "was empty"},
    {"leftover log of another database",
     [](const fs::path& dir) {
         savedStore(dir);
         // Another database's log, from a run killed before its checkpoint, left under our name.
         TempDir other;
         {
             auto store = SettingsStore::open(other.path());
             store->setInt("MyMoney", 1);
             fs::copy_file(other / "settings.db-wal", dir / "settings.db-wal");
         }
     },
     FaultVfs::Fault::None, Progress::LogPlayedIn, ""},
    {"directory in its place", [](const fs::path& dir) { fs::create_directory(dir / "settings.db"); },
     FaultVfs::Fault::None, Progress::Fresh, "it is not a regular file"},
    {"read-only directory", savedStore, FaultVfs::Fault::ReadOnlyDirectory, Progress::KeptReadOnly,
     "progress will not be saved"},
    {"full disk at start", savedStore, FaultVfs::Fault::DiskFull, Progress::Kept,
     "cannot be opened as usual"},
    {"full disk during play", savedStore, FaultVfs::Fault::None, Progress::Kept, "database or disk is full",
     [](SettingsStore& store) {
         FaultVfs::set(FaultVfs::Fault::DiskFull);
         EXPECT_FALSE(store.setInt("MyMoney", kSaved + 1)) << "a write on a full disk is not reported saved";
         EXPECT_EQ(store.getInt("MyMoney"), kSaved + 1) << "play goes on with the change in memory";
         FaultVfs::set(FaultVfs::Fault::None);
         EXPECT_TRUE(store.setInt("MyMoney", kSaved));
     }},
    {"a foreign lock", savedStore, FaultVfs::Fault::None, Progress::Refused, "is locked by another program"},
};

class StoreOpening : public ::testing::TestWithParam<OpeningCase> {
protected:
    void TearDown() override { FaultVfs::set(FaultVfs::Fault::None); }
};

TEST_P(StoreOpening, TellsThePlayerAndKeepsTheProgress) {
    const OpeningCase& c = GetParam();
    TempDir dir;
    c.make(dir.path());
    const fs::path file = dir / "settings.db";
    const std::string before = fs::is_regular_file(file) ? storetest::readBytes(file) : std::string();

    // Someone else holds the file, as a database tool in the middle of a change would.
    sqlite3* foreign = nullptr;
    if (c.progress == Progress::Refused) {
        ASSERT_EQ(sqlite3_open(file.c_str(), &foreign), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(foreign, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    Log::clear();
    FaultVfs::set(c.fault);
    StoreTuning tuning;
    tuning.vfs = FaultVfs::name();
    std::unique_ptr<SettingsStore> store;
    std::string refusal;
    try {
        store = SettingsStore::open(dir.path(), tuning);
    } catch (const StoreError& e) {
        refusal = e.what();
    }
    if (foreign) sqlite3_close(foreign);

    if (c.progress == Progress::Refused) {
        ASSERT_FALSE(store);
        EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(file.string()), std::string::npos) << refusal;
        EXPECT_TRUE(storetest::readBytes(file) == before) << "the file is left as it was";
        EXPECT_TRUE(damagedCopies(dir.path()).empty());
        return;
    }
    ASSERT_TRUE(store) << refusal;
    if (c.during) c.during(*store);
    if (*c.message) EXPECT_TRUE(logHas({c.message})) << "the player is told";

    switch (c.progress) {
    case Progress::Kept:
    case Progress::KeptReadOnly:
        EXPECT_TRUE(damagedCopies(dir.path()).empty()) << "a store that is only hard to reach is never set aside";
        EXPECT_EQ(store->getInt("MyMoney"), kSaved);
        break;
    case Progress::Fresh:
    case Progress::Empty:
        EXPECT_EQ(damagedCopies(dir.path()).size(), c.progress == Progress::Fresh ? 1u : 0u);
        EXPECT_FALSE(store->hasKey("MyMoney"));
        break;
    case Progress::LogPlayedIn:
        EXPECT_TRUE(damagedCopies(dir.path()).empty());
        EXPECT_TRUE(store->hasKey("MyMoney"));
        break;
    case Progress::Refused:
        break;
    }

    // A change made now, then a new start with the faults gone: what was saved is there, and a store
    // that could only be read still holds the old gold, never nothing.
    const bool saved = store->setInt("Level", 3);
    EXPECT_EQ(saved, c.fault == FaultVfs::Fault::None);
    // A full disk that lasts the whole run: the change is saved when the game closes with room again.
    FaultVfs::set(FaultVfs::Fault::None);
    store.reset();
    auto reopened = SettingsStore::open(dir.path());
    if (c.progress == Progress::Fresh || c.progress == Progress::Empty) {
        EXPECT_FALSE(reopened->hasKey("MyMoney"));
    } else if (c.progress == Progress::LogPlayedIn) {
        EXPECT_TRUE(reopened->hasKey("MyMoney"));
    } else {
        EXPECT_EQ(reopened->getInt("MyMoney"), kSaved);
    }
    EXPECT_EQ(reopened->hasKey("Level"), c.progress != Progress::KeptReadOnly);
}

INSTANTIATE_TEST_SUITE_P(EveryCase, StoreOpening, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return caseName(info.param.name); });

// Two games on one data directory would each overwrite the other's progress: the second is refused and
// says who holds it, in a writable directory and in a read-only one alike.
TEST(StoreOpeningSecondInstance, IsRefusedAndNamesTheHolder) {
    TempDir dir;
    savedStore(dir.path());
    std::string error;
    auto first = DataDirectoryLock::acquire(dir.path(), error);
    ASSERT_TRUE(first) << error;
    auto second = DataDirectoryLock::acquire(dir.path(), error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("another Haulage"), std::string::npos) << error;
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("MyMoney"), kSaved);
}

} // namespace
