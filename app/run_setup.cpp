#include "app/run_setup.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"

namespace app {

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

}  // namespace app
