#pragma once
// Where the window stood the last time it closed in a window: its size and position, kept in a
// file the game writes (beside the preference store), never in the player's settings copy, and
// restored at the next start.
#include <optional>
#include <string>

namespace app {

struct HeadlessOptions;

struct WindowPlace {
    int width = 0, height = 0;
    int x = 0, y = 0;
    bool operator==(const WindowPlace&) const = default;
};

// "<store>.window.json" for a run with --prefs, else window.json in the state folder; "" for a
// store in memory (a replay), which neither reads nor writes one.
std::string window_place_path(const HeadlessOptions& options);
// Nothing when there is no file; a file that does not read as a place is logged and left alone.
std::optional<WindowPlace> load_window_place(const std::string& path);
// False, logged, when the file cannot be written.
bool save_window_place(const std::string& path, const WindowPlace& place);

}  // namespace app
