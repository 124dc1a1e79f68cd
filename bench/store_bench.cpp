// What the settings store costs the game thread: the time of each committed write (median, p99 and worst
// of 10,000, with checkpoints on the worker and at simulated scene loads) and the time of a read. Any
// wait of the game thread over 1 ms, a write or a scene switch, is a stall: BM_Stalls counts them over
// 100,000 writes with scene switches between them, and the largest the log file grew.
#include "platform/store/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Drives the settings store, and a bare SQLite connection beside it, with a repeatable sequence of
// keys, and times each write on its own so that rare slow ones stay visible. Each benchmark
// declares its scratch directory before the store, so the store is released before the directory
// is deleted. Two of the write benchmarks hand their samples to reportWrites, while BM_Stalls
// keeps only running counts and maxima. The read benchmarks leave the timing to the benchmark
// library.
constexpr int kWrites = 10000;
// A checkpoint follows every 2500th write: four in a pass of 10,000 (after i = 2499, 4999, 7499
// and 9999) and 40 in BM_Stalls.
constexpr int kSceneLoadEvery = 2500;

// Owns one temporary directory for the length of a benchmark. Don't copy it: the first copy
// destroyed would delete the directory under the other.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and path_ can be
        // set only after it returns.
        std::string pattern = (fs::temp_directory_path() / "haulage-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Keys and values like the game's: mostly small integers, now and then a string.
const std::vector<std::string>& gameKeys() {
    // Built on the first call and kept for the whole run, so references to the keys stay valid. It
    // holds 60 keys: 15 named, 5 numbered trucks and 40 plain numbers from 1 to 118.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"ThisScene",   "SpawnPoint",  "ThisTruck",   "Tutorial",  "MyMoney",
                                      "ControlsSet", "Preview",     "MapSelected", "xpPoints",  "curLvl",
                                      "con",         "OFFER_AVAIL", "OFFER_DUR",   "Cautious5", "DropCount"};
        for (int i = 0; i < 5; ++i)
            k.push_back("Truck" + std::to_string(i));
        for (int i = 0; i < 40; ++i)
            k.push_back(std::to_string(i * 3 + 1));
        return k;
    }();
    return keys;
}

