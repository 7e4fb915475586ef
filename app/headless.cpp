/*
 * Runs the game for a set number of frames with no window, or plays a record back. The tape
 * prepares the options first, then the platform is set up, the engine built and the game started.
 * One error string is carried through these steps, and the first failure skips the rest and
 * becomes the exit code.
 */
#include "app/headless.h"

#include <cmath>

#include "app/automation/console.h"
#include "app/automation/start_options.h"
#include "app/record/run_tape.h"
#include "app/run_setup.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/run_state.h"
#include "engine/platform/system.h"
#include "engine/run/run_context.h"

namespace app {

namespace {
int frames_to_run(const HeadlessOptions& opt) {
    if (opt.frames >= 0) return opt.frames;
    // Part of a frame counts as a whole one: 50.5 gives 51. The small subtraction absorbs rounding
    // in the division, so 50.0000000000001 stays 50.
    if (opt.seconds >= 0) return static_cast<int>(std::ceil(opt.seconds / opt.fixed_dt - 1e-9));
    return kDefaultFrames;
}
}  // namespace

int run_headless(const HeadlessOptions& options, const StartOptions& start_options) {
    engine::RunState run;  // its end saves the store and closes the log
    engine::RunContext& context = run.owned<engine::RunContext>();
    // The tape works on copies, so the caller's options stay as they were.
    HeadlessOptions opt = options;
    StartOptions start = start_options;
    record::RunTape tape(start.record_path, start.replay_path, "headless", automation::console_parts());
    if (auto refused = tape.prepare(opt, start)) return *refused;
    std::string err = prepare_platform(opt, start.assets_dir);
    // A platform error is not returned here; it skips this check and is reported by refuse_start
    // below.
    if (auto refused = err.empty() ? tape.check(start) : std::nullopt) return *refused;
    // No browser without a window: the address goes to the log.
    engine::system::set_url_sink([](const std::string& url) { engine::log::info("Open address " + url); });
    int code = 0;
    {
        // The inner block destroys the engine while the tape and the RunState still exist.
        engine::Engine engine(context.parts());
        if (err.empty()) err = tape.begin(engine, opt, start);
        if (err.empty()) err = automation::start_game(engine, start);
        if (!err.empty()) {
            code = refuse_start(err);
        } else if (tape.replaying()) {
            code = tape.play(engine, nullptr, false);
        } else {
            const int frames = frames_to_run(opt);
            const auto dt = static_cast<float>(opt.fixed_dt);
            // A quit request ends the loop early, and the tape is still ended.
            for (int i = 0; i < frames && !engine.quit_requested(); ++i) engine.run_frame(dt);
            tape.end(engine);
        }
    }
    return code;
}

}  // namespace app
