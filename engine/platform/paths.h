#pragma once
// Where the game keeps its files on this machine.
#include <string>

namespace engine::paths {

// $XDG_DATA_HOME/sirenhound, or ~/.local/share/sirenhound: preferences, analytics, the log.
std::string data_dir();
// $XDG_CONFIG_HOME/sirenhound, or ~/.config/sirenhound: the user's copy of the settings.
std::string config_dir();

}  // namespace engine::paths