// Sorts the caller's samples in place and needs at least one. With 10,000 samples the median is
// element 5000 and p99 is element 9900.
void reportWrites(benchmark::State& state, std::vector<double>& micros, double sceneLoadMax) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    // upper_bound finds the first sample above 1000, so a write of exactly 1000 us is not counted.
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
    // A negative value means the caller timed no checkpoints, and the counter is left out.
    if (sceneLoadMax >= 0) state.counters["scene_load_checkpoint_max_us"] = sceneLoadMax;
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Argument: microseconds of pause between writes (0: back to back, the worst case for the log's growth).
void BM_CommittedWrite(benchmark::State& state) {
    ScratchDir dir;
    auto store = SettingsStore::open(dir.path());
    const auto& keys = gameKeys();
    const auto pause = std::chrono::microseconds(state.range(0));
    std::vector<double> micros;
    double sceneLoadMax = 0;
    for (auto _ : state) {
        micros.clear();
        micros.reserve(kWrites);
        for (int i = 0; i < kWrites; ++i) {
            // A stride of 7 shares no factor with the 60 keys, so 60 consecutive indices touch
            // each key once, in scattered order: 0, 7, 14 and so on.
            const std::string& key = keys[static_cast<size_t>(i * 7) % keys.size()];
            auto start = Clock::now();
            // One write in ten is a string, under a key outside gameKeys. Its text cycles through
            // six values, as i % 60 is 9, 19, up to 59 here.
            bool ok = i % 10 == 9 ? store->setString("OFFER_START", "2024-05-01 12:" + std::to_string(i % 60))
                                  : store->setInt(key, i);
            micros.push_back(microsSince(start));
            if (!ok) state.SkipWithError("a write failed");
            // The write's time is already recorded, so the checkpoint counts only towards
            // sceneLoadMax.
            if (i % kSceneLoadEvery == kSceneLoadEvery - 1) {
                auto load = Clock::now();
                store->checkpoint();
                sceneLoadMax = std::max(sceneLoadMax, microsSince(load));
            }
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
    }
    reportWrites(state, micros, sceneLoadMax);
}
BENCHMARK(BM_CommittedWrite)->Arg(0)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// For comparison: the same writes on a bare connection with SQLite's automatic checkpoints left on.
void BM_CommittedWriteAutoCheckpoint(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "settings.db").c_str(), &db);
    // The automatic checkpoint threshold is left at its default, so the write that crosses it pays
    // for the checkpoint inside its own timed step.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    const auto& keys = gameKeys();
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < kWrites; ++i) {
            const std::string& key = keys[static_cast<size_t>(i * 7) % keys.size()];
            auto start = Clock::now();
            // SQLITE_STATIC makes SQLite use the key's bytes without copying them, which works
            // because the key list outlives the statement.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, i);
            sqlite3_step(upsert);
            // The statement must be reset before the next pass can bind new values to it.
            sqlite3_reset(upsert);
            micros.push_back(microsSince(start));
        }
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    reportWrites(state, micros, -1);
}
BENCHMARK(BM_CommittedWriteAutoCheckpoint)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Stalls(benchmark::State& state) {
    constexpr int kManyWrites = 100000;
    ScratchDir dir;
    auto store = SettingsStore::open(dir.path());
    const auto& keys = gameKeys();
    const fs::path log = dir.path() / "settings.db-wal";
    double stalls = 0, switchStalls = 0, worstUs = 0, switchWorstUs = 0;
    std::uintmax_t logMax = 0;
    for (auto _ : state) {
        for (int i = 0; i < kManyWrites; ++i) {
            const std::string& key = keys[static_cast<size_t>(i * 7) % keys.size()];
            auto start = Clock::now();
            if (!store->setInt(key, i)) state.SkipWithError("a write failed");
            double us = microsSince(start);
            worstUs = std::max(worstUs, us);
            // The comparison adds 1 for a write over 1 ms and 0 otherwise.
            stalls += us > 1000.0;
            if (i % kSceneLoadEvery == kSceneLoadEvery - 1) {
                auto load = Clock::now();
                store->checkpoint();
                double sw = microsSince(load);
                switchWorstUs = std::max(switchWorstUs, sw);
                switchStalls += sw > 1000.0;
                std::error_code ec;
                logMax = std::max(logMax, fs::file_size(log, ec));
            }
        }
    }
    // This total includes the scene switches, which the next counter also shows alone.
    state.counters["stalls_over_1ms"] = stalls + switchStalls;
    state.counters["switch_stalls"] = switchStalls;
    state.counters["write_max_us"] = worstUs;
    state.counters["switch_max_us"] = switchWorstUs;
    state.counters["log_max_MiB"] = static_cast<double>(logMax) / (1 << 20);
}
BENCHMARK(BM_Stalls)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadInt(benchmark::State& state) {
    ScratchDir dir;
    auto store = SettingsStore::open(dir.path());
    const auto& keys = gameKeys();
    // Every key is stored first, so the timed reads all find a value.
    for (size_t i = 0; i < keys.size(); ++i)
        store->setInt(keys[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i]));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_ReadInt);

void BM_ReadString(benchmark::State& state) {
    ScratchDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setString("OFFER_START", "2024-05-01 12:00:00");
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getString("OFFER_START"));
}
BENCHMARK(BM_ReadString);

void BM_ReadAbsent(benchmark::State& state) {
    ScratchDir dir;
    auto store = SettingsStore::open(dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(store->hasKey("FirstJobDone"));
}
BENCHMARK(BM_ReadAbsent);

} // namespace
