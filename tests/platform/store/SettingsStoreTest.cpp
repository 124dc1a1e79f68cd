// What a reader of the settings store sees after each kind of write, live and after reopening, and what a
// write that cannot reach the disk does.
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

using storetest::logHas;
using storetest::TempDir;

namespace {

// What every read call of the store answers for one key. A getter whose type differs from the
// stored kind is expected to give its default, so an expected value fills one of i, f and s and
// leaves the others at 0, 0.0f and "".
struct Reads {
    int i = 0;
    float f = 0.0f;
    std::string s;
    // Empty means the key is absent. This alone tells a stored 0 or "" from a missing key, as i, f
    // and s are equal in both.
    std::optional<ValueKind> kind;
};

// The string is "" and the float 0.0f because an int must not be readable as another type.
Reads intValue(int v) {
    return {v, 0.0f, "", ValueKind::Int};
}
Reads floatValue(float v) {
    return {0, v, "", ValueKind::Float};
}
Reads stringValue(std::string v) {
    return {0, 0.0f, std::move(v), ValueKind::String};
}
// No kind and every value at its default: what a reader gets for a missing key.
const Reads absent{};

// Asks all the getters, not only the one that fits the kind. After setInt("x", 3) the float must
// read 0.0f and the string "", so a value left over from an earlier kind is caught too.
void expectReads(const SettingsStore& store, const std::string& key, const Reads& want) {
    EXPECT_EQ(store.getInt(key), want.i);
    // Bits, so -0, NaN payloads and denormals count.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(key)), std::bit_cast<uint32_t>(want.f));
    EXPECT_EQ(store.getString(key), want.s);
    // hasKey and kindOf must agree: a key is present exactly when it has a kind.
    EXPECT_EQ(store.hasKey(key), want.kind.has_value());
    EXPECT_EQ(store.kindOf(key), want.kind);
}

// One row of the table: write runs on an open store, then key is read and compared with want. The
// key read may differ from the key written, as when "Truck0" is written and "truck0" must stay
// absent.
struct SemanticsCase {
    const char* name;
    std::function<void(SettingsStore&)> write;
    std::string key;
    Reads want;
};

// The length is given because a string built from the bare literal would end at the NUL and be
// just "a".
const std::string nulKey("a\0b", 3);
// SQLite pages are at most 65536 bytes, so 100000 bytes cannot fit on one page whatever page size
// the file has.
const std::string longText(100000, 'x');
// The 14 bytes are "line", a newline, "with", the NUL, "nul" and a space. A wrong count would cut
// the text or take in the literal's terminator.
const std::string oddText = std::string("line\nwith\0nul ", 14) + "卡车 ✓";

// The rows copy absent, nulKey, longText and oddText while the table is being built, so those must
// be defined above it; objects in one source file are constructed in order of definition.
const SemanticsCase semanticsCases[] = {
    {"never written", [](SettingsStore&) {}, "MyMoney", absent},
    {"int", [](SettingsStore& s) { EXPECT_TRUE(s.setInt("MyMoney", 200)); }, "MyMoney", intValue(200)},
    {"int 0 is still present", [](SettingsStore& s) { EXPECT_TRUE(s.setInt("17", 0)); }, "17", intValue(0)},
    {"int32 minimum",
     [](SettingsStore& s) { EXPECT_TRUE(s.setInt("Truck0", std::numeric_limits<int32_t>::min())); }, "Truck0",
     intValue(std::numeric_limits<int32_t>::min())},
    {"int32 maximum",
     [](SettingsStore& s) { EXPECT_TRUE(s.setInt("Truck0", std::numeric_limits<int32_t>::max())); }, "Truck0",
     intValue(std::numeric_limits<int32_t>::max())},
    {"float", [](SettingsStore& s) { EXPECT_TRUE(s.setFloat("cash", 1.5f)); }, "cash", floatValue(1.5f)},
    {"float with no short decimal form", [](SettingsStore& s) { EXPECT_TRUE(s.setFloat("cash", 0.1f)); },
     "cash", floatValue(0.1f)},
    {"negative zero", [](SettingsStore& s) { EXPECT_TRUE(s.setFloat("cash", -0.0f)); }, "cash",
     floatValue(-0.0f)},
    {"smallest denormal",
     [](SettingsStore& s) { EXPECT_TRUE(s.setFloat("x", std::numeric_limits<float>::denorm_min())); }, "x",
     floatValue(std::numeric_limits<float>::denorm_min())},
    {"largest float",
     [](SettingsStore& s) { EXPECT_TRUE(s.setFloat("x", std::numeric_limits<float>::max())); }, "x",
     floatValue(std::numeric_limits<float>::max())},
    {"minus infinity",
     [](SettingsStore& s) { EXPECT_TRUE(s.setFloat("x", -std::numeric_limits<float>::infinity())); }, "x",
     floatValue(-std::numeric_limits<float>::infinity())},
    {"NaN keeps its payload",
     [](SettingsStore& s) { EXPECT_TRUE(s.setFloat("x", std::bit_cast<float>(0xffc0beefu))); }, "x",
     floatValue(std::bit_cast<float>(0xffc0beefu))},
    {"string", [](SettingsStore& s) { EXPECT_TRUE(s.setString("OFFER_START", "2024-05-01 12:00:00")); },
     "OFFER_START", stringValue("2024-05-01 12:00:00")},
    {"empty string is present", [](SettingsStore& s) { EXPECT_TRUE(s.setString("name", "")); }, "name",
     stringValue("")},
    {"string with NUL, newline and unicode",
     [](SettingsStore& s) { EXPECT_TRUE(s.setString("name", oddText)); }, "name", stringValue(oddText)},
    {"string larger than a page", [](SettingsStore& s) { EXPECT_TRUE(s.setString("name", longText)); },
     "name", stringValue(longText)},
    {"int overwritten by a string",
     [](SettingsStore& s) {
         // The kind changes along with the value: afterwards getInt("x") must give 0 again, not 5.
         s.setInt("x", 5);
         s.setString("x", "five");
     },
     "x", stringValue("five")},
    {"float overwritten by an int",
     [](SettingsStore& s) {
         s.setFloat("x", 2.5f);
         s.setInt("x", 3);
     },
     "x", intValue(3)},
    {"deleted key",
     [](SettingsStore& s) {
         // The key has to exist first, or absent would prove nothing about the delete.
         s.setInt("x", 1);
         s.deleteKey("x");
     },
     "x", absent},
    {"deleted and written again",
     [](SettingsStore& s) {
         // The order of the three calls must hold on disk too: a delete applied after the last
         // write would lose the 4.0.
         s.setInt("x", 1);
         s.deleteKey("x");
         s.setFloat("x", 4.0f);
     },
     "x", floatValue(4.0f)},
    {"keys are case-sensitive", [](SettingsStore& s) { s.setInt("Truck0", 1); }, "truck0", absent},
    {"a key with a trailing space is another key", [](SettingsStore& s) { s.setInt("Truck0", 1); }, "Truck0 ",
     absent},
    {"a numeric key is text, not a number", [](SettingsStore& s) { s.setInt("17", 1); }, "017", absent},
    {"empty key", [](SettingsStore& s) { EXPECT_TRUE(s.setInt("", 7)); }, "", intValue(7)},
    {"unicode key", [](SettingsStore& s) { EXPECT_TRUE(s.setString("名字", "卡车")); }, "名字",
     stringValue("卡车")},
    {"key with a NUL byte", [](SettingsStore& s) { EXPECT_TRUE(s.setInt(nulKey, 3)); }, nulKey, intValue(3)},
    {"a NUL byte does not end a key", [](SettingsStore& s) { s.setInt(nulKey, 3); }, "a", absent},
};

// The live check could be met from memory alone. The inner scope closes the store, so the second
// check shows what reached the file.
TEST(SettingsStoreSemantics, ReadsMatchWritesLiveAndAfterReopening) {
    for (const auto& c : semanticsCases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, since many cases share the key "x" and would see each
        // other's values.
        TempDir dir;
        {
            auto store = SettingsStore::open(dir.path());
            c.write(*store);
            expectReads(*store, c.key, c.want);
        }
        auto reopened = SettingsStore::open(dir.path());
        expectReads(*reopened, c.key, c.want);
    }
}

// Puts the writes of all cases into one store, so that a key damaged by its neighbours shows up
// after reopening.
TEST(SettingsStoreSemantics, ManyKeysSurviveReopeningTogether) {
    TempDir dir;
    {
        auto store = SettingsStore::open(dir.path());
        for (const auto& c : semanticsCases)
            c.write(*store);
    }
    // Later cases overwrite keys of earlier ones: what counts is the last write to each key.
    auto reference = SettingsStore::open(dir.path() / "reference");
    // The same writes in the same order. The expected values come from this live store because
    // c.want no longer holds: "deleted key" wants "x" absent, but the next case leaves it at 4.0.
    for (const auto& c : semanticsCases)
        c.write(*reference);
    auto reopened = SettingsStore::open(dir.path());
    for (const auto& c : semanticsCases) {
        SCOPED_TRACE(c.name);
        // The values are matched to the fields by position, so they must follow the order i, f, s,
        // kind.
        Reads want{reference->getInt(c.key), reference->getFloat(c.key), reference->getString(c.key),
                   reference->kindOf(c.key)};
        expectReads(*reopened, c.key, want);
    }
}

TEST(SettingsStoreSemantics, DeleteAllEmptiesTheStoreForGood) {
    TempDir dir;
    {
        auto store = SettingsStore::open(dir.path());
        store->setInt("MyMoney", 200);
        // A stored 0.0f looks like a missing key to getFloat; only hasKey and kindOf can show that
        // deleteAll removed it.
        store->setFloat("cash", 0.0f);
        store->setString("name", "Ann");
        EXPECT_TRUE(store->deleteAll());
        for (const char* key : {"MyMoney", "cash", "name"})
            expectReads(*store, key, absent);
        // A write that follows deleteAll must outlive it. If the deletion reached the file after
        // this row, the reopened store would be empty.
        EXPECT_TRUE(store->setInt("MyMoney", 200));
    }
    auto reopened = SettingsStore::open(dir.path());
    expectReads(*reopened, "MyMoney", intValue(200));
    for (const char* key : {"cash", "name"})
        expectReads(*reopened, key, absent);
}

// Rows only another program could have written are left in the file and read as absent.
TEST(SettingsStoreSemantics, RowsTheGameNeverWritesReadAsAbsent) {
    TempDir dir;
    {
        // Plain SQLite builds the file, because the store's own setters cannot produce a NULL, a
        // blob or an integer wider than 32 bits.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
                         "INSERT INTO kv VALUES('MyMoney', 200), ('null', NULL), ('wide', 1099511627776),"
                         " ('blob', x'010203'), ('double', 0.1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    // Only lines logged by the open below may satisfy the searches.
    Log::clear();
    auto store = SettingsStore::open(dir.path());
    expectReads(*store, "MyMoney", intValue(200));
    // The row holds a double; narrowed to float it has the same bits as 0.1f.
    expectReads(*store, "double", floatValue(0.1f));
    // 'wide' is 2^40, whose low 32 bits are all zero. Cut down to an int it would read as a
    // present 0, which the check of the kind would catch.
    for (const char* key : {"null", "wide", "blob"}) {
        SCOPED_TRACE(key);
        expectReads(*store, key, absent);
        EXPECT_TRUE(logHas({"ignoring key", std::string("\"") + key + "\""}));
    }
    // Odd rows are no reason to set the whole file aside.
    EXPECT_TRUE(storetest::damagedCopies(dir.path()).empty());
}

// [SECTION] Failing writes

const std::string bigText(64 * 1024, 'z');

// A write made while a fault is active. want holds twice: in memory right after the failure, and
// in the file once the fault is gone.
struct FailureCase {
    const char* name;
    SettingsStore::Fault fault;
    // Returns what the write reported; deleteKey reports through the log only.
    std::function<bool(SettingsStore&)> write;
    std::string key;
    Reads want;
    // The log line names what failed and quotes SQLite.
    const char* logNames;
    // SQLite's standard texts for SQLITE_READONLY and SQLITE_FULL.
    const char* sqliteMessage;
};

const FailureCase failureCases[] = {
    {"int on a read-only file", SettingsStore::Fault::ReadOnly,
     [](SettingsStore& s) { return s.setInt("MyMoney", 500); }, "MyMoney", intValue(500), "\"MyMoney\"",
     "attempt to write a readonly database"},
    {"float on a read-only file", SettingsStore::Fault::ReadOnly,
     [](SettingsStore& s) { return s.setFloat("cash", 2.5f); }, "cash", floatValue(2.5f), "\"cash\"",
     "attempt to write a readonly database"},
    {"string on a read-only file", SettingsStore::Fault::ReadOnly,
     [](SettingsStore& s) { return s.setString("name", "Bob"); }, "name", stringValue("Bob"), "\"name\"",
     "attempt to write a readonly database"},
    {"delete on a read-only file", SettingsStore::Fault::ReadOnly,
     [](SettingsStore& s) {
         // deleteKey gives no result, so false is returned to suit the shared EXPECT_FALSE. For
         // this row the log line is the real evidence of the failure.
         s.deleteKey("name");
         return false;
     },
     "name", absent, "delete \"name\"", "attempt to write a readonly database"},
    {"delete all on a read-only file", SettingsStore::Fault::ReadOnly,
     [](SettingsStore& s) { return s.deleteAll(); }, "MyMoney", absent, "delete all keys",
     "attempt to write a readonly database"},
    {"big string on a full disk", SettingsStore::Fault::DiskFull,
     [](SettingsStore& s) { return s.setString("name", bigText); }, "name", stringValue(bigText), "\"name\"",
     "database or disk is full"},
    {"big string under a new key on a full disk", SettingsStore::Fault::DiskFull,
     [](SettingsStore& s) { return s.setString("OFFER_START", bigText); }, "OFFER_START",
     stringValue(bigText), "\"OFFER_START\"", "database or disk is full"},
};

// The occasions on which a change still owed to the disk must get there. Each is tried by itself.
enum class Recovery { NextWrite, Checkpoint, Close };

TEST(SettingsStoreWriteFailure, IsReportedKeptInMemoryAndSavedOnceTheDiskRecovers) {
    for (const auto& c : failureCases) {
        for (Recovery recovery : {Recovery::NextWrite, Recovery::Checkpoint, Recovery::Close}) {
            SCOPED_TRACE(std::string(c.name) + ", recovered by " +
                         (recovery == Recovery::NextWrite    ? "the next write"
                          : recovery == Recovery::Checkpoint ? "a checkpoint"
                                                             : "closing"));
            TempDir dir;
            {
                auto store = SettingsStore::open(dir.path());
                // These must succeed: the two delete rows need existing keys for absent to mean
                // anything.
                ASSERT_TRUE(store->setInt("MyMoney", 200));
                ASSERT_TRUE(store->setString("name", "Ann"));
                store->injectFaultForTesting(c.fault);
                // Cleared after the seeding, so the line found below comes from the failing write.
                Log::clear();

                EXPECT_FALSE(c.write(*store));
                expectReads(*store, c.key, c.want);
                EXPECT_TRUE(logHas({"settings:", c.logNames, c.sqliteMessage}));

                // Lifted while the store is still open, otherwise closing it could not save what
                // is owed.
                store->injectFaultForTesting(SettingsStore::Fault::None);
                if (recovery == Recovery::NextWrite) {
                    // After a failed "delete all" this also checks the order: the owed deletion
                    // has to be applied before the new row, or "later" would vanish with the rest.
                    EXPECT_TRUE(store->setInt("later", 1));
                }
                if (recovery == Recovery::Checkpoint) store->checkpoint();
            }
            auto reopened = SettingsStore::open(dir.path());
            expectReads(*reopened, c.key, c.want);
            if (recovery == Recovery::NextWrite) expectReads(*reopened, "later", intValue(1));
        }
    }
}

// Each write's result must speak for that write alone, even while an earlier one is still owed.
TEST(SettingsStoreWriteFailure, LaterWritesStillReportTheTruth) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    ASSERT_TRUE(store->setInt("MyMoney", 200));
    store->injectFaultForTesting(SettingsStore::Fault::ReadOnly);
    EXPECT_FALSE(store->setInt("MyMoney", 300));
    // Something still owed from before must not make a failing write look committed, nor a good one fail.
    EXPECT_FALSE(store->setInt("Truck0", 0));
    store->injectFaultForTesting(SettingsStore::Fault::None);
    // Once the fault is lifted this write succeeds, and the owed MyMoney and Truck0 must reach the
    // file as well.
    EXPECT_TRUE(store->setInt("Truck1", 0));
    // Closes the store before the same directory is opened again.
    store.reset();
    auto reopened = SettingsStore::open(dir.path());
    expectReads(*reopened, "MyMoney", intValue(300));
    // The value 0 equals the default, so it is the check for presence that proves the owed row was
    // saved.
    expectReads(*reopened, "Truck0", intValue(0));
    expectReads(*reopened, "Truck1", intValue(0));
}

// A store the player may read but not write still loads; every change is refused, and said so.
TEST(SettingsStoreWriteFailure, ReadOnlyFileLoadsAndRefusesEveryChange) {
    // Root is not bound by permission bits, so the file would stay writable.
    if (geteuid() == 0) GTEST_SKIP() << "root writes any file";
    TempDir dir;
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // its permissions change.
    SettingsStore::open(dir.path())->setInt("MyMoney", 200);
    std::filesystem::permissions(dir / "settings.db", std::filesystem::perms::owner_read);
    Log::clear();
    auto store = SettingsStore::open(dir.path());
    EXPECT_TRUE(storetest::damagedCopies(dir.path()).empty());
    EXPECT_EQ(store->getInt("MyMoney"), 200);
    // "read-only" is looked for here and "readonly" further down: the second spelling is the one
    // in SQLite's own message for the refused write.
    EXPECT_TRUE(logHas({"read-only"}));
    EXPECT_FALSE(store->setInt("MyMoney", 300));
    // The refused change still counts for the running game; only the file keeps the old value.
    EXPECT_EQ(store->getInt("MyMoney"), 300);
    EXPECT_TRUE(logHas({"\"MyMoney\"", "readonly"}));
}

} // namespace
