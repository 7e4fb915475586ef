#include "app/window/window_app.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "app/automation/console.h"
#include "app/exit_codes.h"
#include "app/automation/start_options.h"
#include "app/record/run_tape.h"
#include "app/run_header.h"
#include "app/run_setup.h"
#include "app/window/focus_ring.h"
#include "app/version.h"
#include "app/window/display_mode.h"
#include "app/window/frame_stats.h"
#include "app/window/gl_context.h"
#include "app/window/gpu_cache.h"
#include "app/window/program_cache.h"
#include "app/window/scene_renderer.h"
#include "app/window/screenshot.h"
#include "app/window/sdl_input.h"
#include "app/window/ui_renderer.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synth/clips.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/run_state.h"
#include "engine/render/screen.h"
#include "engine/render/screen_settings.h"
#include "services/ads/ad_simulation.h"
#include "services/ads/networks.h"

namespace app {

namespace {
constexpr float kMaxFrameTime = 0.1f;  // a stall never becomes a leap through the level

bool display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

void explain_headless(const std::string& why) {
    std::cerr << "Sirenhound cannot open its window: " << why << "\n"
              << "Run it without a window instead, for example:\n"
              << "  sirenhound --headless --frames 600\n"
              << "  sirenhound --headless --automation   (JSON commands on standard input)\n";
}

engine::Color placeholder_colour(services::ads::PlaceholderKind kind) {
    using K = services::ads::PlaceholderKind;
    switch (kind) {
        case K::Banner: return {0.95f, 0.8f, 0.2f, 0.92f};
        case K::Rectangle: return {0.3f, 0.7f, 0.95f, 0.92f};
        default: return {0.08f, 0.08f, 0.12f, 0.96f};
    }
}

// The simulated ads, in the UI's screen pixels (origin bottom-left).
std::vector<OverlayRect> ad_overlays(int width, int height) {
    std::vector<OverlayRect> out;
    const services::ads::AdSimulation* sim = services::ads::simulation();
    if (!sim) return out;
    const float h = static_cast<float>(height);
    auto flip = [&](const services::ads::ScreenRect& r, engine::Color c, std::string label, float size) {
        out.push_back(OverlayRect{{r.x, h - r.y - r.h}, {r.x + r.w, h - r.y}, c, std::move(label), size});
    };
    for (const auto& p : sim->placeholders(static_cast<float>(width), h)) {
        const bool full = p.close_button.has_value();
        std::string label = p.label;
        if (full && p.seconds_left > 0) label += "  " + std::to_string(static_cast<int>(p.seconds_left + 0.99f)) + " s";
        flip(p.rect, placeholder_colour(p.kind), label, full ? 40.f : 18.f);
        if (p.close_button) flip(*p.close_button, {0.8f, 0.2f, 0.2f, 1}, "X", 28.f);
    }
    return out;
}
void log_peak_memory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[80];
    std::snprintf(line, sizeof line, "Window: peak memory %.1f MB", static_cast<double>(usage.ru_maxrss) / 1024);
    engine::log::info(line);
}

// The log's header, once the window shows what draws it and the sound card has answered.
void write_header(const HeadlessOptions& opt, const GlWindow& window, engine::Mixer& mixer) {
    RunFacts facts;
    facts.renderer = window.renderer();
    facts.audio = mixer.device().renders() ? std::string("SDL ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "audio")
                                           : std::string("no audio");
    facts.store = store_path_for(opt);
    engine::log::write_header(header_line(facts));
    if (is_software_renderer(facts.renderer))
        engine::log::warning("The renderer is " + facts.renderer + ", which draws on the processor: the game may run slowly");
}

struct ScriptedClick {
    int frame;
    int x, y;
    int release;  // the frame the button goes up: the same frame for a click, later for a hold
};

std::vector<ScriptedClick> parse_clicks(const std::vector<std::string>& descs) {
    std::vector<ScriptedClick> out;
    for (const std::string& desc : descs) {
        ScriptedClick c{};
        const int fields = std::sscanf(desc.c_str(), "%d:%d:%d:%d", &c.frame, &c.x, &c.y, &c.release);
        if (fields == 3) c.release = c.frame;
        if ((fields == 3 || fields == 4) && c.release >= c.frame) out.push_back(c);
        else engine::log::error("A scripted click must read FRAME:X:Y or FRAME:X:Y:RELEASE_FRAME, not '" + desc + "'");
    }
    return out;
}

// The button's events due at this frame, through SDL's queue as a real mouse's would come.
void push_click(const ScriptedClick& c, int frame) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        if (frame != (type == SDL_MOUSEBUTTONDOWN ? c.frame : c.release)) continue;
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = c.x;
        e.button.y = c.y;
        SDL_PushEvent(&e);
    }
}

