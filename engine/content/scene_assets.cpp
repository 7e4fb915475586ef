/*
 * Keeps one process-wide table from section name to asset reader, filled by registration and
 * looked up while a scene file is read.
 */
#include "engine/content/scene_assets.h"

#include <map>

#include "engine/platform/log.h"

namespace engine::content {

namespace {
// The table is built on the first call, so a static initialiser in another source file can
// register at any point during start-up.
std::map<std::string, AssetReader, std::less<>>& readers() {
    static std::map<std::string, AssetReader, std::less<>> table;
    return table;
}
}  // namespace

void register_asset_kind(std::string section, AssetReader reader) {
    // Two modules reading one section would make the file's meaning depend on link order.
    if (!readers().emplace(section, std::move(reader)).second)
        log::error("Two readers for the scene asset section '" + section + "'; the first is kept");
}

// Map nodes do not move, so the pointer stays valid when more readers register; null means an
// unknown section.
const AssetReader* find_asset_kind(std::string_view section) {
    auto it = readers().find(section);
    return it == readers().end() ? nullptr : &it->second;
}

std::vector<std::string> asset_kinds() {
    std::vector<std::string> out;
    for (auto& [name, reader] : readers()) out.push_back(name);
    return out;
}

}  // namespace engine::content
