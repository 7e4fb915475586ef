#include "app/record/recorder.h"

#include <array>
#include <filesystem>

#include "app/record/run_identity.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/system.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"

namespace app::record {

namespace {
// Requests left out of a record: reads, the frames themselves (written as frames), the end of
// the run, and touch, key, pad and window, whose events are taken with the frame's input.
constexpr std::array<std::string_view, 13> kNotRecorded{"step", "quit", "screenshot", "find", "get", "focus",
                                                       "analytics", "log", "digest", "touch", "key", "pad", "window"};
}  // namespace

std::string Recorder::begin(engine::Engine& engine, const std::string& path, const HeadlessOptions& opt,
                            const StartOptions& start, std::string kind) {
    Header h;
    h.build = build_identity();
    h.kind = std::move(kind);
    h.settings = settings_digest();
    h.scenes = scenes_digest(start.assets_dir);
    h.scene = start.scene;
    h.level = start.level;
    // Absolute, so the record replays from any folder.
    std::error_code ec;
    h.assets_dir = std::filesystem::absolute(start.assets_dir, ec).lexically_normal().string();
    if (ec) h.assets_dir = start.assets_dir;
    h.fixed_dt = opt.fixed_dt;
    h.seed = opt.seed.value_or(engine::random::kDefaultSeed);
    engine::random::seed(h.seed);
    // The network is looked at once: a replay cannot ask the machine of the recording.
    h.internet_reachable = engine::system::internet_reachable();
    engine::system::set_reachability_override(h.internet_reachable);
    const engine::ScreenSize& size = engine.part<engine::ScreenSize>();
    h.screen_width = size.width;
    h.screen_height = size.height;
    screen_ = {h.screen_width, h.screen_height};
    h.prefs = engine::prefs::entries();
    if (std::string err = writer_.open(path, h); !err.empty()) return err;

    // Input first, as start_game would add it: the UI and the ad networks read it.
    engine::Input* input = engine.module<engine::Input>();
    if (!input) input = &engine.add_module<engine::Input>();
    input->set_frame_gate([this, &engine](std::vector<engine::Input::Event>& arrived) { take_frame(engine, arrived); });
    engine::log::info("Recording the run to " + path);
    return {};
}

void Recorder::request(std::string_view command, std::string_view line) {
    if (!recording()) return;
    for (std::string_view skipped : kNotRecorded)
        if (command == skipped) return;
    requests_.emplace_back(line);
}

void Recorder::take_frame(const engine::Engine& engine, std::vector<engine::Input::Event>& arrived) {
    Frame frame;
    frame.requests = std::exchange(requests_, {});
    frame.dt = engine.clock().unscaled_delta;
    const engine::ScreenSize& size = engine.part<engine::ScreenSize>();
    const std::pair<int, int> screen{size.width, size.height};
    if (screen != screen_) frame.screen = screen_ = screen;
    frame.input = arrived;
    writer_.write(frame);
}

void Recorder::end(engine::Engine& engine, const std::function<std::string(engine::Engine&)>& log_state_digest) {
    if (!recording()) return;
    if (engine::Input* input = engine.module<engine::Input>()) input->set_frame_gate(nullptr);
    writer_.finish(std::exchange(requests_, {}), log_state_digest(engine));
}

}  // namespace app::record
