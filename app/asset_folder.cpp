/*
 * Looks for the folder that holds the game's files by probing candidates in a fixed order for
 * settings.json. find_own_assets feeds find_assets this executable's path and the build's folders,
 * or takes one fixed folder on a browser build. The source tree is a candidate only for a program
 * that is_inside places within the build folder, the same test own_page_folders uses.
 */
#include "app/asset_folder.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/target.h"

namespace app {

namespace fs = std::filesystem;

namespace {
bool holds_assets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "settings.json", ec);
}

bool is_inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // Resolves symlinks and ".." even where the tail of a path does not exist, so both sides
    // compare in one form.
    const fs::path f = fs::weakly_canonical(file, ec), d = fs::weakly_canonical(folder, ec);
    // Compares whole path components, so /b/build2/game is not inside /b/build, as plain text
    // prefixes would suggest.
    const auto [end, rest] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return end == d.end();
}

std::string own_program() {
    std::error_code ec;
    // On an error the path is empty, which makes find_assets skip the installed place.
    return fs::read_symlink("/proc/self/exe", ec).string();
}
}  // namespace

AssetSearch find_assets(const std::string& program, const std::string& build_dir, const std::string& source_assets) {
    AssetSearch search;
    auto try_folder = [&](const fs::path& folder) {
        // Recorded before the check, so a failed search can still list each place it looked in.
        search.tried.push_back(folder.lexically_normal().string());
        if (holds_assets(folder)) search.found = search.tried.back();
        return !search.found.empty();
    };
    if (!program.empty() && try_folder(fs::path(program).parent_path() / ".." / "share" / "sirenhound")) return search;
    if (!build_dir.empty() && !source_assets.empty() && is_inside(program, build_dir)) try_folder(source_assets);
    return search;
}

AssetSearch find_own_assets() {
    // A page's files sit at one fixed place of its virtual file system; it has no program path.
    if constexpr (engine::platform::kBrowser) {
        AssetSearch search{"", {SIRENHOUND_ASSETS_DIR}};
        if (holds_assets(SIRENHOUND_ASSETS_DIR)) search.found = SIRENHOUND_ASSETS_DIR;
        return search;
    }
    return find_assets(own_program(), SIRENHOUND_BUILD_DIR, SIRENHOUND_ASSETS_DIR);
}

std::vector<std::string> own_page_folders(const std::string& assets_dir) {
    std::vector<std::string> folders{assets_dir};
    if (!std::string_view(SIRENHOUND_BUILD_DIR).empty() && is_inside(own_program(), SIRENHOUND_BUILD_DIR)) folders.push_back(SIRENHOUND_BUILD_DIR "/desktop");
    return folders;
}

}  // namespace app