// The console's steps in the window: each takes SDL's events, runs one fixed frame, draws it and
// shows it, so a console run in the window is the same run as headless.
class WindowSteps final : public FrameHost {
public:
    using Draw = std::function<void()>;
    WindowSteps(engine::Engine& engine, SdlInput& input, GlWindow& window, Draw draw)
        : engine_(engine), input_(input), window_(window), draw_(std::move(draw)) {}

    bool run_frame(float dt) override {
        if (!input_.pump()) return false;
        engine::Screen::set_size(window_.width(), window_.height());
        engine_.run_frame(dt);
        draw_();
        window_.swap();
        return true;
    }

    void pointer(int id, engine::Vec2 at, engine::PointerPhase phase) override { input_.post_pointer(id, at, phase); }
    void key(engine::Key key, bool down, engine::Keycode keycode) override { input_.post_key(key, down, keycode); }

    // The back buffer is undefined after a swap: the same frame is drawn again, not shown.
    std::string screenshot(const std::string& path) override {
        draw_();
        glFinish();
        if (!write_screenshot(path, window_.width(), window_.height())) return "the screenshot " + path + " cannot be written";
        return "";
    }

private:
    engine::Engine& engine_;
    SdlInput& input_;
    GlWindow& window_;
    Draw draw_;
};
}  // namespace

