#include "platform/store/SettingsStore.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";
// SQLite keeps these beside the database and takes them for part of whatever file they sit next to: left
// behind, a log or journal would be played into the new store.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};
// Opening may meet a lock held for a moment by someone else (a person poking at the file with a tool);
// waiting a little there is harmless, unlike during play where writes never wait.
constexpr int kOpenBusyMs = 2000;
// What the log file is cut back to once it has been folded and starts again.
constexpr long kLogKeepBytes = 4 << 20;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseDb>;

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

std::string inQuotes(const std::string& key) {
    return "\"" + key + "\"";
}

std::string changes(size_t n) {
    return n == 1 ? "1 change" : std::to_string(n) + " changes";
}

// Only these say that the file's own bytes are wrong. Everything else (a full disk, a read-only
// directory, an I/O error, a lock, memory) is about where and when the file is read: a healthy store
// must never be set aside for it.
bool meansDamage(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

struct Problem {
    bool damaged = false;
    std::string reason;
    // Another program holds the file's lock: reading past it could meet a half-made change.
    bool busy = false;
};

bool meansBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Runs a query whose rows are single text columns. Returns the SQLite result code of the failure, if any.
int queryText(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& message) {
    rows.clear();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db);
        return rc;
    }
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        rows.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)))
                               : std::string());
    }
    if (rc != SQLITE_DONE) {
        message = sqlite3_errmsg(db);
        return rc;
    }
    return SQLITE_OK;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames without ever replacing an existing file, so a damaged store can never land on another one.
// Returns 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse to replace; the data directory lock keeps other games out of the gap.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool anyExists(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* sidecar : kSidecars)
        if (fs::exists(fs::symlink_status(candidate.string() + sidecar, ec))) return true;
    return false;
}

// Moves the store and the files SQLite keeps beside it to settings.db.damaged-<UTC time>[-n] and returns
// the new name. A sidecar left behind would be taken for part of the new store, so every move must work.
fs::path moveAside(const fs::path& path, const std::string& reason) {
    const std::string base = path.string() + ".damaged-" + utcStamp();
    for (int n = 0; n < 1000; ++n) {
        fs::path target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (anyExists(target)) continue;
        int err = renameNoReplace(path, target);
        if (err == EEXIST) continue;
        if (err != 0)
            throw StoreError("settings: " + path.string() + " cannot be used (" + reason +
                             ") and could not be moved aside to " + target.string() + ": " +
                             std::strerror(err));
        for (const char* sidecar : kSidecars) {
            fs::path from = path.string() + sidecar;
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            fs::path to = target.string() + sidecar;
            if (int e = renameNoReplace(from, to); e != 0)
                throw StoreError("settings: moved the damaged " + path.string() + " to " + target.string() +
                                 " but could not move " + from.string() + " to " + to.string() + ": " +
                                 std::strerror(e) + "; move it away by hand before starting again");
        }
        return target;
    }
    throw StoreError("settings: " + path.string() + " cannot be used (" + reason +
                     ") and there is no free name to move it aside to near " + base);
}

} // namespace

// [SECTION] Checkpoint worker
//
// The worker has its own connection. A connection runs one call at a time, so a checkpoint on the game's
// connection would hold up the game's next write for its whole duration (milliseconds, fsyncs included).
// A PASSIVE checkpoint on a second connection takes no lock that a writer waits for: it copies the pages
// that are in the log at its start and leaves the rest, while the game keeps appending. The game thread's
// only part is a flag test and, once per request, a notify.
//
// Besides the requests, the worker folds whatever was committed since its last checkpoint once every
// kFoldEvery: committed writes sit in the log without an fsync until a checkpoint syncs it, so this is
// what bounds the time a power cut can take back.
class SettingsStore::CheckpointWorker {
public:
    static constexpr std::chrono::seconds kFoldEvery{2};

