#pragma once
// Timed routines as C++20 coroutines. A routine waits seconds of scaled game time or one frame:
//
//   engine::Routine fade(float seconds) {
//       co_await engine::wait_seconds(seconds);
//       co_await engine::next_frame();
//   }
//
// The scene that owns a routine resumes it; it never resumes one whose script is gone, and it
// destroys the coroutine (running its locals' destructors) when the script or scene ends.
// Member routines hold `this`; take parameters by value, never by reference.
#include "engine/time/coroutine.h"
#include <cstdint>
#include <utility>

namespace engine {

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};

// A wait of 0 seconds, like any wait, resumes at the earliest in the next frame.
inline WaitSeconds wait_seconds(float seconds) { return {seconds}; }
inline NextFrame next_frame() { return {}; }

class Routine {
public:
    struct promise_type {
        double resume_at = 0;          // scaled time
        std::uint64_t after_frame = 0; // resume only in a later frame than this
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();  // logged; the routine ends there

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(NextFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.promise().done; }
    // Due in this frame at scaled time `now`?
    bool due(double now, std::uint64_t frame) const;
    void resume() { if (!done()) handle_.resume(); }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

}  // namespace engine
