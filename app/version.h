#pragma once
// The game's version, as the build declares it (the project's version in CMake).
#include <string_view>

namespace app {

std::string_view version();

}  // namespace app
