/*
 * Sends each log line to memory, standard error and, once set_file has opened one, a file. write
 * passes the line to one spdlog logger, whose sinks do no locking of their own, so the mutex in
 * State has to be held around logger and sinks. The logger lets debug lines through and each
 * sink's own level decides what it shows. A file opened with a header holds its lines back until
 * write_header is called or the file is closed.
 */
#include "engine/platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/platform/run_state.h"

namespace engine::log {

namespace {
constexpr size_t kKept = 4096;
// The time of each line to the millisecond, then our level names: debug, info, warning, error.
constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e [%l] %v";

Level from_spdlog(spdlog::level::level_enum level) {
    // Levels above err, such as critical, become Error; trace falls through to Debug.
    if (level >= spdlog::level::err) return Level::Error;
    if (level == spdlog::level::warn) return Level::Warning;
    if (level == spdlog::level::info) return Level::Info;
    return Level::Debug;
}

spdlog::level::level_enum to_spdlog(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::debug;
}

// The newest lines in memory, for tests and the console's "log" command: every level, whatever
// the file and standard error show. Guarded by the log's own mutex, like every sink here.
class MemorySink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    std::deque<Line> kept;
    size_t unread = 0;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        kept.push_back(Line{from_spdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
        if (kept.size() > kKept) kept.pop_front();
        // Capped after the oldest line is dropped: after 5000 untaken lines both counts are 4096,
        // so take_new_lines never reaches back past the first kept line.
        unread = std::min(unread + 1, kept.size());
    }
    void flush_() override {}
};

// The log file, appended to. While a header is awaited its lines wait in memory, formatted
// with their own times, so that the run's header line is the first of the run.
class FileSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    // An empty header means no waiting. holding_ tests fallback_, which is already filled because
    // members are initialised in declaration order.
    explicit FileSink(std::FILE* file, std::string fallback_header)
        : file_(file), fallback_(std::move(fallback_header)), holding_(!fallback_.empty()) {}
    ~FileSink() override {
        // If no header came, the fallback is written now, so the held lines are not lost; this has
        // to happen before the file is closed.
        release(fallback_);
        std::fclose(file_);
    }
    // Writes the header line, then the lines held for it.
    void release(const std::string& header) {
        // Only the first call writes; a later header is ignored.
        if (!holding_) return;
        holding_ = false;
        spdlog::details::log_msg msg("sirenhound", spdlog::level::info, header);
        // Goes straight to the file, so the header reaches neither memory nor standard error and
        // no level filters it.
        write_line(msg);
        for (const std::string& line : held_) std::fputs(line.c_str(), file_);
        held_.clear();
        std::fflush(file_);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!holding_) return write_line(msg);
        spdlog::memory_buf_t out;
        formatter_->format(msg, out);
        // Copied out because the buffer lives only for this call. A held line is not on disk until
        // release, even though the logger flushes after each line.
        held_.emplace_back(out.data(), out.size());
    }
    void flush_() override { std::fflush(file_); }

private:
    void write_line(const spdlog::details::log_msg& msg) {
        spdlog::memory_buf_t out;
        formatter_->format(msg, out);
        std::fwrite(out.data(), 1, out.size(), file_);
    }

    std::FILE* file_;
    std::string fallback_;
    bool holding_;
    std::vector<std::string> held_;
};

// The log's whole state. logger is declared after the two sinks it is built from, since members
// are initialised in that order.
struct State {
    std::mutex mutex;
    std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
    std::shared_ptr<spdlog::sinks::stderr_sink_st> to_stderr = std::make_shared<spdlog::sinks::stderr_sink_st>();
    std::shared_ptr<FileSink> file;
    std::string file_path;
    bool verbose = false;
    bool stderr_on = true;
    spdlog::logger logger{"sirenhound", {memory, to_stderr}};

    State() {
        // Reaches only the sinks present now; set_file gives the file sink the pattern itself.
        logger.set_pattern(kPattern);
        logger.set_level(spdlog::level::debug);
        logger.flush_on(spdlog::level::debug);  // a line is on disk before the game goes on
        apply_levels();
    }
    spdlog::level::level_enum shown() const { return verbose ? spdlog::level::debug : spdlog::level::info; }
    void apply_levels() {
        to_stderr->set_level(stderr_on ? shown() : spdlog::level::off);
        if (file) file->set_level(shown());
    }
};
State& state() {
    // Built on first use, so other files' static initialisers can already log.
    static State s;
    return s;
}
}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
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

bool set_file(const std::string& path, const std::string& header) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        auto& sinks = s.logger.sinks();
        // The logger and State each hold a reference; both must go for the old file to be closed,
        // which also writes out any lines it still holds. This happens even if the new path then
        // fails to open.
        if (s.file) std::erase(sinks, s.file);
        s.file.reset();
        s.file_path.clear();
        if (path.empty()) return true;
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // An error here is not checked, because fopen then fails and the function reports that.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (std::FILE* f = std::fopen(path.c_str(), "a")) {
            s.file = std::make_shared<FileSink>(f, header);
            s.file->set_pattern(kPattern);
            sinks.push_back(s.file);
            s.file_path = path;
            // A new sink starts with spdlog's own default level, so the verbose setting has to be
            // applied to it.
            s.apply_levels();
            return true;
        }
    }
    // Logged after the block has released the mutex: write takes the same one, and std::mutex
    // cannot be locked twice by one thread.
    error("Log file " + path + " cannot be opened; the log goes to standard error only");
    return false;
}

void write_header(const std::string& header) {
    std::lock_guard lock(state().mutex);
    if (state().file) state().file->release(header);
}

const std::string& file_path() { return state().file_path; }

void set_stderr(bool on) {
    std::lock_guard lock(state().mutex);
    state().stderr_on = on;
    state().apply_levels();
}

void set_verbose(bool on) {
    std::lock_guard lock(state().mutex);
    state().verbose = on;
    state().apply_levels();
}

// Copies the last unread lines and marks them as read: with 10 kept and 3 unread it returns the
// 8th to the 10th. They stay in kept, so lines and contains still see them.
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
    // Must be reset along with kept, or take_new_lines would step back from the end of an empty
    // deque.
    state().memory->unread = 0;
}

namespace {
// Closes the file and empties the memory; the verbose and standard error settings stay as they
// are.
[[maybe_unused]] const RunState::Piece run_piece{RunState::kLog, [] {
    set_file("");
    clear();
}};
}  // namespace

}  // namespace engine::log
