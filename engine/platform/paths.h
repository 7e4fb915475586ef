#pragma once
// Where the game keeps its files on this machine.
#include <string>

namespace engine::paths {

// $XDG_DATA_HOME/sirenhound, or ~/.local/share/sirenhound: preferences and analytics.
std::string data_dir();
// $XDG_CONFIG_HOME/sirenhound, or ~/.config/sirenhound: the user's copy of the settings.
std::string config_dir();
// $XDG_STATE_HOME/sirenhound, or ~/.local/state/sirenhound: the log.
std::string state_dir();
// $XDG_CACHE_HOME/sirenhound, or ~/.cache/sirenhound: compiled shader programs.
std::string cache_dir();

}  // namespace engine::paths
