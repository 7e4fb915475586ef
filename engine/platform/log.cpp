#include "engine/platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <deque>
#include <memory>
#include <mutex>

#include "engine/platform/run_state.h"

namespace engine::log {

namespace {
constexpr size_t kKept = 4096;
constexpr const char* kPattern = "[%l] %v";  // spdlog's level names are ours: debug, warning, error

Level from_spdlog(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) return Level::Error;
    if (level == spdlog::level::warn) return Level::Warning;
    return Level::Debug;
}

spdlog::level::level_enum to_spdlog(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::debug;
}

// The newest lines in memory, for tests and the console's "log" command. Guarded by the
// log's own mutex, like every sink here.
class MemorySink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    std::deque<Line> kept;
    size_t unread = 0;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        kept.push_back(Line{from_spdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
        if (kept.size() > kKept) kept.pop_front();
        unread = std::min(unread + 1, kept.size());
    }
    void flush_() override {}
};

struct State {
    std::mutex mutex;
    std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
    std::shared_ptr<spdlog::sinks::stderr_sink_st> to_stderr = std::make_shared<spdlog::sinks::stderr_sink_st>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_st> file;
    std::string file_path;
    spdlog::logger logger{"sirenhound", {memory, to_stderr}};

    State() {
        logger.set_pattern(kPattern);
        logger.set_level(spdlog::level::debug);
        logger.flush_on(spdlog::level::debug);  // a line is on disk before the game goes on
    }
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
    s.logger.log(to_spdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

bool set_file(const std::string& path) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        auto& sinks = s.logger.sinks();
        if (s.file) std::erase(sinks, s.file);
        s.file.reset();
        s.file_path.clear();
        if (path.empty()) return true;
        try {
            s.file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path);
            s.file->set_pattern(kPattern);
            sinks.push_back(s.file);
            s.file_path = path;
            return true;
        } catch (const spdlog::spdlog_ex&) {
            s.file.reset();
        }
    }
    error("Log file " + path + " cannot be opened; the log goes to standard error only");
    return false;
}

const std::string& file_path() { return state().file_path; }

void set_stderr(bool on) {
    std::lock_guard lock(state().mutex);
    state().to_stderr->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

std::vector<Line> take_new_lines() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto& kept = s.memory->kept;
    std::vector<Line> out(kept.end() - static_cast<long>(s.memory->unread), kept.end());
    s.memory->unread = 0;
    return out;
}

std::vector<Line> lines() {
    std::lock_guard lock(state().mutex);
    return {state().memory->kept.begin(), state().memory->kept.end()};
}

bool contains(std::string_view text) {
    std::lock_guard lock(state().mutex);
    for (const auto& l : state().memory->kept)
        if (l.text == text) return true;
    return false;
}

void clear() {
    std::lock_guard lock(state().mutex);
    state().memory->kept.clear();
    state().memory->unread = 0;
}

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kLog, [] {
    set_file("");
    clear();
}};
}  // namespace

}  // namespace engine::log
