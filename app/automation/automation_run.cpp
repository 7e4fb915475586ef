#include "app/automation/automation_run.h"

#include <iostream>

#include "app/automation/console.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"

namespace app::automation {

int run_automation(const HeadlessOptions& opt, const StartOptions& start, std::istream& in, std::ostream& out) {
    std::string err = prepare_platform(opt, start.assets_dir);
    engine::system::set_url_sink([](const std::string& url) { engine::log::debug("Open address " + url); });
    int code = 0;
    {
        engine::Engine engine;
        if (err.empty()) err = start_game(engine, start);
        if (!err.empty()) {
            engine::log::error("The game cannot start: " + err);
            code = 2;
        } else {
            Console(engine, static_cast<float>(opt.fixed_dt)).run(in, out);
        }
    }
    engine::prefs::close();
    engine::log::set_file("");
    return code;
}

}  // namespace app::automation
