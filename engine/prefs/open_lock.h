#pragma once
// Serialises opening the store among games started at once: creating the file, switching it
// to WAL and moving a damaged file aside happen under an exclusive lock on "<store>.lock", so
// one game never takes another's half-made file for damage or moves a store another just made.
#include <string>

namespace engine::prefs::detail {

class OpenLock {
public:
    // Waits a few seconds at most; held() tells whether the lock was taken (it cannot be in a
    // read-only folder, where nothing can be created or moved anyway).
    explicit OpenLock(const std::string& store_file);
    ~OpenLock();
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine::prefs::detail
