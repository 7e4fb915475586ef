#include "app/window/window_loop.h"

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
#include <memory>
#include <optional>

#include "app/automation/console.h"
#include "app/automation/start_options.h"
#include "app/exit_codes.h"
#include "app/record/run_tape.h"
#include "app/run_header.h"
#include "app/run_setup.h"
#include "app/version.h"
#include "app/window/ad_overlays.h"
#include "app/window/display_mode.h"
#include "app/window/window_place.h"
#include "app/window/focus_ring.h"
#include "app/window/font_bakes.h"
#include "app/window/frame_stats.h"
#include "app/window/gl_context.h"
#include "app/window/gpu_cache.h"
#include "app/window/program_cache.h"
#include "app/window/scaled_view.h"
#include "app/window/scene_renderer.h"
#include "app/window/screenshot.h"
#include "app/window/sdl_input.h"
#include "app/window/ui_frame.h"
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
#include "engine/platform/target.h"
#include "engine/render/display_choice.h"
#include "engine/render/quality_choice.h"
#include "engine/render/screen_settings.h"
#include "engine/run/run_context.h"
#include "services/ads/ad_simulation.h"
#include "services/ads/networks.h"

namespace app {

namespace {
constexpr float kMaxFrameTime = 0.1f;  // a stall never becomes a leap through the level

// The player's fixed scale, or none for the automatic one.
std::optional<float> fixed_render_scale() {
    const float chosen = engine::display::chosen_render_scale();
    return chosen > engine::display::kAutoScale ? std::optional(chosen) : std::nullopt;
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
    WindowSteps(engine::Engine& engine, SdlInput& input, GlWindow& window, DisplayMode& display, Draw draw)
        : engine_(engine), input_(input), window_(window), display_(display), draw_(std::move(draw)) {}

    bool run_frame(float dt) override {
        if (!input_.pump()) return false;
        if constexpr (!engine::platform::kBrowser) display_.follow(window_);
        engine_.part<engine::ScreenSize>().set(window_.width(), window_.height());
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
    DisplayMode& display_;
    Draw draw_;
};
}  // namespace

// What a started run holds, in the order it is made; it goes in the reverse order.
struct WindowLoop::Parts {
    HeadlessOptions opt;
    StartOptions start;
    WindowOptions wopt;
    engine::RunState run;  // its end saves the store and closes the log
    engine::RunContext& context = run.owned<engine::RunContext>();
    record::RunTape tape;
    GlWindow window;
    std::string place_file;  // where the window's last place is kept, or ""
    DisplayMode display;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<SceneRenderer> scene_renderer;
    std::unique_ptr<UiRenderer> ui_renderer;
    std::unique_ptr<ScaledView> view;
    engine::ResolutionScale resolution;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<WindowSteps> steps;
    std::unique_ptr<automation::Console> console;
    FrameStats stats;
    std::vector<ScriptedClick> clicks;
    std::chrono::steady_clock::time_point started, last;
    int frame = 0;
    int meshes_drawn = 0;  // by the last frame's 3D view
    unsigned long scene_loads = 0;  // the engine's count the resolution scale last heard of
    int code = 0;
    bool header_written = false;
    bool software_renderer = false;  // the costly effects start off there (engine/render/quality_choice.h)
    std::optional<bool> told_multisampled;  // what the log last said of it

    Parts(const HeadlessOptions& o, const StartOptions& s, const WindowOptions& w)
        : opt(o),
          start(s),
          wopt(w),
          tape(s.record_path, s.replay_path, s.automation ? "window console" : "window", automation::console_parts()),
          display(w, fixed_frames()) {}

    void draw() {
        const int w = window.width(), h = window.height();
        resolution.set_fixed(fixed_render_scale());  // the settings panel's, at once
        const UiFrame ui = ui_frame(engine->scenes(), w, h);
        meshes_drawn = 0;
        if (!ui.hides_view()) {
            const engine::quality::Choice quality = engine::quality::chosen();
            view->begin(w, h, resolution.scale(w, h), engine::quality::on(quality.multisampling, software_renderer));
            engine::quality::report_multisampled(view->multisampled());
            if (told_multisampled != view->multisampled()) {
                told_multisampled = view->multisampled();
                engine::log::info(*told_multisampled ? "Window: 3D view multisampled, 4 samples a pixel"
                                                     : "Window: 3D view drawn with one sample a pixel");
            }
            scene_renderer->set_ground_detail(engine::quality::on(quality.ground_detail, software_renderer));
            scene_renderer->draw(engine->scenes(), view->size().width, view->size().height);
            view->end();
            meshes_drawn = scene_renderer->draws();
        }
        ui_renderer->draw(ui, w, h);
        std::vector<OverlayRect> overlays;
        add_focus_ring(*engine, overlays);
        for (OverlayRect& r : ad_overlays(w, h)) overlays.push_back(std::move(r));
        ui_renderer->draw_overlays(overlays, w, h);
        cache->end_frame();
    }

