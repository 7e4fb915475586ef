#pragma once
#include <string>

namespace app {
// Writes the current GL back buffer (width x height) as a PNG. False when it cannot be written.
bool write_screenshot(const std::string& path, int width, int height);
}
