/*
 * Declares the options of where a run starts and carries them out on an engine. start_game adds
 * the missing modules, installs the build list, resolves the scene name to an index, sets the
 * level, marks the analytics baseline and loads the scene. The order matters: names resolve only
 * against an installed list, and the baseline must be taken before the scene runs.
 */
#include "app/automation/start_options.h"

#include <CLI/CLI.hpp>

#include "app/automation/state_digest.h"
#include "app/number_check.h"
#include "engine/audio/mixer.h"
#include "engine/audio/output_volumes.h"
#include "engine/content/build_list.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/display_keys.h"
#include "engine/ui/notice_strip.h"
#include "engine/ui/ui_module.h"
#include "game/state/shared_state.h"
#include "services/ads/networks.h"

namespace app::automation {

// Upper bound of --level, inclusive: 1 and 10 pass, 0 and 11 are refused while parsing.
inline constexpr int kLevels = 10;

void add_start_options(CLI::App& cli, StartOptions& opt) {
    cli.add_option("--scene", opt.scene, "Scene of the build list to start at (default: index 0)");
    cli.add_option("--level", opt.level, "Level to play in the gameplay scene")
        ->check(number<int>())
        ->check(CLI::Range(1, kLevels));
    cli.add_flag("--automation", opt.automation, "JSON commands on stdin, answers on stdout; frames run only under step (window or --headless)");
    // The callback runs only when the option is on the command line, which tells a folder the user
    // named from the default one.
    cli.add_option("--assets", opt.assets_dir, "Assets folder")->check(CLI::ExistingDirectory)->each([&opt](const std::string&) {
        opt.assets_given = true;
    });
    cli.add_option("--record", opt.record_path, "Write the run's start and every frame's input to FILE (docs/record-format.md)");
    // The record holds where the run starts and how it goes on.
    cli.add_option("--replay", opt.replay_path, "Play the record FILE again (headless or in the window) and check its end state")
        ->excludes("--record")
        ->excludes("--automation")
        ->excludes("--scene")
        ->excludes("--level");
}

// Each module is added only when absent, so a caller may have put its own in place beforehand.
std::string start_game(engine::Engine& engine, const StartOptions& opt) {
    // Input first: the UI and the ad networks read it in the same frame.
    if (!engine.module<engine::Input>()) engine.add_module<engine::Input>();
    if (!engine.module<engine::display::DisplayKeys>()) engine.add_module<engine::display::DisplayKeys>();
    if (!engine.module<engine::UiModule>()) engine.add_module<engine::UiModule>();
    if (!engine.module<engine::Mixer>()) engine.add_module<engine::Mixer>();
    // Dereferences the mixer, so it must stay below the line that ensures there is one.
    engine::output_volumes::apply(*engine.module<engine::Mixer>());
    services::ads::install(engine);
    engine::NoticeStrip::install(engine.scenes());

    auto& scenes = engine.scenes();
    if (auto err = engine::content::install_build_list(scenes, opt.assets_dir)) return err->message();
    // Without --scene the run starts at the first entry of the build list.
    int index = 0;
    if (!opt.scene.empty()) {
        index = scenes.index_of(opt.scene);
        if (index < 0) {
            std::string names;
            // Gathers the valid names for the message, separated by commas, with none before the
            // first.
            for (auto& e : scenes.build_list()) names += (names.empty() ? "" : ", ") + e.name;
            return "no scene '" + opt.scene + "' in the build list (" + names + ")";
        }
    }
    // Set before the load, so the scene finds its level already chosen as it starts.
    if (opt.level) game::start_level(*opt.level);
    // Analytics rows added while the scene loads come after this mark and so count towards the
    // digest.
    mark_run_start();
    // A start scene that cannot be loaded stops the run, as a bad settings file does.
    return scenes.load_now(index);
}

}  // namespace app::automation
