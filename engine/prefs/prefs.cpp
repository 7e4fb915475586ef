#include "engine/prefs/prefs.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/run_state.h"
#include "engine/prefs/open_lock.h"
#include "engine/prefs/store_file.h"

namespace engine::prefs {

namespace fs = std::filesystem;
using detail::Failure;
using detail::Value;
using detail::Values;

namespace {
// A game starting next to another may find the file locked while the other sets it up.
constexpr auto kBusyPatience = std::chrono::seconds(5);
constexpr auto kBusyPause = std::chrono::milliseconds(50);
constexpr const char* kNotice = "Progress can't be saved: ";

struct Store {
    Values values;                                // what the game reads
    std::set<std::string, std::less<>> pending;  // keys whose value the file does not hold yet
    std::string target;                           // the file asked for; "" for a memory store
    std::string path;                             // the file whose values were read
    bool loaded = false;                          // the file's values are in `values`
    detail::StoreFile file;                       // open while the file takes writes
    std::string problem;                          // save_problem()
    std::string notice;
    bool notice_given = false;
};
Store& store() {
    static Store s;
    return s;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

// Moves the file (and its write-ahead log) out of the way, keeping it for inspection.
bool keep_aside(const std::string& file, std::string& moved_to) {
    std::string target = file + ".damaged-" + timestamp();
    for (int n = 2; fs::exists(target); ++n) target = file + ".damaged-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) return false;
    fs::rename(file + "-wal", target + "-wal", ec);  // may not exist
    fs::remove(file + "-shm", ec);
    moved_to = target;
    return true;
}

Failure open_patiently(detail::StoreFile& file, const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + kBusyPatience;
    Failure f = file.open_for_writing(path);
    while (f.busy() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kBusyPause);
        f = file.open_for_writing(path);
    }
    return f;
}

// Says once in the log what keeps the store from saving (again when the reason changes), and
// once per run on screen.
// `what` and `then` frame the reason: "<what>: the disk is full (<SQLite's text>)<then>".
void report(const Failure& f, const std::string& what, const std::string& then) {
    Store& s = store();
    const std::string reason = f.reason();
    if (reason != s.problem) log::error(what + ": " + reason + " (" + f.message + ")" + then);
    s.problem = reason;
    if (!s.notice_given) {
        s.notice = kNotice + reason;
        s.notice_given = true;
    }
}

// Takes the file's rows for every key this run has not changed.
void merge_from_file(const Values& disk) {
    Store& s = store();
    for (const auto& [key, value] : disk)
        if (!s.pending.contains(key)) s.values.insert_or_assign(key, value);
    s.loaded = true;
    s.path = s.target;
}

// Opens the file for writing again after trouble; reads it first if it never was.
Failure reopen() {
    Store& s = store();
    detail::OpenLock lock(s.target);
    Failure f = s.file.open_for_writing(s.target);
    if (!f && !s.loaded) {
        Values disk;
        f = s.file.read_all(disk);
        if (!f) merge_from_file(disk);
    }
    if (f) s.file.close();
    return f;
}

bool save_pending() {
    Store& s = store();
    if (s.pending.empty()) return true;
    if (s.target.empty()) {  // a memory store by choice: nothing to save to
        s.pending.clear();
        return true;
    }
    Failure f = s.file.is_open() ? Failure{} : reopen();
    if (!f) {
        Values rows;
        for (const std::string& key : s.pending) rows.insert_or_assign(key, s.values.at(key));
        f = s.file.write(rows);
    }
    if (f) {
        s.file.close();  // a fresh connection next time, whatever state this one was left in
        report(f, "Preference store " + s.target + " cannot save " + std::to_string(s.pending.size()) + " change(s)",
               "; they are kept for this run and saved when the file can be written");
        return false;
    }
    if (!s.problem.empty())
        log::info("Preference store " + s.target + " is written again; " + std::to_string(s.pending.size()) +
                   " waiting change(s) saved");
    s.problem.clear();
    s.pending.clear();
    return true;
}

bool write(std::string_view key, Value value) {
    Store& s = store();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value && !s.pending.contains(key)) return true;  // already stored
    s.values.insert_or_assign(std::string(key), std::move(value));
    s.pending.insert(std::string(key));
    return save_pending();
}
}  // namespace

std::int32_t get_int(std::string_view key) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return 0;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return 0;
}

bool set_int(std::string_view key, std::int32_t value) { return write(key, Value{value}); }

std::string get_string(std::string_view key) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return {};
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

bool set_string(std::string_view key, std::string_view value) { return write(key, Value{std::string(value)}); }

bool has_key(std::string_view key) { return store().values.contains(key); }

Entries entries() { return store().values; }

bool open(const std::string& file) {
    close();
    Store& s = store();
    s.target = file;
    std::error_code ec;
    const fs::path folder = fs::path(file).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    detail::OpenLock lock(file);
    Values disk;
    Failure f = open_patiently(s.file, file);
    if (!f) f = s.file.read_all(disk);
    if (f && f.damaged()) {
        s.file.close();
        std::string moved_to;
        if (lock.held() && keep_aside(file, moved_to)) {
            log::error("Preference store " + file + " is damaged (" + f.message + "); kept aside as " + moved_to +
                       "; starting a fresh store");
            f = open_patiently(s.file, file);
            if (!f) f = s.file.read_all(disk);
        } else {
            log::error("Preference store " + file + " is damaged (" + f.message + ") and cannot be moved aside");
        }
    }
    if (!f) {
        merge_from_file(disk);
        return true;
    }
    s.file.close();

    // Not damaged, or damaged where it cannot be replaced: the file stays as it is, and what it
    // holds is still the player's.
    const Failure write_failure = f;
    f = s.file.open_for_reading(file);
    if (!f) f = s.file.read_all(disk);
    s.file.close();
    if (!f) {
        merge_from_file(disk);
        report(write_failure, "Preference store " + file + " cannot be written",
               "; its values are read, and changes are kept for this run until it can be written");
        return true;
    }
    report(write_failure, "Preference store " + file + " cannot be used", "; preferences are kept in memory for this run");
    return false;
}

void close() {
    Store& s = store();
    if (!s.pending.empty() && !s.target.empty() && !save_pending())
        log::error("Preference store " + s.target + ": " + std::to_string(s.pending.size()) +
                   " change(s) could not be saved and are lost (" + s.problem + ")");
    s.file.close();
    s.values.clear();
    s.pending.clear();
    s.target.clear();
    s.path.clear();
    s.loaded = false;
    s.problem.clear();
    s.notice.clear();
    s.notice_given = false;
}

const std::string& path() { return store().path; }

std::string default_path() { return paths::data_dir() + "/prefs.db"; }

const std::string& save_problem() { return store().problem; }

std::string take_notice() { return std::exchange(store().notice, {}); }

namespace {
// It saves what waits before the log closes, so a failure to save is still written.
[[maybe_unused]] const RunState::Piece run_piece{RunState::kStore, close};
}

}  // namespace engine::prefs
