#include "engine/platform/log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine::log {

namespace {
constexpr size_t kKept = 4096;

struct State {
    std::mutex mutex;
    std::deque<Line> kept;
    size_t unread = 0;
    std::ofstream file;
    std::string file_path;
    bool to_stderr = true;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "debug";
}

void write(Level level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.kept.push_back(Line{level, std::string(text)});
    if (s.kept.size() > kKept) s.kept.pop_front();
    s.unread = std::min(s.unread + 1, s.kept.size());
    if (s.to_stderr) std::cerr << "[" << level_name(level) << "] " << text << "\n";
    if (s.file.is_open()) s.file << "[" << level_name(level) << "] " << text << std::endl;
}

bool set_file(const std::string& path) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        s.file_path.clear();
        if (path.empty()) return true;
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) {
            s.file_path = path;
            return true;
        }
    }
    error("Log file " + path + " cannot be opened; the log goes to standard error only");
    return false;
}

const std::string& file_path() { return state().file_path; }

void set_stderr(bool on) {
    std::lock_guard lock(state().mutex);
    state().to_stderr = on;
}

std::vector<Line> take_new_lines() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<Line> out(s.kept.end() - static_cast<long>(s.unread), s.kept.end());
    s.unread = 0;
    return out;
}

std::vector<Line> lines() {
    std::lock_guard lock(state().mutex);
    return {state().kept.begin(), state().kept.end()};
}

bool contains(std::string_view text) {
    std::lock_guard lock(state().mutex);
    for (const auto& l : state().kept)
        if (l.text == text) return true;
    return false;
}

void clear() {
    std::lock_guard lock(state().mutex);
    state().kept.clear();
    state().unread = 0;
}

}  // namespace engine::log
