// An SQLite VFS for tests that passes everything to the system's own, except where a fault is switched
// on: a full disk (every write and every growth of the shared-memory index fails as the kernel makes
// it fail) or a read-only directory (nothing new can be created beside the store). Open a store with
// StoreTuning{.vfs = FaultVfs::name()} to put it under the faults.
#pragma once
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <new>
#include <sys/stat.h>

// Sits between SQLite and the system's default VFS and forwards calls, answering some of them with
// an error while a fault is switched on. Calling name() registers the VFS, and a store opened
// under that name gets its files through xOpen, which places a File in front of the real file's
// object in the memory SQLite provides. The I/O methods then find the real file through that File.
// The fault is one atomic switch for the whole process, read on each affected call, so changing it
// also acts on files that are already open.
class FaultVfs {
public:
    enum class Fault { None, DiskFull, ReadOnlyDirectory };

    // Registers before handing out the name, because SQLite looks the VFS up by name when it opens
    // a database. The string must match zName in install.
    static const char* name() {
        install();
        return "haulage-fault";
    }
    // The fault stays on until it is changed, so a test must set None again before later work on
    // this VFS.
    static void set(Fault f) { fault().store(f); }

private:
    struct File {
        // Must stay the first member: SQLite passes a sqlite3_file pointer, and the casts to File
        // need both to start at the same address.
        sqlite3_file base;
        sqlite3_file* real;
    };

    // Being static inside an inline function, the switch is one object even when several source
    // files include this header.
    static std::atomic<Fault>& fault() {
        static std::atomic<Fault> f{Fault::None};
        return f;
    }
    static sqlite3_vfs*& realVfs() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int xClose(sqlite3_file* f) {
        int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
        return rc;
    }
    static int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
        return real(f)->pMethods->xRead(real(f), buf, n, off);
    }
    static int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
        // Fails before anything is passed on, so no part of the write reaches the file. Reads,
        // syncs and truncations still work, as they do on a full disk.
        if (fault() == Fault::DiskFull) return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), buf, n, off);
    }
    static int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
    static int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
    static int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
    static int xCheckReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int xFileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        // What the unix VFS answers when it cannot grow the index file on a full disk, or create it in a
        // directory it may not write.
        if (fault() == Fault::DiskFull) return SQLITE_IOERR_SHMSIZE;
        // Neither fault looks at region or extend, so mapping a region that already exists is
        // refused as well.
        if (fault() == Fault::ReadOnlyDirectory) return SQLITE_READONLY_CANTINIT;
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int xShmLock(sqlite3_file* f, int off, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), off, n, flags);
    }
    static void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int xShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }

    // Version 2 of the table includes the shared-memory methods that WAL mode uses. The last two
    // entries belong to version 3 and stay null. The table is static because open files keep a
    // pointer to it.
    static const sqlite3_io_methods* methods() {
        static const sqlite3_io_methods m = {
            2,           xClose,      xRead,       xWrite,      xTruncate,    xSync,
            xFileSize,   xLock,       xUnlock,     xCheckReservedLock,        xFileControl,
            xSectorSize, xDeviceCharacteristics,   xShmMap,     xShmLock,     xShmBarrier,
            xShmUnmap,   nullptr,     nullptr};
        return &m;
    }

    static int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
        // real open has succeeded.
        file->base.pMethods = nullptr;
        // The real file's object begins right behind this File, in the extra room that szOsFile
        // asks for.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        struct stat st;
        // Only the creation of a new file is refused; one that exists opens as usual. The name is
        // null for some temporary files, so it is checked before stat.
        if (fault() == Fault::ReadOnlyDirectory && name && (flags & SQLITE_OPEN_CREATE) && ::stat(name, &st) != 0)
            return SQLITE_CANTOPEN;
        int rc = realVfs()->xOpen(realVfs(), name, file->real, flags, outFlags);
        if (rc == SQLITE_OK) file->base.pMethods = methods();
        return rc;
    }
    static int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
        // Removing a file changes its directory, so this fails for existing files too.
        if (fault() == Fault::ReadOnlyDirectory) return SQLITE_IOERR_DELETE;
        return realVfs()->xDelete(realVfs(), name, syncDir);
    }
    static int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
        return realVfs()->xAccess(realVfs(), name, flags, out);
    }
    static int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
        return realVfs()->xFullPathname(realVfs(), name, n, out);
    }
    static int xRandomness(sqlite3_vfs*, int n, char* out) { return realVfs()->xRandomness(realVfs(), n, out); }
    static int xSleep(sqlite3_vfs*, int us) { return realVfs()->xSleep(realVfs(), us); }
    static int xCurrentTime(sqlite3_vfs*, double* t) { return realVfs()->xCurrentTime(realVfs(), t); }
    static int xGetLastError(sqlite3_vfs*, int n, char* out) { return realVfs()->xGetLastError(realVfs(), n, out); }
    static int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
        return realVfs()->xCurrentTimeInt64(realVfs(), t);
    }

    static void install() {
        // Initialising a static local runs the lambda once, even when several threads ask for the
        // name together.
        static bool done = [] {
            // Comes first because the sizes and function pointers below are read from the real
            // VFS.
            realVfs() = sqlite3_vfs_find(nullptr);
            // SQLite keeps the pointer it is given at registration, so the object must live as
            // long as the process.
            static sqlite3_vfs vfs{};
            vfs.iVersion = 2;
            // SQLite allocates this many bytes per open file: the File and, behind it, the real
            // VFS's own object. With only sizeof(File) the real xOpen would write past the end.
            vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs()->szOsFile;
            vfs.mxPathname = realVfs()->mxPathname;
            vfs.zName = "haulage-fault";
            vfs.xOpen = xOpen;
            vfs.xDelete = xDelete;
            vfs.xAccess = xAccess;
            vfs.xFullPathname = xFullPathname;
            vfs.xDlOpen = realVfs()->xDlOpen;
            vfs.xDlError = realVfs()->xDlError;
            vfs.xDlSym = realVfs()->xDlSym;
            vfs.xDlClose = realVfs()->xDlClose;
            vfs.xRandomness = xRandomness;
            vfs.xSleep = xSleep;
            vfs.xCurrentTime = xCurrentTime;
            vfs.xGetLastError = xGetLastError;
            vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
            // The 0 keeps the system's VFS as the default, so stores opened without this name are
            // not affected.
            sqlite3_vfs_register(&vfs, 0);
            return true;
        }();
        (void)done;
    }
};
