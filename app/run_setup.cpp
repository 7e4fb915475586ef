/*
 * Turns a run's options into its log, settings, store and random seed, in that order. The log
 * comes first so that later steps can write to it, and a settings failure comes back as text,
 * which refuse_start can log and turn into an exit code.
 */
#include "app/run_setup.h"

#include <filesystem>
#include <system_error>

#include "app/asset_folder.h"
#include "app/exit_codes.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"

namespace app {

std::string log_path_for(const HeadlessOptions& opt) {
    if (!opt.log_path.empty()) return opt.log_path;
    // A store at run/a.db logs to run/a.db.log.
    if (!opt.prefs_path.empty()) return opt.prefs_path + ".log";
    return engine::paths::state_dir() + "/sirenhound.log";
}

std::string store_path_for(const HeadlessOptions& opt) {
    // The in-memory flag wins over a named path, though log_path_for still puts the log beside
    // that path.
    if (opt.prefs_in_memory) return "in memory";
    return opt.prefs_path.empty() ? engine::prefs::default_path() : opt.prefs_path;
}

std::string prepare_platform(const HeadlessOptions& opt, const std::string& assets_dir, const RunFacts* header_later) {
    std::error_code ec;
    std::filesystem::create_directories(engine::paths::data_dir(), ec);
    RunFacts facts = header_later ? *header_later : RunFacts{};
    // Filled in here for both kinds of run, replacing any store text the caller's header carried.
    facts.store = store_path_for(opt);
    // Makes the file's folder when it is missing.
    if (engine::log::set_file(log_path_for(opt), header_line(facts))) {
        if (!header_later) engine::log::write_header(header_line(facts));
        engine::log::info("Log file: " + engine::log::file_path());
    }
    engine::system::set_page_folders(own_page_folders(assets_dir));
    const std::string settings = assets_dir + "/settings.json";
    // The ad identifiers and addresses live only there: a run without them is refused.
    if (!engine::settings::load(settings, engine::settings::default_user_path()))
        return "the settings file " + settings + " is missing or not a JSON object";
    // Reached only once the settings have loaded, so a refused run neither opens the player's
    // store nor seeds the generator.
    if (!opt.prefs_in_memory) engine::prefs::open(opt.prefs_path.empty() ? engine::prefs::default_path() : opt.prefs_path);
    if (opt.seed) engine::random::seed(*opt.seed);
    return {};
}

int refuse_start(const std::string& why) {
    engine::log::error("The game cannot start: " + why);
    return kExitRefused;
}

}  // namespace app
