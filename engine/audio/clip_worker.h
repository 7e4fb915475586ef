#pragma once
// Renders deferred clips on its own thread, in the order they were asked for, so that the
// first frames of the window never wait for a long music loop. Without threads (the browser)
// the frame's end renders one clip through pump().
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipWorker {
public:
    ClipWorker();
    ~ClipWorker();  // finishes the clip under way, drops the rest
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    // An urgent clip (one that is playing) goes before those rendered ahead of need.
    void add(std::shared_ptr<AudioClip> clip, bool urgent = false);
    // Waits until every clip asked for so far is rendered (tests, benchmarks).
    void wait_idle();
    // Without threads: renders the next clip asked for, if any (once a frame).
    void pump();

private:
    void run();
    // The next clip of the queue, rendered on this thread; false when there was none.
    bool render_next();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<AudioClip>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
