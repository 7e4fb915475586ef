/*
 * Plays a recorded run again and tells whether it ends in the recorded state. load must come
 * first, as the rest works on the record it keeps; begin then restores the starting conditions and
 * installs a frame gate on the input, and play runs the frames. The two meet in frame_: play
 * points it at the current frame, and the gate swaps that frame's events in for whatever arrived.
 */
#include "app/record/replayer.h"

#include <chrono>
#include <thread>

#include "app/record/run_identity.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"

namespace app::record {

std::string Replayer::load(const std::string& path, HeadlessOptions& opt, StartOptions& start,
                           const std::string& assets_dir) {
    path_ = path;
    std::string error;
    // Options are changed only after a successful read, so a refused record leaves them as they
    // were.
    std::optional<Record> read = read_record(path, error);
    if (!read) return error;
    record_ = std::move(*read);
    const Header& h = record_.header;
    opt.seed = h.seed;
    opt.fixed_dt = h.fixed_dt;
    opt.prefs_in_memory = true;
    start.scene = h.scene;
    start.level = h.level;
    // A folder given by the caller wins over the one in the record.
    start.assets_dir = assets_dir.empty() ? h.assets_dir : assets_dir;
    return {};
}

// Returns the first difference found, or "" when build, settings and scene files all agree. The
// scene digest comes last and is computed only if the other two match.
std::string Replayer::mismatch(const std::string& assets_dir) const {
    const Header& h = record_.header;
    if (h.build != build_identity())
        return "it was made by another build of the game (" + h.build + "; this is " + build_identity() + ")";
    if (h.settings != settings_digest())
        return "its settings are not these (the record's digest " + h.settings + ", these " + settings_digest() + ")";
    if (const std::string here = scenes_digest(assets_dir); h.scenes != here)
        return "it was made with other scene files than those of " + assets_dir + " (the record's digest " + h.scenes +
               ", these " + here + ")";
    return {};
}

int Replayer::refuse(const std::string& reason) const {
    engine::log::error("The record " + path_ + " cannot be replayed: " + reason);
    return kRecordRefused;
}

void Replayer::begin(engine::Engine& engine) {
    const Header& h = record_.header;
    for (const auto& [key, value] : h.prefs) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) engine::prefs::set_int(key, *number);
        else engine::prefs::set_string(key, std::get<std::string>(value));
    }
    engine::system::set_reachability_override(h.internet_reachable);
    screen_ = {h.screen_width, h.screen_height};
    engine::Input* input = engine.module<engine::Input>();
    if (!input) input = &engine.add_module<engine::Input>();
    // Whatever else arrives (the window's own events) gives way to the record's.
    input->set_frame_gate([this, &engine](std::vector<engine::Input::Event>& arrived) {
        if (frame_) {
            arrived = frame_->input;
            // A size is recorded only when it changes, so the last one is kept and set again on
            // later frames.
            if (frame_->screen) screen_ = *frame_->screen;
        }
        engine.part<engine::ScreenSize>().set(screen_.first, screen_.second);
    });
}

int Replayer::play(engine::Engine& engine, FrameHost* host, bool paced, const ConsoleParts& parts) {
    const std::unique_ptr<RequestHandler> console = parts.console(engine, static_cast<float>(record_.header.fixed_dt), host);
    auto run_requests = [&](const std::vector<std::string>& requests) {
        for (const std::string& line : requests) console->handle(line);
    };
    const auto log_state_digest = parts.log_state_digest;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    double recorded_time = 0;
    size_t played = 0;
    for (const Frame& frame : record_.frames) {
        // Requests run ahead of their frame, as the recorder stored them with the frame that
        // followed.
        run_requests(frame.requests);
        frame_ = &frame;
        // Without a host the engine runs the frame itself, and the comma expression yields true.
        const bool shown = host ? host->run_frame(frame.dt) : (engine.run_frame(frame.dt), true);
        frame_ = nullptr;
        if (!shown) {
            engine::log::warning("The replay of " + path_ + " stopped at frame " + std::to_string(played) + " of " +
                                 std::to_string(record_.frames.size()) + ": the window was closed");
            // A run cut short has no recorded state to compare with, so the digest is only logged
            // and the result is 0.
            log_state_digest(engine);
            return 0;
        }
        ++played;
        recorded_time += frame.dt;
        // Waits for a point counted from the start, not for dt after each frame, so a slow frame
        // is caught up: three frames of 0.02 s end at about 0.06 s.
        if (paced) std::this_thread::sleep_until(started + std::chrono::duration<double>(recorded_time));
    }
    // These came after the last frame but before the recorded digest, so they must run before the
    // digest is taken here.
    run_requests(record_.last_requests);
    if (engine::Input* input = engine.module<engine::Input>()) input->set_frame_gate(nullptr);
    const std::string digest = log_state_digest(engine);
    if (digest != record_.digest) {
        engine::log::error("The replay of " + path_ + " ended in another state than its record (digest " + digest +
                           ", the record's " + record_.digest + ")");
        return kReplayDiverged;
    }
    engine::log::info("The replay of " + path_ + " ended in its record's state");
    return 0;
}

}  // namespace app::record
