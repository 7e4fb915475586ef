#pragma once
// A throwaway assets folder (scenes/, templates/) for loader and console tests.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace contenttest {

class TempAssets {
public:
    TempAssets() : dir_("sirenhound-assets") {
        std::filesystem::create_directories(dir_.path() / "scenes");
        std::filesystem::create_directories(dir_.path() / "templates");
    }

    // Writes `text` to `relative` ("templates/truck.json").
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir_.path() / relative, std::ios::binary) << text;
    }
    std::string dir() const { return dir_.path().string(); }

private:
    testsupport::TempDir dir_;
};

}  // namespace contenttest
