// A settings file that cannot be read as a store is set aside byte for byte and the game starts afresh;
// only when even that is impossible does opening fail.
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>

using storetest::damagedCopies;
using storetest::logHas;
using storetest::readBytes;
using storetest::TempDir;
using storetest::writeBytes;
namespace fs = std::filesystem;

namespace {

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

// A real store spanning several pages, closed so everything sits in the main file.
void writeRealStore(const fs::path& dir) {
    auto store = SettingsStore::open(dir);
    store->setInt("MyMoney", 200);
    for (int i = 0; i < 40; ++i)
        store->setString("job" + std::to_string(i), std::string(1500, 'a' + i % 26));
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    bool needsPermissions = false;
};

const DamageCase damageCases[] = {
    {"garbage bytes", [](const fs::path& dir) { writeBytes(dir / "settings.db", randomBytes(8192, 1)); }},
    {"garbage with a log and shared memory beside it",
     [](const fs::path& dir) {
         writeBytes(dir / "settings.db", randomBytes(8192, 2));
         writeBytes(dir / "settings.db-wal", randomBytes(5000, 3));
         writeBytes(dir / "settings.db-shm", randomBytes(32768, 4));
     }},
    {"text file", [](const fs::path& dir) { writeBytes(dir / "settings.db", "MyMoney=200\n"); }},
    {"truncated store",
     [](const fs::path& dir) {
         writeRealStore(dir);
         fs::resize_file(dir / "settings.db", fs::file_size(dir / "settings.db") / 2);
     }},
    {"store with a page overwritten",
     [](const fs::path& dir) {
         writeRealStore(dir);
         std::string bytes = readBytes(dir / "settings.db");
         ASSERT_GT(bytes.size(), 3 * 4096u);
         std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xff');
         writeBytes(dir / "settings.db", bytes);
     }},
    {"another program's database",
     [](const fs::path& dir) {
         runSql(dir / "settings.db", "CREATE TABLE prefs(name TEXT PRIMARY KEY, v INTEGER);"
                                     "INSERT INTO prefs VALUES('MyMoney', 200)");
     }},
    {"kv table of another layout",
     [](const fs::path& dir) {
         runSql(dir / "settings.db", "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                                     "INSERT INTO kv VALUES('MyMoney', 200)");
     }},
    {"settings table beside another table",
     [](const fs::path& dir) {
         runSql(dir / "settings.db",
                "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
                "CREATE TABLE notes(t TEXT); INSERT INTO kv VALUES('MyMoney', 200)");
     }},
    // The test takes the permissions away once it has kept the bytes.
    {"unreadable file", [](const fs::path& dir) { writeRealStore(dir); }, true},
    {"directory in its place",
     [](const fs::path& dir) {
         fs::create_directory(dir / "settings.db");
         writeBytes(dir / "settings.db" / "inside.txt", "keep me");
     }},
};

// What sits at a path, as bytes; a directory as the bytes of its files.
std::string snapshot(const fs::path& path) {
    if (!fs::is_directory(path)) {
        fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
        return readBytes(path);
    }
    std::string all;
    for (const auto& entry : fs::directory_iterator(path))
        all += entry.path().filename().string() + ":" + readBytes(entry.path()) + ";";
    return all;
}

TEST(SettingsStoreDamage, DamagedFileIsMovedAsideIntactAndAnEmptyStoreStarts) {
    for (const auto& c : damageCases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && geteuid() == 0) {
            // Root reads any file, so a file root cannot read cannot be made.
            std::printf("[ skipped ] %s: running as root\n", c.name);
            continue;
        }
        TempDir dir;
        c.make(dir.path());
        const fs::path path = dir / "settings.db";
        // The shared-memory index is left out: SQLite rebuilds it whenever a first connection opens, so
        // its bytes are never anyone's data. It must still move along, as must any the check created.
        std::map<std::string, std::string> before;
        for (const char* suffix : {"", "-wal"})
            if (fs::is_regular_file(path.string() + suffix))
                before[suffix] = readBytes(path.string() + suffix);
        const bool hadShm = fs::exists(path.string() + "-shm");
        if (c.needsPermissions) fs::permissions(path, fs::perms::none);
        const std::string original = fs::is_directory(path) ? snapshot(path) : before[""];
        Log::clear();

        auto store = SettingsStore::open(dir.path());

        auto copies = damagedCopies(dir.path());
        ASSERT_EQ(copies.size(), 1u);
        const fs::path& moved = copies.front();
        // Compared as booleans: a failure should not print kilobytes of random bytes.
        EXPECT_TRUE(snapshot(moved) == original);
        for (const auto& [suffix, bytes] : before) {
            if (!suffix.empty()) {
                EXPECT_TRUE(readBytes(moved.string() + suffix) == bytes) << suffix;
            }
        }
        if (hadShm) {
            EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
        }
        EXPECT_TRUE(logHas({path.string() + " ", moved.string()}));

        EXPECT_FALSE(store->hasKey("MyMoney"));
        EXPECT_TRUE(store->setInt("MyMoney", 7));
        store.reset();
        Log::clear();
        auto reopened = SettingsStore::open(dir.path());
        EXPECT_EQ(reopened->getInt("MyMoney"), 7);
        EXPECT_EQ(damagedCopies(dir.path()).size(), 1u);
        EXPECT_TRUE(Log::lines().empty());
    }
}

TEST(SettingsStoreDamage, EachDamagedFileKeepsItsOwnName) {
    TempDir dir;
    std::set<std::string> originals;
    for (unsigned seed = 0; seed < 3; ++seed) {
        std::string bytes = randomBytes(4096, 10 + seed);
        originals.insert(bytes);
        writeBytes(dir / "settings.db", bytes);
        SettingsStore::open(dir.path());
    }
    std::set<std::string> moved;
    for (const auto& copy : damagedCopies(dir.path()))
        moved.insert(readBytes(copy));
    EXPECT_EQ(moved, originals);
}

// A process killed between creating the file and its first write leaves it empty. Such a file holds
// nothing to rescue, and SQLite reads it as an empty database, so it is taken as a new store.
TEST(SettingsStoreDamage, EmptyFileIsANewStore) {
    TempDir dir;
    writeBytes(dir / "settings.db", "");
    Log::clear();
    {
        auto store = SettingsStore::open(dir.path());
        EXPECT_TRUE(store->setString("name", "Ann"));
    }
    EXPECT_TRUE(damagedCopies(dir.path()).empty());
    for (const auto& line : Log::lines())
        EXPECT_EQ(line.find("not a readable"), std::string::npos) << line;
    EXPECT_EQ(SettingsStore::open(dir.path())->getString("name"), "Ann");
}

TEST(SettingsStoreDamage, OpeningFailsWhenNothingCanBeSetRight) {
    TempDir dir;
    writeBytes(dir / "file", "not a directory");
    EXPECT_THROW(SettingsStore::open(dir / "file"), StoreError);
    EXPECT_THROW(SettingsStore::open(dir / "file" / "below"), StoreError);

    if (geteuid() == 0) {
        std::printf("[ skipped ] a damaged file in a read-only directory: running as root\n");
        return;
    }
    fs::create_directory(dir / "readonly");
    const std::string garbage = randomBytes(4096, 5);
    writeBytes(dir / "readonly" / "settings.db", garbage);
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    try {
        SettingsStore::open(dir / "readonly");
        ADD_FAILURE() << "opened a store that could not be moved aside";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "readonly" / "settings.db").string()), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(readBytes(dir / "readonly" / "settings.db"), garbage);
}

} // namespace