    CheckpointWorker(sqlite3* db, fs::path path)
        : db_(db), path_(std::move(path)), thread_([this] { run(); }) {}
    ~CheckpointWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        sqlite3_finalize(look_);
        sqlite3_close_v2(db_);
    }

    // Called from the game's commit hook: remembers there is something to fold, and asks for it now when
    // `now` is set. Never blocks on the worker's checkpoint.
    void committed(bool now) {
        dirty_.store(true, std::memory_order_release);
        if (now) request();
    }

    void request() {
        if (requested_.exchange(true, std::memory_order_acq_rel)) return;
        {
            std::lock_guard lock(mutex_);
            pending_ = true;
        }
        wake_.notify_one();
    }

    // Holds the worker between its wake-up and its checkpoint, so a test can see the game thread go on.
    void holdForTesting(bool hold) {
        {
            std::lock_guard lock(mutex_);
            held_ = hold;
        }
        wake_.notify_one();
    }
    int foldsForTesting() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(foldsEnded_);
    }
    // Asks for a fold and waits until one that began after the call has ended.
    void waitForFoldForTesting() {
        std::unique_lock lock(mutex_);
        const uint64_t target = foldsBegun_ + 1;
        pending_ = true;
        wake_.notify_one();
        done_.wait(lock, [&] { return foldsEnded_ >= target || stop_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            bool asked = wake_.wait_for(lock, kFoldEvery, [this] { return pending_ || stop_; });
            if (stop_) return;
            if (!asked && !dirty_.load(std::memory_order_acquire)) continue;
            wake_.wait(lock, [this] { return !held_ || stop_; });
            if (stop_) return;
            pending_ = false;
            const uint64_t fold = ++foldsBegun_;
            // Cleared before the fold, so writes committed during it ask for another one.
            requested_.store(false, std::memory_order_release);
            dirty_.store(false, std::memory_order_release);
            lock.unlock();
            this->fold();
            lock.lock();
            foldsEnded_ = fold;
            done_.notify_all();
        }
    }

    void fold() {
        // A connection learns that the file is in write-ahead mode, and opens the log, only when it reads
        // the database; until then its checkpoint finds no log and quietly does nothing.
        if (!look_ && sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema LIMIT 1", -1, &look_, nullptr) !=
                          SQLITE_OK) {
            Log::error("settings: background checkpoint of " + path_.string() +
                       " cannot read the store: " + sqlite3_errmsg(db_));
            return;
        }
        int rc = sqlite3_step(look_);
        sqlite3_reset(look_);
        // Busy means the game is between the log and the file this instant; the checkpoint will say so too.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_BUSY)
            Log::error("settings: background checkpoint of " + path_.string() +
                       " cannot read the store: " + sqlite3_errmsg(db_));
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy means another checkpoint is running already; it does the same work.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Log::error("settings: background checkpoint of " + path_.string() +
                       " failed: " + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* look_ = nullptr;
    fs::path path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool stop_ = false;
    bool held_ = false;
    std::atomic<bool> requested_{false};
    std::atomic<bool> dirty_{false};
    std::condition_variable done_;
    uint64_t foldsBegun_ = 0, foldsEnded_ = 0;
    std::thread thread_; // last, so it starts once everything above exists
};

// [SECTION] Opening

namespace {

std::optional<Problem> headerProblem(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file we may not read can still be a good store: that is for the player to put right.
    if (fd < 0) return Problem{false, std::string("it cannot be read: ") + std::strerror(errno)};
    char header[16] = {};
    ssize_t got = ::read(fd, header, sizeof header);
    int err = errno;
    ::close(fd);
    if (got < 0) return Problem{false, std::string("it cannot be read: ") + std::strerror(err)};
    if (got != sizeof header || std::memcmp(header, "SQLite format 3", sizeof header) != 0)
        return Problem{true, "it is not an SQLite database"};
    return std::nullopt;
}

// How a store is opened: normally; holding its lock for the whole run, when the shared-memory index
// cannot be made (a full disk); or as a read-only snapshot, when nothing can be created beside it
// (a read-only directory).
enum class OpenMode { Normal, Exclusive, Snapshot };

struct Loaded {
    Connection db;
    bool needsTable = false;
    std::unordered_map<std::string, std::variant<int32_t, float, std::string>> values;
};

// What a file is before SQLite opens it.
struct Found {
    bool existed = false;
    bool wasEmpty = false;
};

// A failed query: the file is damaged only if SQLite says its bytes are wrong.
bool queryFailed(Problem& problem, int code, std::string message) {
    problem = {meansDamage(code), std::move(message), meansBusy(code)};
    return false;
}

// Turns down what cannot be a store without opening it. Anything without SQLite's header is turned
// down before SQLite sees it: SQLite would otherwise go on to open a log lying beside it and rewrite
// the shared-memory index there.
bool checkFile(const fs::path& path, Found& found, Problem& problem) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    found.existed = fs::exists(status);
    if (found.existed && !fs::is_regular_file(status)) {
        problem = {true, "it is not a regular file"};
        return false;
    }
    found.wasEmpty = found.existed && fs::file_size(path, ec) == 0 && !ec;
    if (found.existed && !found.wasEmpty) {
        if (auto bad = headerProblem(path)) {
            problem = *bad;
            return false;
        }
    }
    return true;
}

// Percent-escapes a path for a file: URI, so no character of it can be read as a URI parameter.
std::string fileUri(const fs::path& path, const char* parameters) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + parameters;
}

bool openFile(const fs::path& path, const Found& found, OpenMode mode, const char* vfs, Connection& db,
              Problem& problem) {
    sqlite3* raw = nullptr;
    int rc;
    if (mode == OpenMode::Snapshot) {
        // Nothing can be created beside the file: read it as it stands, with no lock, no log and no
        // shared-memory index. Writes made after the last checkpoint of a killed run are not seen.
        rc = sqlite3_open_v2(fileUri(path, "immutable=1").c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, vfs);
    } else {
        rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             vfs);
    }
    db = Connection(raw);
    if (rc != SQLITE_OK) {
        std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        problem = {found.existed && meansDamage(rc), message, meansBusy(rc)};
        return false;
    }
    // With the lock held for the whole run the log's index lives in the process's memory, so a disk too
    // full for the shared-memory file can still be read. The data directory lock keeps other games out.
    if (mode == OpenMode::Exclusive) sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // Closing the last connection would fold a log into the database; a file we turn down stays as found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kOpenBusyMs);
    return true;
}

