/*
 * Runs the game headless with console requests from a stream as its only driver. Setup goes
 * through platform, record and game start, each step skipped once an earlier one has left an error
 * text. The record then taps the requests while the console runs and is closed with the engine
 * still alive.
 */
#include "app/automation/automation_run.h"

#include <iostream>

#include "app/automation/console.h"
#include "app/record/run_tape.h"
#include "app/run_setup.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/run_state.h"
#include "engine/platform/system.h"

namespace app::automation {

int run_automation(const HeadlessOptions& opt, const StartOptions& start, std::istream& in, std::ostream& out) {
    // Declared first so that it is destroyed last, after the block below has torn down the tape
    // and the engine.
    engine::RunState run;  // its end saves the store and closes the log
    std::string err = prepare_platform(opt, start.assets_dir);
    engine::system::set_url_sink([](const std::string& url) { engine::log::info("Open address " + url); });
    int code = 0;
    {
        engine::Engine engine;
        record::RunTape tape(start.record_path, {}, "console", console_parts());
        if (err.empty()) err = tape.begin(engine, opt, start);
        if (err.empty()) err = start_game(engine, start);
        if (!err.empty()) {
            code = refuse_start(err);
        } else {
            Console console(engine, static_cast<float>(opt.fixed_dt));
            console.set_request_tap(tape.request_tap());
            console.run(in, out);
            tape.end(engine);
        }
    }
    return code;
}

}  // namespace app::automation
