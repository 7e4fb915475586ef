#pragma once
// What a record must match to be replayed: the build that made it, its settings and the scene
// files it read. A replay on anything else would drift quietly, so it is refused instead.
#include <string>

namespace app::record {

// The executable's GNU build id (the linker's hash of the program), or the compiler and the
// build's date when it has none.
const std::string& build_identity();
// The settings as the run sees them: every declared setting's value from the assets folder's
// file with the user's copy over it (defaults, which are the build's, are left to the build id).
std::string settings_digest();
// Every file of the assets folder but the settings (scenes, templates, the build list), with
// its path in the folder.
std::string scenes_digest(const std::string& assets_dir);

}  // namespace app::record
