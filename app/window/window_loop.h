#pragma once
// The game in a window, one frame at a time: the desktop calls step() in a loop, a browser from
// its animation-frame callback. The console and a replay drive the frames themselves instead.
#include <memory>
#include <optional>

#include "app/window/window_app.h"

namespace engine {
class Engine;
}

namespace app {

namespace automation {
class Console;
}

class WindowLoop {
public:
    WindowLoop(const HeadlessOptions& options, const StartOptions& start, const WindowOptions& window);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Opens the window and starts the game: nullopt when it runs, else the run's exit code.
    std::optional<int> start();

    // The run's own frames: one, at the real time since the last (the fixed frame time for a
    // screenshot or a count of frames). False once the run is over: quit, closed, done.
    bool step();
    // The frames are the console's (--automation) or the record's (--replay), not step()'s.
    bool driven() const;
    // The console whose steps run, draw and show the window's frames (made on first use).
    automation::Console& console();
    // A replay's frames, all of them; its exit code.
    int replay(bool paced);

    // The running game (after start()).
    engine::Engine& engine();

    // After the last frame: the record's end, the frame statistics; the run's exit code.
    int finish();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

}  // namespace app