    bool fixed_frames() const { return !wopt.screenshot.empty() || wopt.frames >= 0; }

    WindowSteps& window_steps() {
        if (!steps) steps = std::make_unique<WindowSteps>(*engine, *input, window, display, [this] { draw(); });
        return *steps;
    }
};

WindowLoop::WindowLoop(const HeadlessOptions& options, const StartOptions& start, const WindowOptions& window)
    : p_(std::make_unique<Parts>(options, start, window)) {}

WindowLoop::~WindowLoop() {
    if (!p_) return;
    p_->console.reset();
    p_->steps.reset();
    p_->input.reset();
    p_->view.reset();
    p_->ui_renderer.reset();
    p_->scene_renderer.reset();
    p_->cache.reset();
    p_->engine.reset();
    p_->window.close();
}

std::optional<int> WindowLoop::start() {
    Parts& p = *p_;
    if (auto refused = p.tape.prepare(p.opt, p.start)) return *refused;
    RunFacts not_started;
    not_started.renderer = "none (the window did not open)";
    if (std::string err = prepare_platform(p.opt, p.start.assets_dir, &not_started); !err.empty()) return refuse_start(err);
    if (auto refused = p.tape.check(p.start)) return *refused;
    std::string error;
    // A browser's canvas has no place of its own to keep.
    if constexpr (!engine::platform::kBrowser) p.place_file = window_place_path(p.opt);
    const std::optional<WindowPlace> last = load_window_place(p.place_file);
    const int width = last ? last->width : engine::settings::window_width();
    const int height = last ? last->height : engine::settings::window_height();
    if (!p.window.open("Sirenhound " + std::string(version()), width, height, error,
                       last ? std::optional(std::pair(last->x, last->y)) : std::nullopt)) {
        explain_no_window(error);
        return kExitNoWindow;
    }
    // A screenshot is of a known frame: fixed frame time, so it repeats exactly. A page's frames
    // come from the browser's animation frames, already at the display's rate, and its
    // fullscreen from the page's first tap: the browser's window has no display mode to set.
    if constexpr (!engine::platform::kBrowser) p.display.start(p.window);
    // Linked programs and font bakes are kept beside the preference store, so a run with a store
    // of its own (a test) keeps its own.
    if (!p.opt.prefs_in_memory) {
        const std::filesystem::path kept = p.opt.prefs_path.empty() ? std::filesystem::path(engine::paths::cache_dir())
                                                                    : std::filesystem::path(p.opt.prefs_path).parent_path();
        gl::keep_programs_in(kept / "shader-cache");
        FontBakes::keep_bakes_in(kept / "font-cache");
    }
    p.engine = std::make_unique<engine::Engine>(p.context.parts());
    // A screenshot run stays silent; otherwise the speakers, falling back to none. The clips
    // render on a worker thread and the card opens once the first frame is on screen, so that
    // frame waits for neither.
    auto& mixer = p.engine->add_module<engine::Mixer>();
    if (p.wopt.screenshot.empty()) {
        mixer.open_device_later([] { return engine::open_sdl_audio_device(); });
        engine::ensure_builtin_clips(engine::Assets::shared());
        for (const std::string& name : engine::synth::clip_names())
            mixer.prepare(engine::Assets::shared().find<engine::AudioClip>(name));
    }
    std::string start_error = p.tape.begin(*p.engine, p.opt, p.start);
    if (start_error.empty()) start_error = automation::start_game(*p.engine, p.start);
    if (!start_error.empty()) return refuse_start(start_error);
    p.cache = std::make_unique<GpuCache>();
    p.scene_renderer = std::make_unique<SceneRenderer>(*p.cache);
    p.ui_renderer = std::make_unique<UiRenderer>(*p.cache);
    if (!p.ui_renderer->init(error)) {
        engine::log::error("The renderer cannot start: " + error);
        return kExitNoWindow;
    }
    p.view = std::make_unique<ScaledView>();
    p.software_renderer = is_software_renderer(p.window.renderer());
    if (SDL_GL_GetSwapInterval() != 0)
        p.resolution.set_budget(engine::ResolutionScale::kBudget * engine::ResolutionScale::kRefreshAllowance);
    p.input = std::make_unique<SdlInput>(*p.engine->module<engine::Input>(), p.window);
    p.clicks = parse_clicks(p.wopt.clicks);
    p.header_written = driven() || !p.wopt.screenshot.empty();
    if (p.header_written) {
        mixer.settle_device();
        write_header(p.opt, p.window, mixer);
    }
    p.started = p.last = std::chrono::steady_clock::now();
    return std::nullopt;
}

engine::Engine& WindowLoop::engine() { return *p_->engine; }

bool WindowLoop::driven() const { return p_->start.automation || p_->tape.replaying(); }

automation::Console& WindowLoop::console() {
    Parts& p = *p_;
    if (!p.console) {
        p.console = std::make_unique<automation::Console>(*p.engine, static_cast<float>(p.opt.fixed_dt), &p.window_steps());
        p.console->set_request_tap(p.tape.request_tap());
    }
    return *p.console;
}

int WindowLoop::replay(bool paced) {
    p_->code = p_->tape.play(*p_->engine, &p_->window_steps(), paced);
    return p_->code;
}

bool WindowLoop::step() {
    Parts& p = *p_;
    if (p.engine->quit_requested()) return false;
    const int frame = ++p.frame;
    for (const ScriptedClick& c : p.clicks) push_click(c, frame);
    if (!p.input->pump()) return false;
    if constexpr (!engine::platform::kBrowser) p.display.follow(p.window);
    const int w = p.window.width(), h = p.window.height();
    p.context.screen.set(w, h);
    const auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - p.last).count();
    p.last = now;
    p.stats.frame(dt);
    const auto frame_start = now;
    if (p.fixed_frames()) dt = static_cast<float>(p.opt.fixed_dt);
    p.engine->run_frame(std::min(dt, kMaxFrameTime));
    if (const unsigned long loads = p.engine->scenes().loads(); loads != p.scene_loads) {
        p.scene_loads = loads;
        p.resolution.scene_loaded();
    }

