// A game killed at any moment keeps every write the store had acknowledged. A child process writes a
// deterministic stream of changes and reports each acknowledged one through a pipe; the parent kills it at
// random points, reopens the store and compares it with the stream.
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <variant>

using storetest::TempDir;

namespace {

constexpr int kKeys = 61;
constexpr int kKills = 60;

using Value = std::variant<int32_t, float, std::string>;
using Model = std::map<std::string, Value>;

struct Change {
    enum Kind { Set, Delete, DeleteAll } kind = Set;
    std::string key;
    Value value;
};

uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::string keyName(uint64_t k) {
    // Appending rather than "k" + ..., which trips a false -Wrestrict in g++ 12 at -O3.
    std::string name = "k";
    name += std::to_string(k);
    return name;
}

// Change number n of the stream: mostly overwrites of a few dozen keys with values of every type (NaNs and
// strings spanning pages among them), now and then a delete, rarely a delete-all.
Change changeAt(uint64_t n) {
    uint64_t h = mix(n);
    Change c;
    c.key = keyName(h % kKeys);
    switch ((h >> 8) % 40) {
    case 0:
        c.kind = Change::Kind::DeleteAll;
        if ((h >> 16) % 64 != 0) c.kind = Change::Kind::Delete; // keep wipes rare
        break;
    case 1:
    case 2:
        c.kind = Change::Kind::Delete;
        break;
    default:
        switch ((h >> 16) % 3) {
        case 0:
            c.value = static_cast<int32_t>(h >> 32);
            break;
        case 1:
            c.value = std::bit_cast<float>(static_cast<uint32_t>(h >> 24));
            break;
        default:
            c.value = std::string(1 + (h >> 40) % 3000, static_cast<char>('a' + h % 26)) + std::to_string(n);
        }
    }
    return c;
}

void applyTo(Model& model, const Change& c) {
    if (c.kind == Change::Kind::DeleteAll)
        model.clear();
    else if (c.kind == Change::Kind::Delete)
        model.erase(c.key);
    else
        model[c.key] = c.value;
}

bool applyTo(SettingsStore& store, const Change& c) {
    if (c.kind == Change::Kind::DeleteAll) return store.deleteAll();
    if (c.kind == Change::Kind::Delete) {
        store.deleteKey(c.key);
        return true;
    }
    if (auto* i = std::get_if<int32_t>(&c.value)) return store.setInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) return store.setFloat(c.key, *f);
    return store.setString(c.key, std::get<std::string>(c.value));
}

// Empty when the store holds exactly the model, else the first difference.
std::string difference(const SettingsStore& store, const Model& model) {
    for (int k = 0; k < kKeys; ++k) {
        std::string key = keyName(k);
        auto it = model.find(key);
        std::optional<ValueKind> want;
        if (it != model.end()) want = static_cast<ValueKind>(it->second.index());
        if (store.kindOf(key) != want) return key + ": wrong presence or type";
        if (!want) continue;
        const Value& v = it->second;
        bool same = std::holds_alternative<int32_t>(v) ? store.getInt(key) == std::get<int32_t>(v)
                    : std::holds_alternative<float>(v) ? std::bit_cast<uint32_t>(store.getFloat(key)) ==
                                                             std::bit_cast<uint32_t>(std::get<float>(v))
                                                       : store.getString(key) == std::get<std::string>(v);
        if (!same) return key + ": wrong value";
    }
    return {};
}

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Leave any log in place, so the store's own open is what recovers it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            return 0;
        },
        &result, nullptr);
    if (result.empty()) result = sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

// Runs in the child: writes the stream from `first` on, acknowledging each change once it returned true.
[[noreturn]] void writeStream(const std::filesystem::path& dir, uint64_t first, int ackFd) {
    try {
        // A small threshold, so kills also land during background checkpoints.
        auto store = SettingsStore::open(dir, StoreTuning{64});
        for (uint64_t n = first;; ++n) {
            if (!applyTo(*store, changeAt(n))) _exit(3);
            // Scene loads checkpoint in the game's thread; kills land there too.
            if (n % 200 == 199) store->checkpoint();
            if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
        }
    } catch (...) {
        _exit(2);
    }
}

struct QuietConsole {
    QuietConsole() { Log::setConsoleOutput(false); }
    ~QuietConsole() { Log::setConsoleOutput(true); }
};

TEST(SettingsStoreCrash, KilledWriterLosesNoAcknowledgedWrite) {
    QuietConsole quiet;
    TempDir dir;
    std::mt19937 rng(20240517);
    std::uniform_int_distribution<int> acksBeforeKill(0, 300);
    std::uniform_int_distribution<int> extraMicros(0, 400);
    std::uniform_int_distribution<int> openMicros(0, 3000);
    Model model;
    uint64_t next = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round) + ", stream at " + std::to_string(next));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeStream(dir.path(), next, fds[1]);
        }
        close(fds[1]);

        // Kill after some acknowledgements and a little more, so kills fall inside writes, commits and
        // checkpoints alike; every eighth kill comes before the first write, somewhere in opening.
        uint64_t acked = 0;
        auto readAck = [&] {
            uint64_t n;
            ssize_t got = read(fds[0], &n, sizeof n);
            if (got != static_cast<ssize_t>(sizeof n)) return false;
            EXPECT_EQ(n, next + acked);
            ++acked;
            return true;
        };
        const bool duringOpen = round % 8 == 0;
        const int target = duringOpen ? 0 : acksBeforeKill(rng);
        bool alive = true;
        while (alive && acked < static_cast<uint64_t>(target))
            alive = readAck();
        std::this_thread::sleep_for(
            std::chrono::microseconds(duringOpen ? openMicros(rng) : extraMicros(rng)));
        kill(child, SIGKILL);
        while (readAck()) {
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        for (uint64_t n = next; n < next + acked; ++n)
            applyTo(model, changeAt(n));
        next += acked;

        const auto file = dir / "settings.db";
        if (std::filesystem::exists(file)) {
            EXPECT_EQ(integrityCheck(file), "ok");
        }
        auto store = SettingsStore::open(dir.path());
        // A kill can leave an empty file or a half-made log, never something taken for damage.
        EXPECT_TRUE(storetest::damagedCopies(dir.path()).empty());

        // The change in flight when the kill came may or may not have landed; nothing else may differ.
        std::string acknowledgedOnly = difference(*store, model);
        if (!acknowledgedOnly.empty()) {
            Model withInFlight = model;
            applyTo(withInFlight, changeAt(next));
            std::string diff = difference(*store, withInFlight);
            ASSERT_EQ(diff, "") << "after " << acked
                                << " acknowledged changes; without the change in flight: "
                                << acknowledgedOnly;
            model = std::move(withInFlight);
            ++next;
        }
    }
}

} // namespace
