/*
 * Puts a thin layer between SQLite and the system's VFS that can make chosen file operations fail
 * on demand. Opening a file creates a pair of handles, ours and the system's, and each later call
 * on ours is either answered with a planned error or forwarded. The plan is reached through one
 * global pointer, which follows the living FaultVfs object and returns to a fault-free plan when
 * it goes. Since this state is shared, only one such object may exist at a time.
 */
#include "tests/engine/prefs/fault_vfs.h"

#include <cerrno>

namespace testsupport {

namespace {

// Our file handle, with the system VFS's own handle right behind it.
struct FaultFile {
    // Must stay the first member: SQLite knows only a sqlite3_file pointer, and real() casts it
    // back to the whole struct.
    sqlite3_file base;
    // Points into the same block of memory, which SQLite allocates and frees, so nothing here
    // deletes it.
    sqlite3_file* real;
};

sqlite3_vfs* g_real = nullptr;
Faults g_none;  // for connections that outlive their test's VFS object
Faults* g_faults = &g_none;
// Static because SQLite keeps the pointer, and connections still open go on using it after
// unregistering.
sqlite3_vfs g_vfs{};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int fail(int rc) {
    errno = g_faults->system_errno;
    return rc;
}

int x_close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
// The fault is checked before the real call, so a planned failure leaves the buffer and the file
// untouched.
int x_read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    if (g_faults->read != SQLITE_OK) return fail(g_faults->read);
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int x_write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (g_faults->write != SQLITE_OK) return fail(g_faults->write);
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_faults->write != SQLITE_OK) return fail(g_faults->write);
    return real(f)->pMethods->xTruncate(real(f), size);
}
// Syncs share the write fault, so a commit can also fail at the point where data is forced to
// disk.
int x_sync(sqlite3_file* f, int flags) {
    if (g_faults->write != SQLITE_OK) return fail(g_faults->write);
    return real(f)->pMethods->xSync(real(f), flags);
}
int x_file_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int x_lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int x_unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int x_check_reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int x_file_control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int x_sector_size(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int x_device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int x_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    if (g_faults->shm != SQLITE_OK) return fail(g_faults->shm);
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int x_shm_unmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int x_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int x_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

// Entries are matched by position. Version 3 promises the shared-memory and fetch methods, and the
// forwarders call the real ones unchecked, so the system's files must offer version 3 too.
const sqlite3_io_methods kMethods = {
    3,           x_close,      x_read,     x_write,        x_truncate,   x_sync,
    x_file_size, x_lock,       x_unlock,   x_check_reserved, x_file_control, x_sector_size,
    x_device,    x_shm_map,    x_shm_lock, x_shm_barrier,  x_shm_unmap,  x_fetch,
    x_unfetch};

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    auto* ours = reinterpret_cast<FaultFile*>(f);
    // ours + 1 is the first byte after our struct, inside the extra room requested through
    // szOsFile.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, ours->real, flags, out_flags);
    // SQLite calls xClose after a failed open if pMethods is set, so ours is set exactly when the
    // real handle has methods to close.
    ours->base.pMethods = ours->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int x_delete(sqlite3_vfs*, const char* name, int sync) { return g_real->xDelete(g_real, name, sync); }
int x_access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int x_full_pathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
int x_last_error(sqlite3_vfs*, int n, char* out) {
    if (g_faults->system_errno) return g_faults->system_errno;
    return g_real->xGetLastError(g_real, n, out);
}

}  // namespace

FaultVfs::FaultVfs() {
    // Looked up before ours is registered; afterwards the default would be g_vfs itself, and each
    // call would forward to itself forever.
    g_real = sqlite3_vfs_find(nullptr);
    g_faults = &faults;
    g_vfs = *g_real;  // the rest (randomness, sleep, time) is the system's
    g_vfs.zName = "sirenhound-faults";
    // SQLite allocates this many bytes per file. With 16 for FaultFile and, say, 120 for the
    // system's handle, it is 136, and the real handle starts at byte 16.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = x_open;
    g_vfs.xDelete = x_delete;
    g_vfs.xAccess = x_access;
    g_vfs.xFullPathname = x_full_pathname;
    g_vfs.xGetLastError = x_last_error;
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&g_vfs);
    // The faults member is about to be destroyed, so surviving connections are pointed at the plan
    // without faults.
    g_faults = &g_none;
}

}  // namespace testsupport
