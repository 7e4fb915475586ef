// The game in a web page. The page gives the command line (its address's "arg" parameters) and
// mounts the browser's storage before main runs (app/web/site/page.js); the frames then come from
// the browser's animation frames, or from the page's console function.
#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

#include "app/automation/console.h"
#include "app/cli.h"
#include "app/window/window_loop.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/platform/store_writes.h"

// The page's side (app/web/page_library.js).
extern "C" {
void sirenhound_page_started();
void sirenhound_page_first_frame();
void sirenhound_page_ended(int code);
void sirenhound_open_tab(const char* url);
}

namespace {

std::unique_ptr<app::WindowLoop> loop;
double last_work_ms = 0;  // the last frame step's own time, not the time between animation frames
int exit_code = -1;       // -1 while the game runs

void end_run() {
    if (!loop || exit_code >= 0) return;
    emscripten_cancel_main_loop();
    try {
        exit_code = loop->finish();
    } catch (const std::exception& e) {
        engine::log::error(std::string("The run stopped: ") + e.what());
        exit_code = 1;
    }
    sirenhound_page_ended(exit_code);
}

void animation_frame() {
    const double started = emscripten_get_now();
    bool going = false;
    try {
        going = loop->step();
    } catch (const std::exception& e) {
        engine::log::error(std::string("The run stopped: ") + e.what());
    }
    last_work_ms = emscripten_get_now() - started;
    if (static bool shown = false; !shown) {
        shown = true;
        sirenhound_page_first_frame();
    }
    if (!going) end_run();
}

}  // namespace

extern "C" {

// One console request in, its answer out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* sirenhound_console(const char* request) {
    static std::string answer;
    if (!loop || exit_code >= 0) answer = R"({"ok":false,"error":"the game is not running"})";
    else answer = loop->console().handle(request);
    return answer.c_str();
}

// Ends the run as a closed window would: a recording gets its end and state digest.
EMSCRIPTEN_KEEPALIVE int sirenhound_finish() {
    end_run();
    return exit_code;
}

// The device's gravity in its own axes (m/s^2), from the page's motion sensor: tilt steering.
EMSCRIPTEN_KEEPALIVE void sirenhound_tilt(double x, double y, double z) {
    if (loop && exit_code < 0)
        if (auto* input = loop->engine().module<engine::Input>())
            input->inject_tilt(engine::Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

EMSCRIPTEN_KEEPALIVE double sirenhound_store_writes() { return static_cast<double>(engine::platform::store_writes()); }
EMSCRIPTEN_KEEPALIVE double sirenhound_frame_work_ms() { return last_work_ms; }

}  // extern "C"

int main(int argc, char** argv) {
    app::CliRun run;
    if (auto code = app::parse_cli(argc, argv, run)) return *code;
    loop = std::make_unique<app::WindowLoop>(run.options, run.start, run.window);
    if (auto refused = loop->start()) {
        exit_code = *refused;
        sirenhound_page_ended(exit_code);
        return exit_code;
    }
    // An outside link opens in a new tab of the browser (after start(): a new run clears it).
    engine::system::set_url_sink([](const std::string& url) { sirenhound_open_tab(url.c_str()); });
    sirenhound_page_started();
    if (!run.start.replay_path.empty()) {
        // No waiting in a page: a replay runs its frames at once, then ends.
        loop->replay(false);
        end_run();
    } else if (!loop->driven()) {
        emscripten_set_main_loop(animation_frame, 0, false);
    }
    return 0;
}
