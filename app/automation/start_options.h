// The command-line options of a run that concern where it starts and the console:
//   --scene NAME   start at this scene of the build list instead of index 0
//   --level N      the level the gameplay scene sets itself up for (Menucontroller::Current_level)
//   --automation   with --headless: the automation console on standard input and output
//   --assets DIR   the assets folder (scenes, templates, settings)
//   --record FILE  write the run down (app/record/recorder.h)
//   --replay FILE  play a record again (app/record/replayer.h)
#pragma once
#include <optional>
#include <string>

namespace CLI {
class App;
}
namespace engine {
class Engine;
}

namespace app::automation {

struct StartOptions {
    std::string scene;
    std::optional<int> level;
    bool automation = false;
    std::string assets_dir = SIRENHOUND_ASSETS_DIR;
    bool assets_given = false;  // --assets was on the command line
    std::string record_path;
    std::string replay_path;
};

void add_start_options(CLI::App& cli, StartOptions& options);

// Gives the engine its modules (input, UI, audio, ads) and its build list from the assets
// folder, sets the level and loads the first scene. Returns an error text, "" on success.
std::string start_game(engine::Engine& engine, const StartOptions& options);

}  // namespace app::automation
