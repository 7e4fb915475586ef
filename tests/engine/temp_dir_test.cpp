// The tests' own folders: a test run leaves nothing in the temporary folder, parameterised
// tests (whose names have slashes) included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class TempDirOfACase : public testing::TestWithParam<int> {};

TEST_P(TempDirOfACase, IsOneFolderOfTheTemporaryFolderAndGoesWithTheTest) {
    const std::string prefix = "sirenhound-tempdir-" + std::to_string(::getpid()) + "-";
    fs::path where;
    {
        testsupport::TempDir dir{"sirenhound-tempdir"};
        where = dir.path();
        std::ofstream(where / "file") << "x";
        EXPECT_EQ(where.parent_path(), fs::temp_directory_path());
    }
    EXPECT_FALSE(fs::exists(where));
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(prefix)) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Numbered, TempDirOfACase, testing::Values(1, 2));

}  // namespace
