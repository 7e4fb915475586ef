#pragma once
// The command-line options of where a run starts (app/run_host.h), and the start itself.
#include <string>

#include "app/run_host.h"

namespace CLI {
class App;
}
namespace engine {
class Engine;
}

namespace app::automation {

void add_start_options(CLI::App& cli, StartOptions& options);

// Gives the engine its modules (input, UI, audio, ads) and its build list from the assets
// folder, sets the level and loads the first scene. Returns an error text, "" on success.
std::string start_game(engine::Engine& engine, const StartOptions& options);

}  // namespace app::automation
