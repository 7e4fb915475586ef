#pragma once
// The manual page (troff, section 6). Its options are read from the command line's own
// definitions, so the page lists every flag the program takes, with the same words as --help.
#include <string>

namespace CLI {
class App;
}

namespace app {

std::string manual_page(const CLI::App& cli);

}  // namespace app
