/*
 * Turns each co_await into a wake-up time and a frame number, which due() compares with the clock.
 */
#include "engine/time/routine.h"

#include <exception>
#include <string>

#include "engine/platform/log.h"
#include "engine/time/clock.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    resume_at = Time::now() + (w.seconds > 0 ? w.seconds : 0);
    after_frame = Time::frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    resume_at = Time::now();
    after_frame = Time::frame();
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to tell the types apart; the handlers swallow it, so the coroutine reaches
        // final_suspend() and done() turns true.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        log::error("A routine failed");
    }
}

bool Routine::due(double now, std::uint64_t frame) const {
    if (done()) return false;
    const auto& p = handle_.promise();
    // A 0.5 second wait begun at 2.0 in frame 10 needs frame 11 or later and a time of at least
    // 2.5.
    return frame > p.after_frame && now >= p.resume_at;
}

}  // namespace engine
