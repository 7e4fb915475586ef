#pragma once
// A throwaway assets folder (scenes/, templates/) for loader and console tests.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace contenttest {

class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("sirenhound-assets-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes `text` to `relative` ("templates/truck.json").
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    std::string dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace contenttest
