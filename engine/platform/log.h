#pragma once
// The debug log. The game's own lines are written verbatim; each line has a level and a time.
// Lines go to standard error (unless silenced) and to the log file when one is set, from info
// up (debug lines too when verbose), and every line to a memory buffer that tests and the
// automation console read.
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

// Debug: the design's own chatter (ads, menus). Info: what the engine and the program say of a run.
enum class Level { Debug, Info, Warning, Error };
std::string_view level_name(Level level);

struct Line {
    Level level;
    std::string text;
};

void write(Level level, std::string_view text);
inline void debug(std::string_view text) { write(Level::Debug, text); }
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

// Appends every line to this file from now on, as "time [level] text"; "" closes it. A file that
// cannot be opened is reported (to standard error and memory) and false returned. With a
// `header`, the file's lines are held back until write_header() gives the run's header line,
// so that the header comes first; a file closed before that starts with `header` as given here.
bool set_file(const std::string& path, const std::string& header = "");
void write_header(const std::string& header);
const std::string& file_path();
void set_stderr(bool on);
// Debug lines reach the file and standard error too (--verbose).
void set_verbose(bool on);
// Every line since the last call (the console's "log" command).
std::vector<Line> take_new_lines();
// Every line kept in memory (the newest few thousand).
std::vector<Line> lines();
bool contains(std::string_view text);  // a line equal to text
void clear();

}  // namespace engine::log
