#pragma once
// Compiling and linking GLSL ES 3.0 programs.
#include <string>

namespace app::gl {

// Returns 0 and sets `error` when a stage fails to compile or the program fails to link.
unsigned build_program(const char* vertex_src, const char* fragment_src, std::string& error);

}  // namespace app::gl
