#include "app/automation/start_options.h"

#include <CLI/CLI.hpp>

#include "engine/audio/mixer.h"
#include "engine/content/build_list.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_module.h"
#include "game/frontend/menucontroller.h"
#include "services/ads/networks.h"

namespace app::automation {

inline constexpr int kLevels = 10;

void add_start_options(CLI::App& cli, StartOptions& opt) {
    cli.add_option("--scene", opt.scene, "Scene of the build list to start at (default: index 0)");
    cli.add_option("--level", opt.level, "Level to play in the gameplay scene")->check(CLI::Range(1, kLevels));
    cli.add_flag("--automation", opt.automation, "JSON commands on stdin, answers on stdout; frames run only under step (window or --headless)");
    cli.add_option("--assets", opt.assets_dir, "Assets folder")->check(CLI::ExistingDirectory);
}

std::string start_game(engine::Engine& engine, const StartOptions& opt) {
    // Input first: the UI and the ad networks read it in the same frame.
    if (!engine.module<engine::Input>()) engine.add_module<engine::Input>();
    if (!engine.module<engine::UiModule>()) engine.add_module<engine::UiModule>();
    if (!engine.module<engine::Mixer>()) engine.add_module<engine::Mixer>();
    services::ads::install(engine);

    auto& scenes = engine.scenes();
    if (auto err = engine::content::install_build_list(scenes, opt.assets_dir)) return err->message();
    int index = 0;
    if (!opt.scene.empty()) {
        index = scenes.index_of(opt.scene);
        if (index < 0) {
            std::string names;
            for (auto& e : scenes.build_list()) names += (names.empty() ? "" : ", ") + e.name;
            return "no scene '" + opt.scene + "' in the build list (" + names + ")";
        }
    }
    if (opt.level) game::Menucontroller::Current_level = *opt.level;
    scenes.load_now(index);
    return {};
}

}  // namespace app::automation
