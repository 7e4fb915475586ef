#pragma once
// What every kind of run shares, and all the record (app/record) knows of the rest of the app:
// where a run starts, how it runs its frames, the window that hosts them when there is one, the
// console's part in a record (its requests and its state digest), handed down to it, and how a
// run ends (app/exit_codes.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/exit_codes.h"
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {
class Engine;
}

namespace app {

// The command-line options of a run that concern where it starts and the console:
//   --scene NAME   start at this scene of the build list instead of index 0
//   --level N      the level the gameplay scene sets itself up for (Menucontroller::Current_level)
//   --automation   with --headless: the automation console on standard input and output
//   --assets DIR   the assets folder (scenes, templates, settings)
//   --record FILE  write the run down (app/record/recorder.h)
//   --replay FILE  play a record again (app/record/replayer.h)
struct StartOptions {
    std::string scene;
    std::optional<int> level;
    bool automation = false;
    std::string assets_dir = SIRENHOUND_ASSETS_DIR;
    bool assets_given = false;  // --assets was on the command line
    std::string record_path;
    std::string replay_path;
};

// How a run takes its frames, window or not.
struct HeadlessOptions {
    int frames = -1;       // frames to run; with neither this nor seconds: kDefaultFrames
    double seconds = -1;   // or seconds of unscaled time
    double fixed_dt = 1.0 / 60.0;
    std::string prefs_path;  // "" : the default under the data folder
    std::string log_path;    // "" : beside a named store (its path + ".log"), else the state folder's
    std::optional<unsigned> seed;
    bool prefs_in_memory = false;  // a replay's: the player's store stays untouched
};
inline constexpr int kDefaultFrames = 60;

// The window a run's frames go through, when it has one: a step there also takes the window's
// events, draws the frame and shows it.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Runs one frame of dt seconds; false when the window has been closed.
    virtual bool run_frame(float dt) = 0;
    // Queues a touch or a key as the window's own events, taken at the next frame; `at` is in
    // screen pixels from the bottom-left.
    virtual void pointer(int id, engine::Vec2 at, engine::PointerPhase phase) = 0;
    virtual void key(engine::Key key, bool down, engine::Keycode keycode) = 0;
    // Writes the frame now on screen as a PNG; the reason when it cannot, else empty.
    virtual std::string screenshot(const std::string& path) = 0;
};

// One console request line carried out; its answer line. A replay runs its record's requests so.
class RequestHandler {
public:
    virtual ~RequestHandler() = default;
    virtual std::string handle(std::string_view line) = 0;
};

// The console's side of a record: a console over the run's engine, fixed frame time and window
// (null: headless), and the state digest ("State digest: <hex>" logged, the hex returned).
struct ConsoleParts {
    std::function<std::unique_ptr<RequestHandler>(engine::Engine&, float fixed_dt, FrameHost* host)> console;
    std::function<std::string(engine::Engine&)> log_state_digest;
};

}  // namespace app
