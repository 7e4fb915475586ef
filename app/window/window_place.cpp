/*
 * Keeps a window's size and position as a small JSON object on disk. The path worked out from the
 * run's options serves both load and save, and an empty one makes either return at once, unlogged.
 * Loading takes all four numbers or none.
 */
#include "app/window/window_place.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/run_host.h"
#include "engine/platform/json_input.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"

namespace app {

namespace {
constexpr int kMinSide = 160, kMaxSide = 16384;
constexpr int kMaxOffset = 100000;  // screens side by side still fit

// Compares as long long, before any narrowing to int: 4294967456 is refused instead of wrapping to
// 160. A fraction such as 800.0 fails too.
bool whole_in(const nlohmann::json& v, int lo, int hi) {
    return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}
}  // namespace

std::string window_place_path(const HeadlessOptions& opt) {
    if (opt.prefs_in_memory) return {};
    if (!opt.prefs_path.empty()) return opt.prefs_path + ".window.json";
    return engine::paths::state_dir() + "/window.json";
}

std::optional<WindowPlace> load_window_place(const std::string& path) {
    if (path.empty() || !std::filesystem::exists(path)) return std::nullopt;
    const std::optional<std::string> text = engine::read_text_file(path);
    const engine::ParsedJson parsed = engine::parse_json(text.value_or(""));
    const nlohmann::json& v = parsed.value;
    // is_object() must come before value(), which throws on other types. A missing key becomes
    // null and fails whole_in, so the v["width"] lookups below always find their key.
    if (text && parsed.error.empty() && v.is_object() && whole_in(v.value("width", nlohmann::json()), kMinSide, kMaxSide) &&
        whole_in(v.value("height", nlohmann::json()), kMinSide, kMaxSide) &&
        whole_in(v.value("x", nlohmann::json()), -kMaxOffset, kMaxOffset) &&
        whole_in(v.value("y", nlohmann::json()), -kMaxOffset, kMaxOffset))
        return WindowPlace{v["width"].get<int>(), v["height"].get<int>(), v["x"].get<int>(), v["y"].get<int>()};
    engine::log::warning("The window's last place " + path +
                         " does not read as a size and a position; the window opens as the settings say");
    return std::nullopt;
}

bool save_window_place(const std::string& path, const WindowPlace& place) {
    if (path.empty()) return false;
    // With ec a failure here does not throw; it surfaces when the file cannot be opened.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const nlohmann::json v = {{"width", place.width}, {"height", place.height}, {"x", place.x}, {"y", place.y}};
    std::ofstream out(path, std::ios::trunc);
    out << v.dump() << "\n";
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (out) return true;
    engine::log::warning("The window's place cannot be kept in " + path);
    return false;
}

}  // namespace app
