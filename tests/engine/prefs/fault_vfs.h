#pragma once
// A test SQLite VFS over the system's own: while one is alive it is the default, so every
// connection opened meanwhile (the preference store's too) goes through it, and the test can
// make the disk "full" or "fail" at will.
#include <sqlite3.h>

namespace testsupport {

struct Faults {
    int write = SQLITE_OK;  // what writes, truncates and syncs return: SQLITE_FULL, SQLITE_IOERR_WRITE
    int read = SQLITE_OK;   // what reads return: SQLITE_IOERR_READ
    int shm = SQLITE_OK;    // what growing the shared-memory file returns: SQLITE_IOERR_SHMSIZE
    int system_errno = 0;   // the errno the failed call leaves: ENOSPC, EIO

    void clear() { *this = Faults{}; }
};

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    Faults faults;
};

}  // namespace testsupport