// A store holds one table, kv, of exactly our shape, or nothing yet (then it is made on use).
bool checkSchema(sqlite3* db, const fs::path& path, const Found& found, Loaded& loaded, Problem& problem) {
    std::vector<std::string> rows;
    std::string message;
    if (int code = queryText(db,
                             "SELECT type || ' ' || name FROM sqlite_schema "
                             "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                             rows, message))
        return queryFailed(problem, code, message);
    if (rows.empty()) {
        loaded.needsTable = true;
        if (found.wasEmpty)
            Log::write("settings: " + path.string() + " was empty; starting with empty settings");
        return true;
    }
    bool ours = rows == std::vector<std::string>{"table kv"};
    if (ours) {
        if (int code = queryText(db,
                                 "SELECT ncol || ' ' || wr || ' ' || strict FROM pragma_table_list "
                                 "WHERE schema = 'main' AND name = 'kv'",
                                 rows, message))
            return queryFailed(problem, code, message);
        ours = rows == std::vector<std::string>{"2 1 1"};
    }
    if (ours) {
        if (int code = queryText(db,
                                 "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk "
                                 "FROM pragma_table_info('kv') ORDER BY cid",
                                 rows, message))
            return queryFailed(problem, code, message);
        ours = rows == std::vector<std::string>{"key TEXT 1 1", "value ANY 0 0"};
    }
    if (!ours) {
        problem = {true, "it is an SQLite database, but not a settings store"};
        return false;
    }
    return true;
}

bool checkIntegrity(sqlite3* db, Problem& problem) {
    std::vector<std::string> rows;
    std::string message;
    if (int code = queryText(db, "PRAGMA quick_check", rows, message))
        return queryFailed(problem, code, message);
    if (rows != std::vector<std::string>{"ok"}) {
        problem = {true, "quick_check: " + (rows.empty() ? std::string("no answer") : rows.front())};
        return false;
    }
    return true;
}

// The value of the current row as one of the kinds the game stores, or nothing: an integer past 32
// bits, a blob that is not a float, a null.
std::optional<std::variant<int32_t, float, std::string>> rowValue(sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, 1)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
        return std::nullopt;
    }
    case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(s, 1));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    }
    case SQLITE_BLOB:
        if (sqlite3_column_bytes(s, 1) == 4) {
            float f;
            std::memcpy(&f, sqlite3_column_blob(s, 1), 4);
            return f;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool readValues(sqlite3* db, const fs::path& path, Loaded& loaded, Problem& problem) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &raw, nullptr);
    Statement stmt(raw);
    if (code != SQLITE_OK) return queryFailed(problem, code, sqlite3_errmsg(db));
    while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = stmt.get();
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        if (auto value = rowValue(s)) {
            loaded.values.insert_or_assign(std::move(key), std::move(*value));
            continue;
        }
        // Only something other than the game can have put this here; the row stays in the file.
        Log::error("settings: ignoring key " + inQuotes(key) + " in " + path.string() +
                   ": its value is not an int32, float or string");
    }
    if (code != SQLITE_DONE) return queryFailed(problem, code, sqlite3_errmsg(db));
    return true;
}

