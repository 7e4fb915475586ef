#pragma once
// `--record FILE`: the run written down as it goes, so `--replay FILE` can play it again. What
// the run would otherwise take from outside is fixed when it starts (the seed, what it sees of
// the network) and written in the header with the rest it starts from; then every frame's input
// is taken where it enters the frame (engine::Input's frame gate), together with the console's
// requests given before it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/record/record_file.h"
#include "app/run_host.h"

namespace engine {
class Engine;
}

namespace app::record {

class Recorder {
public:
    // Before the game starts (start_game). `kind` says what ran: "headless", "window", "console"
    // or "window console". The reason when the file cannot be written, else "".
    std::string begin(engine::Engine& engine, const std::string& path, const HeadlessOptions& options,
                      const StartOptions& start, std::string kind);
    // A console request, as it was given. Those that change nothing the run keeps, or whose
    // effect enters the frame's input (touch, key), are left out; any other is kept, so a new
    // command is recorded without more ado.
    void request(std::string_view command, std::string_view line);
    // After the last frame: the end line with the state digest, which also goes to the log.
    void end(engine::Engine& engine, const std::function<std::string(engine::Engine&)>& log_state_digest);
    bool recording() const { return writer_.is_open(); }

private:
    void take_frame(const engine::Engine& engine, std::vector<engine::Input::Event>& arrived);

    RecordWriter writer_;
    std::vector<std::string> requests_;
    std::pair<int, int> screen_{0, 0};
};

}  // namespace app::record
