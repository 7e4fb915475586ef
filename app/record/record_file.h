#pragma once
// The record file of a run (docs/record-format.md): one JSON object per line; a header, one
// line per frame, an end line with the state digest and the file's checksum.
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/record/fingerprint.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace app::record {

// The record format this build writes; it reads this one and the older ones.
// 2: the end line's own fields are inside the checksum. The new input kinds of this release
// (pad events, window events, keys by scancode) join version 2 too: no second raise.
inline constexpr int kFormatVersion = 2;

struct Header {
    int version = kFormatVersion;
    std::string build;     // build_identity() of the game that made it
    std::string kind;      // "headless", "window", "console" or "window console": for the reader
    std::string settings;  // settings_digest() when the run started
    std::string scenes;    // scenes_digest() of its assets folder
    // The start options.
    std::string scene;     // "" : the build list's first
    std::optional<int> level;
    std::string assets_dir;
    double fixed_dt = 1.0 / 60;
    // What else the run started from.
    unsigned seed = 0;
    int screen_width = 0, screen_height = 0;
    bool internet_reachable = false;
    engine::prefs::Entries prefs;
};

struct Frame {
    std::vector<std::string> requests;  // console requests given before the frame, as written
    float dt = 0;                        // its unscaled frame time
    std::optional<std::pair<int, int>> screen;  // the drawing surface's new size
    std::vector<engine::Input::Event> input;    // what entered the frame, in order
};

struct Record {
    Header header;
    std::vector<Frame> frames;
    std::vector<std::string> last_requests;  // given after the last frame
    std::string digest;                      // the state digest at the end of the run
};

// Writes a record line by line, flushed as it goes.
class RecordWriter {
public:
    // The reason the file cannot be written, else "".
    std::string open(const std::string& path, const Header& header);
    void write(const Frame& frame);
    void finish(const std::vector<std::string>& last_requests, const std::string& digest);
    bool is_open() const { return out_.is_open(); }

private:
    void line(const std::string& text);

    std::ofstream out_;
    Fingerprint check_;
    long long frames_ = 0;
};

// Reads a whole record. A file that cannot be read, is damaged or truncated, or comes from a
// newer format gives the reason in `error` (it names what is wrong, not the file).
std::optional<Record> read_record(const std::string& path, std::string& error);

}  // namespace app::record
