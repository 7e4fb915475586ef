#pragma once
// Where the game's files (scenes, templates, settings, pages) are when --assets names none:
// beside the program as installed (../share/sirenhound from its folder), so a copy moved
// anywhere with its folder still starts; else, for a program still in the build folder it was
// built in, the source tree's assets. An installed or moved copy never looks in the source tree.
#include <string>
#include <vector>

namespace app {

struct AssetSearch {
    std::string found;               // "" when none of the places holds the files
    std::vector<std::string> tried;  // the places looked in, in order
};

// `program` is the running executable's path; `build_dir` and `source_assets` are the build's
// ("" for none).
AssetSearch find_assets(const std::string& program, const std::string& build_dir, const std::string& source_assets);

// The same for this executable and this build.
AssetSearch find_own_assets();

// Where the pages the game opens are looked up: the assets folder, then, for a program still in
// its build folder, the pages the build made (the about page with its version).
std::vector<std::string> own_page_folders(const std::string& assets_dir);

}  // namespace app