    p.draw();
    p.stats.drew(p.meshes_drawn, p.view->size());
    if (!p.wopt.screenshot.empty() && frame >= std::max(p.wopt.frames, 1)) {
        glFinish();
        if (!write_screenshot(p.wopt.screenshot, w, h)) {
            engine::log::error("The screenshot " + p.wopt.screenshot + " cannot be written");
            p.code = kExitNoWindow;
        }
        return false;
    }
    // What the frame took to make and show, without the pacer's wait: what the scale follows.
    const auto drawn = std::chrono::steady_clock::now();
    p.display.wait();
    const auto shown_from = std::chrono::steady_clock::now();
    p.window.swap();
    const auto made = (drawn - frame_start) + (std::chrono::steady_clock::now() - shown_from);
    p.resolution.frame(std::chrono::duration<float>(made).count(), w, h);
    if (frame == 1) engine::log::info("Window: first frame on screen");
    // A page shows its frame only once the animation-frame callback returns: there the card opens
    // (a browser's audio context takes a while to make) in the next one.
    if (!p.header_written && (!engine::platform::kBrowser || frame > 1)) {
        p.header_written = true;
        auto& mixer = *p.engine->module<engine::Mixer>();
        mixer.settle_device();
        write_header(p.opt, p.window, mixer);
    }
    if (p.wopt.screenshot.empty() && p.wopt.frames >= 0 && frame >= p.wopt.frames) return false;
    if (p.wopt.seconds >= 0 && now - p.started >= std::chrono::duration<double>(p.wopt.seconds)) return false;
    return !p.engine->quit_requested();
}

int WindowLoop::finish() {
    Parts& p = *p_;
    engine::log::info("Window: last frame drawn");
    p.tape.end(*p.engine);
    // A fullscreen window keeps the place it had in a window.
    if (!p.place_file.empty() && !p.window.fullscreen()) {
        WindowPlace place;
        p.window.place(place.width, place.height, place.x, place.y);
        save_window_place(p.place_file, place);
    }
    if (std::string line = p.stats.summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - p.started).count());
        !line.empty())
        engine::log::info(line);
    log_peak_memory();
    return p.code;
}

}  // namespace app
