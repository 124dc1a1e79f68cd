// The game's saved progress: a persistent key/value store on SQLite holding 32-bit integers, floats and
// strings under case-sensitive keys. Reads come from memory; every write is on disk before it returns.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

enum class ValueKind { Int, Float, String };

// The store could not be opened and could not be set aside either: the game cannot keep progress.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoreTuning {
    // The background worker checkpoints once the write-ahead log holds this many pages. A write of a small
    // value adds a page, so the default keeps the log near 4 MiB at most.
    int checkpointPages = 1000;
    // The SQLite VFS to open the file through; null for the system's own. Tests pass one that fails
    // like a full disk or a read-only directory.
    const char* vfs = nullptr;
};

// Used from one thread, the game's; the checkpoint worker beside it has a connection of its own.
class SettingsStore {
public:
    // Opens dataDir/settings.db, creating the directory and the file if missing. A file whose bytes are
    // not a store is moved aside (never overwritten) and an empty store starts. A file that only cannot
    // be opened as usual (full disk, read-only directory, I/O error) is never moved: it is read as far
    // as it can be, read-only if need be. Throws StoreError when none of that is possible.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dataDir,
                                               const StoreTuning& tuning = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key that is absent, or holds another type, reads as the type's default: 0, 0.0f or "".
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    std::optional<ValueKind> kindOf(const std::string& key) const;

    // True only once the value is committed. A write that fails is logged, kept in memory so the game
    // goes on, and tried again with the next write, checkpoint or close.
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    bool deleteAll();

    // Retries writes that failed and asks the worker to fold the write-ahead log into the database now,
    // without waiting for it: the fold's fsyncs take milliseconds, which a scene switch must not pay. The
    // worker also folds on its own when the log grows past the tuning's threshold and every two seconds
    // after a write (docs/store.md says what a power cut can take back).
    void checkpoint();

    const std::filesystem::path& path() const { return path_; }

    // Makes the following writes fail as they would on a full disk (only writes that need a new page
    // fail, as on a real disk) or on a read-only file, so tests can reach the failure path.
    enum class Fault { None, DiskFull, ReadOnly };
    void injectFaultForTesting(Fault fault);
    // Keeps the background worker from folding until released, counts the folds it has made, and waits
    // for one that begins after the call, so a test can tell the game thread never waits for one, that
    // they happen at all, and what the log looks like after one.
    void holdCheckpointsForTesting(bool hold);
    int backgroundFoldsForTesting() const;
    void waitForBackgroundFoldForTesting();

private:
    using Value = std::variant<int32_t, float, std::string>;
    class CheckpointWorker;

    // shared: opened as usual, so a checkpoint worker can have a connection beside the game's.
    SettingsStore(std::filesystem::path path, sqlite3* db, std::unordered_map<std::string, Value> values,
                  const StoreTuning& tuning, bool shared);
    static std::unique_ptr<SettingsStore> openDespite(const std::filesystem::path& path,
                                                      const std::string& reason, const StoreTuning& tuning);
    const Value* find(const std::string& key) const;
    bool store(const std::string& key, Value value);
    bool persist(const std::string& key);
    bool writeRow(const std::string& key);
    bool flushUnsaved();
    bool exec(const char* sql);
    static int onWalCommit(void* self, sqlite3* db, const char* dbName, int pages);

    std::filesystem::path path_;
    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    // Keys whose row on disk may differ from memory after a failed write, and whether a failed deleteAll
    // still has to empty the table. The next successful transaction puts them right.
    std::unordered_set<std::string> unsaved_;
    bool clearPending_ = false;
    std::string lastError_;
    int checkpointPages_;
    std::unique_ptr<CheckpointWorker> worker_;
};
