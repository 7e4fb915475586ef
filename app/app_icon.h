#pragma once
// The game's own icon: the police dog's head under a siren, on a night-blue tile. The build
// draws it at each size the desktop asks for, with the same vector shapes as the HUD's icons.
#include <string>

namespace app {

// Writes the icon as a square PNG of `size` pixels; false when the file cannot be written.
bool write_icon_png(const std::string& file, int size);

}  // namespace app
