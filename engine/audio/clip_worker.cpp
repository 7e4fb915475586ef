/*
 * Queues clips and renders them either on a worker thread in run() or in parts through pump() on
 * the caller's thread. mutex_ guards the queue and flags but is released while a clip renders, so
 * add() does not wait for one. wake_ tells the worker of new work, release or stop; idle_ tells
 * wait_idle() that the work has drained.
 */
#include "engine/audio/clip_worker.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/threads.h"

namespace engine {

ClipWorker::ClipWorker(bool own_thread, bool held) : held_(held) {
    if (own_thread) thread_ = std::thread([this] { run(); });
}

ClipWorker::~ClipWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Waits for a clip under way, since the thread still uses this object's members.
    if (thread_.joinable()) thread_.join();
}

void ClipWorker::add(std::shared_ptr<AudioClip> clip, bool urgent) {
    if (!clip || clip->ready()) return;
    {
        std::lock_guard lock(mutex_);
        auto queued = std::find(queue_.begin(), queue_.end(), clip);
        if (queued != queue_.end()) {
            // A clip is queued once: an ordinary repeat keeps its place, an urgent one moves to
            // the front.
            if (!urgent) return;
            queue_.erase(queued);
        }
        if (urgent) queue_.push_front(std::move(clip));
        else queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipWorker::release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    wake_.notify_one();
}

void ClipWorker::wait_idle() {
    release();
    if (!thread_.joinable()) {
        while (render_next()) {
        }
        return;
    }
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last clip has already left it while still rendering, which
    // busy_ shows.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipWorker::pump(double budget) {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        if (held_) return;
    }
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget));
    do {
        std::shared_ptr<AudioClip> clip;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            // Copied, not taken out, so that an unfinished clip stays queued for a later pass.
            clip = queue_.front();
        }
        // continue still tests the clock, so a clip that needs more parts ends the call once the
        // budget is gone.
        if (!clip->render_part()) continue;
        std::lock_guard lock(mutex_);
        // An urgent clip asked for meanwhile may stand before it now.
        if (auto at = std::find(queue_.begin(), queue_.end(), clip); at != queue_.end()) queue_.erase(at);
    } while (Clock::now() < until);
}

bool ClipWorker::render_next() {
    std::shared_ptr<AudioClip> clip;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        clip = std::move(queue_.front());
        queue_.pop_front();
    }
    clip->render();
    return true;
}

void ClipWorker::run() {
    // Beneath the frame: the first seconds of a run keep their frame rate while the music renders.
    platform::set_thread_niceness(platform::thread_niceness() + platform::kBackgroundNiceness);
    std::unique_lock lock(mutex_);
    for (;;) {
        // stop_ counts even while the worker is held, or the destructor's join would never return.
        wake_.wait(lock, [this] { return stop_ || (!held_ && !queue_.empty()); });
        if (stop_) return;
        std::shared_ptr<AudioClip> clip = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        clip->render();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
