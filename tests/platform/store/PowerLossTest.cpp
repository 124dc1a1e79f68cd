// A power cut keeps only what reached the disk: every file as of its last sync, plus whichever of the
// writes made since then the disk happened to keep, in any mix (drives reorder and drop what is still
// in their caches). A VFS beside the system's own remembers, for each file of the store, its synced
// image and the writes since; cutting the power freezes the files and leaves such a mix on disk. The
// store must then open intact, never set aside, holding exactly the writes of some prefix of the run.
#include "platform/Log.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PowerLossVfs {
public:
    static const char* name() {
        install();
        return "haulage-powerloss";
    }
    // From now on nothing more reaches the disk: writes, syncs, truncations and deletions are dropped.
    static void cutPower() { state().frozen = true; }
    // Leaves on disk what a drive could have kept: each file's synced image with a random choice of the
    // writes made since its last sync, applied in the order they were made. The shared-memory index
    // lives in memory and is lost with the power.
    static void leaveWhatTheDiskKept(unsigned seed) {
        std::mt19937 rng(seed);
        std::lock_guard lock(state().mutex);
        for (auto& [path, f] : state().files) {
            std::string image = f.synced;
            for (const Op& op : f.since) {
                if (rng() % 2) continue;
                if (op.truncate) {
                    image.resize(static_cast<size_t>(op.offset));
                } else {
                    // A write that is kept may be torn at a sector boundary, its tail lost.
                    size_t keep = op.bytes.size();
                    if (rng() % 4 == 0) keep = (keep / 512) * 512 * (rng() % 2);
                    if (image.size() < op.offset + keep) image.resize(static_cast<size_t>(op.offset) + keep);
                    std::memcpy(image.data() + op.offset, op.bytes.data(), keep);
                }
            }
            if (f.exists) {
                std::ofstream(path, std::ios::binary | std::ios::trunc).write(image.data(), std::streamsize(image.size()));
            } else {
                fs::remove(path);
            }
        }
        for (auto& [path, f] : state().files)
            fs::remove(path + "-shm");
        state().files.clear();
        state().frozen = false;
    }

