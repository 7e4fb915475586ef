#pragma once
// Holds the window's frames to a rate whether or not vsync does: each frame is due one period
// after the one before it. A frame that comes late is due from now on, so a stall is not made
// up by a burst of frames. The clock and the sleep are handed in, so a test runs it on a clock
// of its own.
#include <functional>

namespace app {

class FramePacer {
public:
    using Now = std::function<double()>;          // seconds, never going back
    using Sleep = std::function<void(double)>;    // at least that many seconds

    // `fps` <= 0: no cap, wait() returns at once.
    FramePacer(double fps, Now now, Sleep sleep);
    // A pacer on the steady clock and the thread's sleep.
    explicit FramePacer(double fps);

    // Before a frame is shown: sleeps until it is due.
    void wait();
    double fps() const { return period_ > 0 ? 1 / period_ : 0; }

private:
    double period_;
    Now now_;
    Sleep sleep_;
    double due_ = -1;
};

// The cap a window runs at, in frames a second (0: none): the setting's rate; for its -1, the
// display's refresh rate where SDL knows it (0 where not), else 60.
double frame_cap(int setting, int display_refresh_hz);

}  // namespace app
