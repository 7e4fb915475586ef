/*
 * Collects work under a mutex and runs it in batches outside the lock, so a handler may itself
 * post, count or clear without a deadlock.
 */
#include "services/ads/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/platform/log.h"

namespace services::ads {

MainThreadQueue::MainThreadQueue() : main_thread_(std::this_thread::get_id()) {}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        main_thread_ = std::this_thread::get_id();
        // The swap fixes the batch: with three items queued, a handler that posts a fourth leaves
        // it for the next drain, and this one returns 3.
        batch.swap(work_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            engine::log::error(std::string("Ad event handler failed: ") + e.what());
        } catch (...) {
            engine::log::error("Ad event handler failed");
        }
    }
    return batch.size();
}

// Drops only what still waits; a batch already taken by drain() runs to its end.
void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    work_.clear();
}

bool MainThreadQueue::on_main_thread() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == main_thread_;
}

}  // namespace services::ads
