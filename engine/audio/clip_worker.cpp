#include "engine/audio/clip_worker.h"

#include <algorithm>

#include "engine/platform/target.h"

namespace engine {

ClipWorker::ClipWorker() {
    if constexpr (platform::kThreads) thread_ = std::thread([this] { run(); });
}

ClipWorker::~ClipWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ClipWorker::add(std::shared_ptr<AudioClip> clip, bool urgent) {
    if (!clip || clip->ready()) return;
    {
        std::lock_guard lock(mutex_);
        auto queued = std::find(queue_.begin(), queue_.end(), clip);
        if (queued != queue_.end()) {
            if (!urgent) return;
            queue_.erase(queued);
        }
        if (urgent) queue_.push_front(std::move(clip));
        else queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipWorker::wait_idle() {
    if (!thread_.joinable()) {
        while (render_next()) {
        }
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipWorker::pump() {
    if (!thread_.joinable()) render_next();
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
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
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