// Reads the file at path as a store without changing a byte of it, so a file found damaged is set aside
// exactly as it was. Fills `loaded` on success, otherwise describes the problem.
bool readStore(const fs::path& path, OpenMode mode, const char* vfs, Loaded& loaded, Problem& problem) {
    Found found;
    Connection db;
    if (!checkFile(path, found, problem) || !openFile(path, found, mode, vfs, db, problem) ||
        !checkSchema(db.get(), path, found, loaded, problem) || !checkIntegrity(db.get(), problem))
        return false;
    if (!loaded.needsTable && !readValues(db.get(), path, loaded, problem)) return false;
    loaded.db = std::move(db);
    return true;
}

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Switches a checked store to its working settings. Throws StoreError when the store cannot be used.
void configure(const fs::path& path, OpenMode mode, Loaded& loaded) {
    sqlite3* db = loaded.db.get();
    if (mode == OpenMode::Snapshot) {
        Log::error("settings: " + path.string() + " can only be read; progress will not be saved");
        return;
    }
    std::vector<std::string> rows;
    std::string message;
    queryText(db, "PRAGMA journal_mode=WAL", rows, message);
    if (rows != std::vector<std::string>{"wal"})
        Log::error("settings: " + path.string() + " cannot use a write-ahead log (" +
                   (rows.empty() ? message : "journal mode " + rows.front()) +
                   "); saving may stall the game");
    run(db, "PRAGMA synchronous=NORMAL");
    // Checkpoints happen at scene loads and on the worker, never inside a write on the game thread.
    run(db, "PRAGMA wal_autocheckpoint=0");
    // Once a checkpoint has folded the whole log, the next write starts it again from the top; past this
    // size that write also cuts the file back, so a burst of writes does not leave a large log behind.
    run(db, ("PRAGMA journal_size_limit=" + std::to_string(kLogKeepBytes)).c_str());
    if (loaded.needsTable && !run(db, kCreateTable))
        throw StoreError("settings: cannot set up " + path.string() + ": " + sqlite3_errmsg(db));
    if (sqlite3_db_readonly(db, "main") == 1)
        Log::error("settings: " + path.string() + " is read-only; progress will not be saved");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // During play a write fails at once rather than wait for a lock; it is tried again with the next one.
    sqlite3_busy_timeout(db, 0);
}

sqlite3_stmt* prepare(sqlite3* db, const fs::path& path, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        throw StoreError("settings: cannot use " + path.string() + ": " + sqlite3_errmsg(db));
    return stmt;
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& dataDir, const StoreTuning& tuning) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir))
        throw StoreError("settings: cannot create the data directory " + dataDir.string() + ": " +
                         (ec ? ec.message() : "something else is in its place"));
    const fs::path path = dataDir / kFileName;

    for (int attempt = 0;; ++attempt) {
        Loaded loaded;
        Problem problem;
        if (readStore(path, OpenMode::Normal, tuning.vfs, loaded, problem)) {
            configure(path, OpenMode::Normal, loaded);
            return std::unique_ptr<SettingsStore>(new SettingsStore(path, loaded.db.release(),
                                                                    std::move(loaded.values), tuning, true));
        }
        if (problem.busy)
            throw StoreError("settings: " + path.string() + " is locked by another program (" + problem.reason +
                             "); close it and start again");
        if (!problem.damaged) return openDespite(path, problem.reason, tuning);
        if (attempt > 0) throw StoreError("settings: cannot open " + path.string() + ": " + problem.reason);
        fs::path target = moveAside(path, problem.reason);
        Log::error("settings: " + path.string() + " is not a readable settings store (" + problem.reason +
                   "); moved it to " + target.string() + " and started with empty settings");
    }
}

