// The store on a failing disk: a full disk or an I/O error when the game starts or when it
// writes, injected through a test VFS. Nothing is taken for damage, nothing acknowledged is
// lost, and what waits is saved once the disk works again.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/fault_vfs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace prefs = engine::prefs;
using testsupport::Faults;

struct DiskFault {
    const char* name;
    bool at_start;   // the disk fails from the start of the run, or only once it is running
    Faults faults;
    const char* reason;
};

const DiskFault kFaults[] = {
    // A full disk cannot grow the shared-memory file either, so opening the store fails too.
    {"FullAtStart", true, {SQLITE_FULL, SQLITE_OK, SQLITE_IOERR_SHMSIZE, ENOSPC}, "the disk is full"},
    {"IoErrorAtStart", true, {SQLITE_IOERR_WRITE, SQLITE_IOERR_READ, SQLITE_OK, EIO}, "the disk reported an error"},
    {"FullAtWrite", false, {SQLITE_FULL, SQLITE_OK, SQLITE_OK, ENOSPC}, "the disk is full"},
    {"IoErrorAtWrite", false, {SQLITE_IOERR_WRITE, SQLITE_OK, SQLITE_OK, EIO}, "the disk reported an error"},
};

class PrefsDiskFault : public testing::TestWithParam<DiskFault> {
protected:
    bool anything_kept_aside() const {
        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find("damaged") != std::string::npos) return true;
        return false;
    }
    testsupport::TempDir dir{"sirenhound-prefs-faults"};
    std::string file = (dir.path() / "prefs.db").string();
};

TEST_P(PrefsDiskFault, NothingIsTakenForDamageAndNothingAcknowledgedIsLost) {
    const DiskFault& c = GetParam();
    ASSERT_TRUE(prefs::open(file));
    ASSERT_TRUE(prefs::set_int("gamecoins", 450));
    ASSERT_TRUE(prefs::set_string("SoundStatus", "ON"));
    prefs::close();

    testsupport::FaultVfs vfs;
    if (c.at_start) vfs.faults = c.faults;
    prefs::open(file);
    EXPECT_FALSE(anything_kept_aside());
    if (!c.at_start) {
        EXPECT_EQ(prefs::save_problem(), "");
        vfs.faults = c.faults;
    } else if (c.faults.read == SQLITE_OK) {
        EXPECT_EQ(prefs::get_int("gamecoins"), 450);  // read, though it cannot be written
    }

    EXPECT_FALSE(prefs::set_int("gamecoins", 650));  // never reported as done
    EXPECT_FALSE(prefs::set_int("levels", 3));
    EXPECT_EQ(prefs::get_int("gamecoins"), 650);     // but kept for the run
    EXPECT_EQ(prefs::save_problem(), c.reason);
    EXPECT_EQ(prefs::take_notice(), std::string("Progress can't be saved: ") + c.reason);
    EXPECT_EQ(prefs::take_notice(), "");             // once
    EXPECT_FALSE(engine::log::lines().empty());

    vfs.faults.clear();  // space freed, the disk back
    EXPECT_TRUE(prefs::set_string("MusicStatus", "OFF"));  // saves what waited, too
    EXPECT_EQ(prefs::save_problem(), "");
    EXPECT_EQ(prefs::get_string("SoundStatus"), "ON");     // a store unread at the start is read now
    prefs::close();

    ASSERT_TRUE(prefs::open(file));
    EXPECT_EQ(prefs::get_int("gamecoins"), 650);
    EXPECT_EQ(prefs::get_int("levels"), 3);
    EXPECT_EQ(prefs::get_string("SoundStatus"), "ON");
    EXPECT_EQ(prefs::get_string("MusicStatus"), "OFF");
    EXPECT_FALSE(anything_kept_aside());
}

class PrefsPendingWrite : public PrefsDiskFault {};

TEST_F(PrefsPendingWrite, WhatWaitsIsSavedAtCloseWhenTheDiskIsBack) {
    testsupport::FaultVfs vfs;
    ASSERT_TRUE(prefs::open(file));
    vfs.faults = {SQLITE_FULL, SQLITE_OK, SQLITE_OK, ENOSPC};
    EXPECT_FALSE(prefs::set_int("levels", 5));
    vfs.faults.clear();
    prefs::close();
    ASSERT_TRUE(prefs::open(file));
    EXPECT_EQ(prefs::get_int("levels"), 5);
}

INSTANTIATE_TEST_SUITE_P(Disk, PrefsDiskFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
