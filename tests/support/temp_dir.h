#pragma once
// A fresh folder for one test, named after it and its process (runs of several builds at
// once share /tmp), in the temporary folder unless told otherwise, removed when the test ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    explicit TempDir(const std::string& prefix, const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : path_(base / (prefix + "-" + std::to_string(::getpid()) + "-" + test_name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    // One folder level: a parameterised test's name ("Case/ReadOnlyFile") has slashes in it.
    static std::string test_name() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace testsupport
