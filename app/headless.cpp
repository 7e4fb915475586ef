#include "app/headless.h"

#include <cmath>
#include <filesystem>

#include "app/record/run_tape.h"
#include "engine/core/engine.h"
#include "engine/platform/run_state.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"

namespace app {

namespace {
int frames_to_run(const HeadlessOptions& opt) {
    if (opt.frames >= 0) return opt.frames;
    if (opt.seconds >= 0) return static_cast<int>(std::ceil(opt.seconds / opt.fixed_dt - 1e-9));
    return kDefaultFrames;
}
}  // namespace

std::string log_path_for(const HeadlessOptions& opt) {
    if (!opt.log_path.empty()) return opt.log_path;
    if (!opt.prefs_path.empty()) return opt.prefs_path + ".log";
    return engine::paths::data_dir() + "/sirenhound.log";
}

std::string prepare_platform(const HeadlessOptions& opt, const std::string& assets_dir) {
    std::error_code ec;
    std::filesystem::create_directories(engine::paths::data_dir(), ec);
    engine::log::set_file(log_path_for(opt));  // makes the file's folder when it is missing
    const std::string settings = assets_dir + "/settings.json";
    // The ad identifiers and addresses live only there: a run without them is refused.
    if (!engine::settings::load(settings, engine::settings::default_user_path()))
        return "the settings file " + settings + " is missing or not a JSON object";
    if (!opt.prefs_in_memory) engine::prefs::open(opt.prefs_path.empty() ? engine::prefs::default_path() : opt.prefs_path);
    if (opt.seed) engine::random::seed(*opt.seed);
    return {};
}

int run_headless(const HeadlessOptions& options, const automation::StartOptions& start_options) {
    engine::RunState run;  // its end saves the store and closes the log
    HeadlessOptions opt = options;
    automation::StartOptions start = start_options;
    record::RunTape tape(start.record_path, start.replay_path, "headless");
    if (auto refused = tape.prepare(opt, start)) return *refused;
    std::string err = prepare_platform(opt, start.assets_dir);
    if (auto refused = err.empty() ? tape.check(start) : std::nullopt) return *refused;
    // No browser without a window: the address goes to the log.
    engine::system::set_url_sink([](const std::string& url) { engine::log::debug("Open address " + url); });
    int code = 0;
    {
        engine::Engine engine;
        if (err.empty()) err = tape.begin(engine, opt, start);
        if (err.empty()) err = automation::start_game(engine, start);
        if (!err.empty()) {
            engine::log::error("The game cannot start: " + err);
            code = 2;
        } else if (tape.replaying()) {
            code = tape.play(engine, nullptr, false);
        } else {
            const int frames = frames_to_run(opt);
            const auto dt = static_cast<float>(opt.fixed_dt);
            for (int i = 0; i < frames && !engine.quit_requested(); ++i) engine.run_frame(dt);
            tape.end(engine);
        }
    }
    return code;
}

}  // namespace app