// The file may be perfectly good and only its surroundings fail (a full disk, a read-only directory,
// an I/O error). It stays where it is, whatever happens: play goes on from what can be read of it,
// and writes that fail are kept in memory and tried again, so a later start never begins from nothing.
std::unique_ptr<SettingsStore> SettingsStore::openDespite(const fs::path& path, const std::string& reason,
                                                          const StoreTuning& tuning) {
    for (OpenMode mode : {OpenMode::Exclusive, OpenMode::Snapshot}) {
        Loaded loaded;
        Problem problem;
        if (!readStore(path, mode, tuning.vfs, loaded, problem)) {
            if (problem.busy) break;
            continue;
        }
        configure(path, mode, loaded);
        if (mode == OpenMode::Exclusive)
            Log::error("settings: " + path.string() + " cannot be opened as usual (" + reason +
                       "); playing on with it, and any change that cannot be saved is tried again");
        return std::unique_ptr<SettingsStore>(
            new SettingsStore(path, loaded.db.release(), std::move(loaded.values), tuning, false));
    }
    throw StoreError("settings: cannot open " + path.string() + ": " + reason +
                     " (the file is left as it is)");
}

SettingsStore::SettingsStore(fs::path path, sqlite3* db, std::unordered_map<std::string, Value> values,
                             const StoreTuning& tuning, bool shared)
    : path_(std::move(path)), db_(db), values_(std::move(values)), checkpointPages_(tuning.checkpointPages) {
    try {
        upsert_ = prepare(db_, path_,
                          "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        remove_ = prepare(db_, path_, "DELETE FROM kv WHERE key = ?1");
        removeAll_ = prepare(db_, path_, "DELETE FROM kv");
    } catch (...) {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        sqlite3_close_v2(db_);
        throw;
    }

    // A store opened with its lock held, or as a snapshot, has no room for a second connection; its
    // checkpoints come at scene loads only.
    if (!shared) return;
    sqlite3* workerDb = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &workerDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, tuning.vfs) ==
        SQLITE_OK) {
        worker_ = std::make_unique<CheckpointWorker>(workerDb, path_);
    } else {
        Log::error("settings: no background checkpoints for " + path_.string() + ": " +
                   sqlite3_errmsg(workerDb));
        sqlite3_close_v2(workerDb);
    }
    // This takes the slot SQLite's own automatic checkpoints would use, which are off anyway.
    sqlite3_wal_hook(db_, &SettingsStore::onWalCommit, this);
}

SettingsStore::~SettingsStore() {
    worker_.reset();
    sqlite3_wal_hook(db_, nullptr, nullptr);
    if ((!unsaved_.empty() || clearPending_) && !flushUnsaved())
        Log::error("settings: lost " + changes(unsaved_.size() + (clearPending_ ? 1 : 0)) +
                   " that could not be saved to " + path_.string() + ": " + lastError_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    // The last connection to close folds the log into the database and removes it.
    sqlite3_close_v2(db_);
}

int SettingsStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SettingsStore*>(self);
    if (store->worker_) store->worker_->committed(pages >= store->checkpointPages_);
    return SQLITE_OK;
}

// [SECTION] Reads

const SettingsStore::Value* SettingsStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::getInt(const std::string& key) const {
    const Value* v = find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : 0;
}

float SettingsStore::getFloat(const std::string& key) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string SettingsStore::getString(const std::string& key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

bool SettingsStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

std::optional<ValueKind> SettingsStore::kindOf(const std::string& key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    static constexpr ValueKind kinds[] = {ValueKind::Int, ValueKind::Float, ValueKind::String};
    return kinds[v->index()];
}

// [SECTION] Writes

bool SettingsStore::setInt(const std::string& key, int value) {
    return store(key, Value(std::in_place_index<0>, value));
}

bool SettingsStore::setFloat(const std::string& key, float value) {
    return store(key, Value(std::in_place_index<1>, value));
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
    return store(key, Value(std::in_place_index<2>, value));
}

void SettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    persist(key);
}