private:
    struct Op {
        bool truncate = false;
        sqlite3_int64 offset = 0;
        std::string bytes;
    };
    struct Tracked {
        std::string synced; // what a power cut cannot take away
        std::vector<Op> since;
        bool exists = true;
    };
    struct State {
        std::mutex mutex;
        std::map<std::string, Tracked> files;
        bool frozen = false;
        sqlite3_vfs* real = nullptr;
    };
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        std::string path; // empty for files no power cut concerns (the shared-memory index, temp files)
    };
    static State& state() {
        static State s;
        return s;
    }
    static File& file(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return file(f).real; }

    static int xClose(sqlite3_file* f) {
        int rc = real(f)->pMethods->xClose(real(f));
        file(f).path.~basic_string();
        return rc;
    }
    static int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
        return real(f)->pMethods->xRead(real(f), buf, n, off);
    }
    static int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
        std::lock_guard lock(state().mutex);
        if (state().frozen) return SQLITE_OK;
        if (!file(f).path.empty())
            state().files[file(f).path].since.push_back({false, off, std::string(static_cast<const char*>(buf), size_t(n))});
        return real(f)->pMethods->xWrite(real(f), buf, n, off);
    }
    static int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
        std::lock_guard lock(state().mutex);
        if (state().frozen) return SQLITE_OK;
        if (!file(f).path.empty()) state().files[file(f).path].since.push_back({true, size, {}});
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int xSync(sqlite3_file* f, int flags) {
        std::lock_guard lock(state().mutex);
        if (state().frozen) return SQLITE_OK;
        int rc = real(f)->pMethods->xSync(real(f), flags);
        if (rc == SQLITE_OK && !file(f).path.empty()) {
            Tracked& t = state().files[file(f).path];
            std::ifstream in(file(f).path, std::ios::binary);
            t.synced.assign(std::istreambuf_iterator<char>(in), {});
            t.since.clear();
        }
        return rc;
    }
    static int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
    static int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
    static int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
    static int xCheckReservedLock(sqlite3_file* f, int* o) { return real(f)->pMethods->xCheckReservedLock(real(f), o); }
    static int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
    static int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int xShmMap(sqlite3_file* f, int r, int s, int e, void volatile** o) {
        return real(f)->pMethods->xShmMap(real(f), r, s, e, o);
    }
    static int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
    static void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }

    static const sqlite3_io_methods* methods() {
        static const sqlite3_io_methods m = {2,        xClose,      xRead,     xWrite,  xTruncate,
                                             xSync,    xFileSize,   xLock,     xUnlock, xCheckReservedLock,
                                             xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap,
                                             xShmLock, xShmBarrier, xShmUnmap, nullptr, nullptr};
        return &m;
    }
    static int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* fl = reinterpret_cast<File*>(f);
        fl->base.pMethods = nullptr;
        fl->real = reinterpret_cast<sqlite3_file*>(fl + 1);
        int rc = state().real->xOpen(state().real, name, fl->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        new (&fl->path) std::string();
        if (name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL))) {
            fl->path = name;
            std::lock_guard lock(state().mutex);
            auto [it, fresh] = state().files.try_emplace(fl->path);
            if (fresh) {
                // What was there before the store opened counts as synced.
                std::ifstream in(fl->path, std::ios::binary);
                it->second.synced.assign(std::istreambuf_iterator<char>(in), {});
            }
            it->second.exists = true;
        }
        fl->base.pMethods = methods();
        return SQLITE_OK;
    }
    static int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
        std::lock_guard lock(state().mutex);
        if (state().frozen) return SQLITE_OK;
        if (auto it = state().files.find(name); it != state().files.end()) {
            // The removal itself is durable only once the directory is synced; treat it as done.
            it->second.exists = false;
            it->second.synced.clear();
            it->second.since.clear();
        }
        return state().real->xDelete(state().real, name, syncDir);
    }
    static int xAccess(sqlite3_vfs*, const char* n, int fl, int* o) { return state().real->xAccess(state().real, n, fl, o); }
    static int xFullPathname(sqlite3_vfs*, const char* n, int k, char* o) {
        return state().real->xFullPathname(state().real, n, k, o);
    }
    static int xRandomness(sqlite3_vfs*, int n, char* o) { return state().real->xRandomness(state().real, n, o); }
    static int xSleep(sqlite3_vfs*, int us) { return state().real->xSleep(state().real, us); }
    static int xCurrentTime(sqlite3_vfs*, double* t) { return state().real->xCurrentTime(state().real, t); }
    static int xGetLastError(sqlite3_vfs*, int n, char* o) { return state().real->xGetLastError(state().real, n, o); }
    static int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
        return state().real->xCurrentTimeInt64(state().real, t);
    }
    static void install() {
        static bool done = [] {
            state().real = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs vfs{};
            vfs.iVersion = 2;
            vfs.szOsFile = static_cast<int>(sizeof(File)) + state().real->szOsFile;
            vfs.mxPathname = state().real->mxPathname;
            vfs.zName = "haulage-powerloss";
            vfs.xOpen = xOpen;
            vfs.xDelete = xDelete;
            vfs.xAccess = xAccess;
            vfs.xFullPathname = xFullPathname;
            vfs.xDlOpen = state().real->xDlOpen;
            vfs.xDlError = state().real->xDlError;
            vfs.xDlSym = state().real->xDlSym;
            vfs.xDlClose = state().real->xDlClose;
            vfs.xRandomness = xRandomness;
            vfs.xSleep = xSleep;
            vfs.xCurrentTime = xCurrentTime;
            vfs.xGetLastError = xGetLastError;
            vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
            sqlite3_vfs_register(&vfs, 0);
            return true;
        }();
        (void)done;
    }
};

// The writes of a run: the gold after each job, a job name, and now and then a checkpoint (a scene load).
struct Step {
    int money;
    bool checkpoint;
};

TEST(SettingsStorePowerLoss, OpensIntactWithAPrefixOfTheWrites) {
    Log::setConsoleOutput(false);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        storetest::TempDir dir;
        std::mt19937 rng(seed * 7919);
        std::vector<Step> steps;
        for (int i = 0; i < 60; ++i)
            steps.push_back({200 + i, rng() % 10 == 0});
        const size_t cut = rng() % steps.size();
        {
            StoreTuning tuning;
            tuning.vfs = PowerLossVfs::name();
            tuning.checkpointPages = 8; // the worker checkpoints too, as in a long session
            auto store = SettingsStore::open(dir.path(), tuning);
            for (size_t i = 0; i < cut; ++i) {
                ASSERT_TRUE(store->setInt("MyMoney", steps[i].money));
                ASSERT_TRUE(store->setString("LastJob", "job " + std::to_string(steps[i].money)));
                if (steps[i].checkpoint) store->checkpoint();
            }
            PowerLossVfs::cutPower();
        } // the store closes with the power already gone: nothing of its closing reaches the disk
        PowerLossVfs::leaveWhatTheDiskKept(seed);

        Log::clear();
        auto reopened = SettingsStore::open(dir.path());
        EXPECT_TRUE(storetest::damagedCopies(dir.path()).empty()) << "a power cut never makes the store unreadable";
        if (!reopened->hasKey("MyMoney")) continue; // the empty prefix: nothing had reached the disk
        const int money = reopened->getInt("MyMoney");
        ASSERT_GE(money, 200);
        ASSERT_LT(money, 200 + static_cast<int>(cut));
        // Both keys of one step are separate commits, so the job name is the step's or the one before.
        const std::string job = reopened->getString("LastJob");
        EXPECT_TRUE(job == "job " + std::to_string(money) ||
                    (money == 200 ? job.empty() : job == "job " + std::to_string(money - 1)))
            << money << " with " << job;
    }
}

} // namespace
