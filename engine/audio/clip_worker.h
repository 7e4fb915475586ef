#pragma once
// Renders deferred clips on its own thread, in the order they were asked for, so that the
// first frames of the window never wait for a long music loop. Without threads (the browser)
// the frame's end renders them through pump(), a part at a time for a few milliseconds, so no
// frame waits for a whole music loop either.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/platform/target.h"

namespace engine {

class ClipWorker {
public:
    // `own_thread` false: the clips render only in pump() (the loop without threads). `held`:
    // nothing renders until release().
    explicit ClipWorker(bool own_thread = platform::kThreads, bool held = false);
    ~ClipWorker();  // finishes the clip under way, drops the rest
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    // An urgent clip (one that is playing) goes before those rendered ahead of need.
    void add(std::shared_ptr<AudioClip> clip, bool urgent = false);
    void release();
    // Releases the worker and waits until every clip asked for so far is rendered (tests,
    // benchmarks).
    void wait_idle();
    // Without a thread of its own, once a frame: renders the clips asked for, a part at a time,
    // until `budget` seconds have gone (at least one part).
    void pump(double budget = kFrameShare);
    // Of a 60 Hz frame's 16.7 ms, what the clips may take: the game's own frame stays within it.
    static constexpr double kFrameShare = 0.006;

private:
    void run();
    // The next clip of the queue, rendered on this thread; false when there was none.
    bool render_next();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<AudioClip>> queue_;
    bool held_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