bool SettingsStore::deleteAll() {
    values_.clear();
    unsaved_.clear();
    clearPending_ = true;
    if (flushUnsaved()) return true;
    Log::error("settings: could not delete all keys from " + path_.string() + ": " + lastError_);
    return false;
}

bool SettingsStore::store(const std::string& key, Value value) {
    values_.insert_or_assign(key, std::move(value));
    return persist(key);
}

// Makes the row for key match memory, in a transaction of its own. Keys still owed from earlier failures
// follow in a second one, so they never decide whether this write counts as committed. A pending
// deleteAll is the exception: its emptying of the table must land first, so everything goes together.
bool SettingsStore::persist(const std::string& key) {
    bool ok;
    if (clearPending_) {
        unsaved_.insert(key);
        ok = flushUnsaved();
    } else if ((ok = writeRow(key))) {
        unsaved_.erase(key);
        // These were reported when they failed; trying again quietly is enough.
        if (!unsaved_.empty()) flushUnsaved();
    } else {
        unsaved_.insert(key);
    }
    if (!ok)
        Log::error("settings: could not " + std::string(hasKey(key) ? "save " : "delete ") + inQuotes(key) +
                   " in " + path_.string() + ": " + lastError_);
    return ok;
}

bool SettingsStore::writeRow(const std::string& key) {
    const Value* value = find(key);
    sqlite3_stmt* stmt = value ? upsert_ : remove_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    uint32_t nanBits;
    if (value) {
        if (const auto* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(stmt, 2, *i);
        } else if (const auto* f = std::get_if<float>(value)) {
            if (std::isnan(*f)) {
                // SQLite turns a NaN real into NULL; the float's own bits keep it as it was written.
                std::memcpy(&nanBits, f, 4);
                sqlite3_bind_blob(stmt, 2, &nanBits, 4, SQLITE_STATIC);
            } else {
                sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
            }
        } else {
            const auto& s = std::get<std::string>(*value);
            sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool SettingsStore::exec(const char* sql) {
    if (run(db_, sql)) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool SettingsStore::flushUnsaved() {
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (clearPending_) {
        ok = sqlite3_step(removeAll_) == SQLITE_DONE;
        if (!ok) lastError_ = sqlite3_errmsg(db_);
        sqlite3_reset(removeAll_);
    }
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it)
        ok = writeRow(*it);
    if (ok) ok = exec("COMMIT");
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    unsaved_.clear();
    clearPending_ = false;
    return true;
}

// [SECTION] Checkpoints and test hooks

void SettingsStore::checkpoint() {
    if ((!unsaved_.empty() || clearPending_) && !flushUnsaved())
        Log::error("settings: " + changes(unsaved_.size() + (clearPending_ ? 1 : 0)) +
                   " still cannot be saved to " + path_.string() + ": " + lastError_);
    if (worker_) {
        worker_->request();
        return;
    }
    // Without a worker the fold has to happen here, fsyncs and all.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::error("settings: checkpoint of " + path_.string() + " failed: " + sqlite3_errmsg(db_));
}

void SettingsStore::holdCheckpointsForTesting(bool hold) {
    if (worker_) worker_->holdForTesting(hold);
}

int SettingsStore::backgroundFoldsForTesting() const {
    return worker_ ? worker_->foldsForTesting() : 0;
}

void SettingsStore::waitForBackgroundFoldForTesting() {
    if (worker_) worker_->waitForFoldForTesting();
}

void SettingsStore::injectFaultForTesting(Fault fault) {
    exec(fault == Fault::ReadOnly ? "PRAGMA query_only=1" : "PRAGMA query_only=0");
    // The limit cannot go below the current size, so asking for one page pins the file where it is.
    exec(fault == Fault::DiskFull ? "PRAGMA max_page_count=1" : "PRAGMA max_page_count=4294967294");
}
