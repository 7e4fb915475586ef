#pragma once
// Hands work from provider threads to the main thread. Providers may raise their events on a
// thread of their own; the game only ever sees them when the main thread drains the queue.
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services::ads {

class MainThreadQueue {
public:
    MainThreadQueue();

    // Any thread.
    void post(std::function<void()> work);
    size_t pending() const;

    // Main thread: runs everything posted before the call, in order. Work posted while draining
    // waits for the next drain, so a handler that posts again cannot loop. A failing handler is
    // logged and the rest still run. Returns how many ran.
    size_t drain();
    void clear();

    // The main thread is the one that drains (the constructing one until the first drain).
    bool on_main_thread() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> work_;
    std::thread::id main_thread_;
};

// Wraps a handler so that, whichever thread calls it, it runs later on the main thread with a
// copy of the arguments.
template <class... Args, class Handler>
std::function<void(const Args&...)> on_main_thread(MainThreadQueue& queue, Handler handler) {
    return [&queue, handler = std::move(handler)](const Args&... args) {
        queue.post([handler, ... copies = args] { handler(copies...); });
    };
}

}  // namespace services::ads
