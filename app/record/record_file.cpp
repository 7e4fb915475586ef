/*
 * Writes a run as lines of JSON and reads such a file back, refusing it with a reason when
 * something does not fit. Writing goes through open, then write per frame, then finish, while a
 * running checksum takes in the bytes as they go out. Reading walks the lines in the same order,
 * recomputes the checksum from the raw text and compares it at the end line. The field readers
 * report a bad value by throwing Bad, which read_record catches and turns into a message with its
 * place in the file. What the writer leaves out as empty, the reader takes as empty.
 */
#include "app/record/record_file.h"

#include <string_view>

#include "app/record/input_codec.h"
#include "engine/platform/json_input.h"

namespace app::record {

using nlohmann::json;
using Line = nlohmann::ordered_json;  // written in the order the format lists the fields

namespace {
// read_record also searches the raw text for this word in the exact compact form that show gives
// it, so the two must stay in step.
constexpr const char* kMagic = "sirenhound";

// An indent of -1 puts the object on one line, and JSON escapes newlines inside strings, so one
// object stays one line of the file. Invalid UTF-8 is replaced, where the default would throw.
std::string show(const Line& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

Line header_json(const Header& h) {
    Line prefs = Line::object();
    // A preference is written as a plain number or string; read_header tells the two apart again
    // by the JSON type alone.
    for (const auto& [key, value] : h.prefs)
        std::visit([&, k = key](const auto& v) { prefs[k] = v; }, value);
    return {{"record", kMagic},
            {"version", h.version},
            {"build", h.build},
            {"kind", h.kind},
            {"settings", h.settings},
            {"scenes", h.scenes},
            {"start",
             {{"scene", h.scene}, {"level", h.level ? Line(*h.level) : Line()}, {"assets", h.assets_dir}, {"fixed_dt", h.fixed_dt}}},
            {"seed", h.seed},
            {"screen", {h.screen_width, h.screen_height}},
            {"internet_reachable", h.internet_reachable},
            {"prefs", prefs}};
}

// The end line but its checksum, which covers these fields as written here too.
Line end_fields(long long frames, const std::string& digest, const std::vector<std::string>& requests) {
    // Both finish and read_record build the checksummed text here, so field order and the rule for
    // empty requests must give the same bytes on both sides. A change here makes existing version
    // 2 records fail their checksum.
    Line end = {{"frames", frames}, {"digest", digest}};
    if (!requests.empty()) end["requests"] = requests;
    return end;
}

Line frame_json(long long number, const Frame& f) {
    // The float dt widens to double exactly and is printed with enough digits to read back the
    // same, so read_frame's cast restores the very same frame time.
    Line out = {{"frame", number}, {"dt", f.dt}};
    if (!f.requests.empty()) out["requests"] = f.requests;
    if (f.screen) out["screen"] = {f.screen->first, f.screen->second};
    if (!f.input.empty()) {
        Line events = Line::array();
        for (const auto& e : f.input) events.push_back(encode_event(e));
        out["input"] = std::move(events);
    }
    return out;
}

// What a line's fields must be; throws the reason, caught per line below.
struct Bad {
    // The message shown to the user, without the line number, which read_record adds.
    std::string what;
};

// Returns a reference into `o`, so the object must outlive its use.
const json& field(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) throw Bad{std::string("no \"") + key + "\""};
    return *it;
}
std::string text(const json& o, const char* key) {
    const json& v = field(o, key);
    if (!v.is_string()) throw Bad{std::string("\"") + key + "\" is not a string"};
    return v.get<std::string>();
}
long long whole(const json& o, const char* key, long long min, long long max) {
    const json& v = field(o, key);
    // Both bounds are inclusive. The type is tested before get, because get on a wrong type throws
    // the JSON library's own exception, which the catch for Bad in read_record does not take.
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
        throw Bad{std::string("\"") + key + "\" is not a whole number from " + std::to_string(min) + " to " + std::to_string(max)};
    return v.get<long long>();
}
double real(const json& o, const char* key, double min, double max) {
    const json& v = field(o, key);
    if (!v.is_number() || !(v.get<double>() >= min && v.get<double>() <= max))
        throw Bad{std::string("\"") + key + "\" is not a number from " + std::to_string(min) + " to " + std::to_string(max)};
    return v.get<double>();
}
std::vector<std::string> texts(const json& o, const char* key) {
    std::vector<std::string> out;
    auto it = o.find(key);
    // A missing key is an empty list, since the writer omits empty requests; a key with the wrong
    // type is still an error.
    if (it == o.end()) return out;
    if (!it->is_array()) throw Bad{std::string("\"") + key + "\" is not a list"};
    for (const json& v : *it) {
        if (!v.is_string()) throw Bad{std::string("\"") + key + "\" holds something other than text"};
        out.push_back(v.get<std::string>());
    }
    return out;
}
// A digest or checksum: 16 hex digits, as Fingerprint writes them.
std::string hex16(const json& o, const char* key) {
    std::string v = text(o, key);
    // Only lowercase digits pass, as the checksum is later compared as text.
    if (v.size() != 16 || v.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw Bad{std::string("\"") + key + "\" is not 16 hex digits"};
    return v;
}
std::pair<int, int> size_of(const json& v) {
    // Each side must be from 1 to 65536 (1 << 16): [1280, 720] passes, [0, 720] and [1280] throw.
    // The range test comes before the narrowing to int below.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() || v[0].get<long long>() < 1 ||
        v[1].get<long long>() < 1 || v[0].get<long long>() > 1 << 16 || v[1].get<long long>() > 1 << 16)
        throw Bad{"\"screen\" is not a width and height in pixels"};
    return {v[0].get<int>(), v[1].get<int>()};
}

Header read_header(const json& o) {
    Header h;
    h.version = static_cast<int>(whole(o, "version", 1, 1 << 30));
    h.build = text(o, "build");
    h.kind = text(o, "kind");
    h.settings = text(o, "settings");
    h.scenes = text(o, "scenes");
    const json& start = field(o, "start");
    if (!start.is_object()) throw Bad{"\"start\" is not an object"};
    h.scene = text(start, "scene");
    // The key must be present even without a level: null means none was given, while a missing
    // "level" throws in field.
    if (const json& level = field(start, "level"); !level.is_null()) h.level = static_cast<int>(whole(start, "level", 1, 1000));
    h.assets_dir = text(start, "assets");
    h.fixed_dt = real(start, "fixed_dt", 1e-4, 1.0);
    // The upper bound is the largest 32-bit value, so the cast to unsigned keeps the seed whole.
    h.seed = static_cast<unsigned>(whole(o, "seed", 0, 0xffffffffll));
    std::tie(h.screen_width, h.screen_height) = size_of(field(o, "screen"));
    const json& reachable = field(o, "internet_reachable");
    if (!reachable.is_boolean()) throw Bad{"\"internet_reachable\" is not true or false"};
    h.internet_reachable = reachable.get<bool>();
    const json& prefs = field(o, "prefs");
    if (!prefs.is_object()) throw Bad{"\"prefs\" is not an object"};
    for (const auto& [key, value] : prefs.items()) {
        if (value.is_string()) h.prefs[key] = value.get<std::string>();
        else if (value.is_number_integer() && std::in_range<std::int32_t>(value.get<long long>()))
            h.prefs[key] = static_cast<std::int32_t>(value.get<long long>());
        else throw Bad{"the preference \"" + key + "\" is neither a 32-bit integer nor text"};
    }
    return h;
}

Frame read_frame(const json& o) {
    Frame f;
    f.dt = static_cast<float>(real(o, "dt", 0, 1.0));
    f.requests = texts(o, "requests");
    // Absent means the size did not change since the frame before.
    if (auto it = o.find("screen"); it != o.end()) f.screen = size_of(*it);
    if (auto it = o.find("input"); it != o.end()) {
        if (!it->is_array()) throw Bad{"\"input\" is not a list"};
        for (const json& e : *it) {
            std::string error;
            auto event = decode_event(e, error);
            // One unreadable event refuses the record, since a run replayed without it could take
            // another course.
            if (!event) throw Bad{error};
            f.input.push_back(*event);
        }
    }
    return f;
}
}  // namespace

std::string RecordWriter::open(const std::string& path, const Header& header) {
    // An existing file at this path is emptied.
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return "the record " + path + " cannot be written";
    line(show(header_json(header)));
    return {};
}

void RecordWriter::line(const std::string& text) {
    // The checksum takes the newline too, just as read_record adds it back for each line. The
    // flush hands each line over at once, so a run that breaks off leaves its earlier frames in
    // the file.
    check_.add(text).add("\n");
    out_ << text << '\n' << std::flush;
}

void RecordWriter::write(const Frame& frame) {
    // Numbers start at 1 because of the pre-increment, which is what read_record expects. Without
    // an open file the frame is dropped and not counted.
    if (out_.is_open()) line(show(frame_json(++frames_, frame)));
}

void RecordWriter::finish(const std::vector<std::string>& last_requests, const std::string& digest) {
    if (!out_.is_open()) return;
    Line end = end_fields(frames_, digest, last_requests);
    // The end fields enter the checksum before "check" is added, as a sum cannot cover itself, and
    // without a newline. The last line is therefore written directly and not through line().
    check_.add(show(end));
    end["check"] = check_.hex();
    out_ << show(Line{{"end", end}}) << '\n';
    // Closing makes is_open false, so a later write or second finish does nothing.
    out_.close();
}

std::optional<Record> read_record(const std::string& path, std::string& error) {
    const std::optional<std::string> content = engine::read_text_file(path);
    if (!content) {
        error = "it cannot be read";
        return std::nullopt;
    }
    if (content->empty()) {
        error = "it is empty";
        return std::nullopt;
    }
    Record record;
    Fingerprint check;
    size_t at = 0;
    long long line_no = 0;
    bool ended = false;
    while (at < content->size()) {
        const size_t newline = content->find('\n', at);
        ++line_no;
        const std::string where = "line " + std::to_string(line_no);
        // The writer ends its lines with a newline, so a last line without one was cut off, even
        // if its JSON happens to be complete.
        if (newline == std::string::npos) {
            // A first line that is no record header at all is another kind of file.
            const bool header_begun = line_no > 1 || content->find(std::string("\"record\":\"") + kMagic + "\"") != std::string::npos;
            error = header_begun ? "it is truncated: " + where + " breaks off" : "it is not a Sirenhound record";
            return std::nullopt;
        }
        const std::string_view line(content->data() + at, newline - at);
        at = newline + 1;
        // Nothing may follow the end line, because the checksum has already been compared by then.
        if (ended) {
            error = "it is damaged: " + where + " follows the end line";
            return std::nullopt;
        }
        engine::ParsedJson parsed = engine::parse_json(line);
        if (!parsed.error.empty() || !parsed.value.is_object()) {
            error = line_no == 1 ? "it is not a Sirenhound record" : "it is damaged: " + where + " is not a JSON object";
            return std::nullopt;
        }
        const json& o = parsed.value;
        try {
            if (line_no == 1) {
                if (o.value("record", json()) != kMagic) {
                    error = "it is not a Sirenhound record";
                    return std::nullopt;
                }
                const json version = o.value("version", json());
                // Compared before read_header, so a newer format gets this message and not a
                // complaint about a field that changed. A version that is no integer passes on to
                // read_header, which refuses it.
                if (version.is_number_integer() && version.get<long long>() > kFormatVersion) {
                    error = "it was made by a newer version of the game (record format " + std::to_string(version.get<long long>()) +
                            "; this build reads formats up to " + std::to_string(kFormatVersion) + ")";
                    return std::nullopt;
                }
                record.header = read_header(o);
            } else if (auto end = o.find("end"); end != o.end()) {
                if (!end->is_object()) throw Bad{"\"end\" is not an object"};
                // With three frames read, an end line that says 4 is refused here, before the
                // checksum is looked at.
                if (whole(*end, "frames", 0, 1ll << 40) != static_cast<long long>(record.frames.size()))
                    throw Bad{"the end line counts other frames than the file holds"};
                const long long frames = static_cast<long long>(record.frames.size());
                record.digest = hex16(*end, "digest");
                record.last_requests = texts(*end, "requests");
                const std::string sum = hex16(*end, "check");
                // Version 1 left the end line out of its checksum.
                if (record.header.version >= 2) check.add(show(end_fields(frames, record.digest, record.last_requests)));
                // At this point the sum covers the header and frame lines; the end line's raw text
                // is added only after the comparison.
                if (sum != check.hex()) {
                    error = "it is damaged: its content does not match its checksum";
                    return std::nullopt;
                }
                ended = true;
            } else {
                // Frames must follow one another without gaps or repeats: after frame 2 only 3 is
                // accepted, and a 4 or a second 2 reports frame 3 as missing.
                if (whole(o, "frame", 1, 1ll << 40) != static_cast<long long>(record.frames.size()) + 1)
                    throw Bad{"frame " + std::to_string(record.frames.size() + 1) + " is missing"};
                record.frames.push_back(read_frame(o));
            }
        } catch (const Bad& bad) {
            error = line_no == 1 ? "its header is damaged: " + bad.what : "it is damaged: " + where + ": " + bad.what;
            return std::nullopt;
        }
        // The raw bytes are hashed, not a fresh dump, so a changed space counts as damage even
        // though the JSON means the same.
        check.add(line).add("\n");
    }
    // Reached when the lines are whole but the run stopped before finish, for instance after a
    // crash.
    if (!ended) {
        error = "it is truncated: it stops after frame " + std::to_string(record.frames.size()) + " without its end line";
        return std::nullopt;
    }
    return record;
}

}  // namespace app::record
