/*
 * Builds each directory name from the environment, read anew at every call; nothing here creates
 * the directory.
 */
#include "engine/platform/paths.h"

#include <cstdlib>

namespace engine::paths {

namespace {
std::string xdg_dir(const char* variable, const char* fallback_under_home) {
    const char* xdg = std::getenv(variable);
    // An empty variable counts as unset: with XDG_CACHE_HOME="" and HOME=/home/u, cache_dir()
    // gives /home/u/.cache/sirenhound, and without HOME ./.cache/sirenhound.
    if (xdg && *xdg) return std::string(xdg) + "/sirenhound";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/" + fallback_under_home + "/sirenhound";
}
}  // namespace

std::string data_dir() { return xdg_dir("XDG_DATA_HOME", ".local/share"); }
std::string config_dir() { return xdg_dir("XDG_CONFIG_HOME", ".config"); }
std::string state_dir() { return xdg_dir("XDG_STATE_HOME", ".local/state"); }
std::string cache_dir() { return xdg_dir("XDG_CACHE_HOME", ".cache"); }

}  // namespace engine::paths