int run_window(const HeadlessOptions& options, const StartOptions& start_options, const WindowOptions& wopt) {
    if (!display_available()) {
        explain_headless("no display was found (DISPLAY is not set)");
        return kExitNoWindow;
    }
    engine::RunState run;  // its end saves the store and closes the log
    HeadlessOptions opt = options;
    StartOptions start = start_options;
    record::RunTape tape(start.record_path, start.replay_path, start.automation ? "window console" : "window",
                         automation::console_parts());
    if (auto refused = tape.prepare(opt, start)) return *refused;
    RunFacts not_started;
    not_started.renderer = "none (the window did not open)";
    if (std::string err = prepare_platform(opt, start.assets_dir, &not_started); !err.empty()) {
        return refuse_start(err);
    }
    if (auto refused = tape.check(start)) return *refused;
    GlWindow window;
    std::string error;
    if (!window.open("Sirenhound " + std::string(version()), engine::settings::window_width(), engine::settings::window_height(), error)) {
        explain_headless(error);
        return kExitNoWindow;
    }
    // A screenshot is of a known frame: fixed frame time, so it repeats exactly.
    const bool fixed = !wopt.screenshot.empty() || wopt.frames >= 0;
    FramePacer pacer = start_display(window, wopt, fixed);
    // Beside the preference store, so a run with a store of its own (a test) keeps its own.
    if (!opt.prefs_in_memory)
        gl::keep_programs_in(opt.prefs_path.empty() ? std::filesystem::path(engine::paths::cache_dir()) / "shader-cache"
                                                    : std::filesystem::path(opt.prefs_path).parent_path() / "shader-cache");
    int code = 0;
    {
        engine::Engine engine;
        // A screenshot run stays silent; otherwise the speakers, falling back to none. The card
        // opens and the clips render on worker threads, so the first frame waits for neither.
        auto& mixer = engine.add_module<engine::Mixer>();
        if (wopt.screenshot.empty()) {
            mixer.open_device_async([] {
                auto device = engine::open_sdl_audio_device();
                // SDL keeps storage for each thread that calls it (its error text among it) and
                // frees it by itself only for threads it made; this one ends here.
                SDL_TLSCleanup();
                return device;
            });
            engine::ensure_builtin_clips(engine::Assets::shared());
            for (const std::string& name : engine::synth::clip_names())
                mixer.prepare(engine::Assets::shared().find<engine::AudioClip>(name));
        }
        std::string start_error = tape.begin(engine, opt, start);
        if (start_error.empty()) start_error = automation::start_game(engine, start);
        if (const std::string& err = start_error; !err.empty()) {
            return refuse_start(err);
        }
        GpuCache cache;
        SceneRenderer scene_renderer(cache);
        UiRenderer ui_renderer(cache);
        if (!ui_renderer.init(error)) {
            engine::log::error("The renderer cannot start: " + error);
            return kExitNoWindow;
        }
        SdlInput input(*engine.module<engine::Input>(), window);
        auto draw = [&] {
            const int w = window.width(), h = window.height();
            scene_renderer.draw(engine.scenes(), w, h);
            ui_renderer.draw(engine.scenes(), w, h);
            std::vector<OverlayRect> overlays;
            add_focus_ring(engine, overlays);
            for (OverlayRect& r : ad_overlays(w, h)) overlays.push_back(std::move(r));
            ui_renderer.draw_overlays(overlays, w, h);
            cache.end_frame();
        };
        bool header_written = start.automation || tape.replaying() || !wopt.screenshot.empty();
        if (header_written) {
            mixer.settle_device();
            write_header(opt, window, mixer);
        }
        if (start.automation) {
            WindowSteps steps(engine, input, window, draw);
            automation::Console console(engine, static_cast<float>(opt.fixed_dt), &steps);
            console.set_request_tap(tape.request_tap());
            console.run(std::cin, std::cout);
        } else if (tape.replaying()) {
            WindowSteps steps(engine, input, window, draw);
            code = tape.play(engine, &steps, true);
        }
        auto last = std::chrono::steady_clock::now();
        const auto started = last;
        FrameStats stats;
        const std::vector<ScriptedClick> clicks = parse_clicks(wopt.clicks);
        for (int frame = 1; !start.automation && !tape.replaying() && !engine.quit_requested(); ++frame) {
            for (const ScriptedClick& c : clicks) push_click(c, frame);
            if (!input.pump()) break;
            const int w = window.width(), h = window.height();
            engine::Screen::set_size(w, h);
            const auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            stats.frame(dt);
            if (fixed) dt = static_cast<float>(opt.fixed_dt);
            engine.run_frame(std::min(dt, kMaxFrameTime));

            draw();
            stats.drew(scene_renderer.draws());
            if (!wopt.screenshot.empty() && frame >= std::max(wopt.frames, 1)) {
                glFinish();
                if (!write_screenshot(wopt.screenshot, w, h)) {
                    engine::log::error("The screenshot " + wopt.screenshot + " cannot be written");
                    code = kExitNoWindow;
                }
                break;
            }
            pacer.wait();
            window.swap();
            if (frame == 1) engine::log::info("Window: first frame on screen");
            if (!header_written && mixer.device_settled()) {
                header_written = true;
                write_header(opt, window, mixer);
            }
            if (wopt.screenshot.empty() && wopt.frames >= 0 && frame >= wopt.frames) break;
            if (wopt.seconds >= 0 && std::chrono::steady_clock::now() - started >= std::chrono::duration<double>(wopt.seconds))
                break;
        }
        tape.end(engine);
        if (std::string line = stats.summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            !line.empty())
            engine::log::info(line);
        log_peak_memory();
    }
    window.close();
    return code;
}

}  // namespace app
